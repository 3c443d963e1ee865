/*
 * Adds up the figures of explored paths and writes a finished ExploreReport as text or as JSON.
 * PathFigures::Merge joins alternative paths and Shifted puts more story in front of them, so
 * figures can be combined from parts. ReportText and ReportJson walk the same chapters and then
 * the book, and share FindingName, FindingFails and the counts, so both forms agree on what a
 * finding is called and whether it fails.
 */
#include "tools/explore_report.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace storyctl {

std::string_view FindingName(FindingKind kind) {
    // There is no default case, so compilers that check switches over enums can point out a kind
    // without a name. The names also appear as `kind` in the JSON, so rewording one changes that
    // output too.
    switch (kind) {
        case FindingKind::UnreachedBlock: return "unreached block";
        case FindingKind::OptionNeverOffered: return "option never offered";
        case FindingKind::DeadEnd: return "dead end";
        case FindingKind::SoftLock: return "soft lock";
        case FindingKind::ChoiceChangesNothing: return "choice that changes nothing";
        case FindingKind::WrittenNeverRead: return "variable written and never read";
        case FindingKind::ReadNeverWritten: return "variable read and never written";
        case FindingKind::WardrobeItemNeverOffered: return "wardrobe item no path offers";
    }
    return "finding";
}

bool FindingFails(FindingKind kind) { return kind == FindingKind::DeadEnd || kind == FindingKind::SoftLock; }

void PathFigures::Merge(const PathFigures& other) {
    // Figures without a finished path hold zeros that mean nothing; merging them would pull the
    // minimums down to 0.
    if (!other.any) return;
    if (!any) {
        // The first real path replaces everything except `endings`, which merging does not add up
        // in the other case either.
        const int endingsSoFar = endings;  // counted by the explorer, not by merging
        *this = other;
        endings = endingsSoFar;
        return;
    }
    fewestLines = std::min(fewestLines, other.fewestLines);
    mostLines = std::max(mostLines, other.mostLines);
    // Must run before `leastSpent` is lowered. With 10 spent and 2 earned here, a path with 8 and
    // 1 is cheaper and sets 1; were `leastSpent` already 8, the two would look equal and the 2
    // would stay. On a real tie the higher earnings win.
    if (other.leastSpent < leastSpent || (other.leastSpent == leastSpent && other.earnedOnCheapest > earnedOnCheapest))
        earnedOnCheapest = other.earnedOnCheapest;
    leastSpent = std::min(leastSpent, other.leastSpent);
    mostSpent = std::max(mostSpent, other.mostSpent);
}

PathFigures PathFigures::Shifted(long long lines, int spent, int earned) const {
    PathFigures out = *this;
    // Without a finished path there is nothing to shift, and adding to the zeros would make them
    // look like figures. `endings` is left as it is, since a longer beginning adds no end.
    if (!any) return out;
    out.fewestLines += lines;
    out.mostLines += lines;
    out.leastSpent += spent;
    out.mostSpent += spent;
    out.earnedOnCheapest += earned;
    return out;
}

// Counts the chapters' findings only; the book's own are included in FindingCount but not here.
int ExploreReport::FailingCount() const {
    int n = 0;
    for (const ChapterReport& c : chapters)
        n += static_cast<int>(std::count_if(c.findings.begin(), c.findings.end(), [](const Finding& f) { return FindingFails(f.kind); }));
    return n;
}

int ExploreReport::FindingCount() const {
    int n = static_cast<int>(findings.size());
    for (const ChapterReport& c : chapters) n += static_cast<int>(c.findings.size());
    return n;
}

namespace {

// Gives, for example, `Ch1: block "Bakery", command 3 (Menu)`. It is empty for a finding of the
// book that names no block, and FindingLines then drops the separator before the detail.
std::string Where(const Finding& f) {
    std::string out = f.chapter.empty() ? std::string() : f.chapter + ": ";
    if (!f.block.empty()) out += fmt::format("block \"{}\"", f.block);
    if (f.command >= 0) out += fmt::format(", command {} ({})", f.command, f.commandType);
    return out;
}

std::string FiguresText(const PathFigures& p) {
    if (!p.any) return "no path reaches an end";
    return fmt::format("{} ending{}; {} to {} lines; {} to {} gems spent, {} earned on the cheapest path", p.endings,
                       p.endings == 1 ? "" : "s", p.fewestLines, p.mostLines, p.leastSpent, p.mostSpent,
                       p.earnedOnCheapest);
}

void FindingLines(const std::vector<Finding>& findings, std::string& out) {
    for (const Finding& f : findings) {
        const std::string where = Where(f);
        out += fmt::format("  {}{}: {}{}{}\n", FindingFails(f.kind) ? "error: " : "", FindingName(f.kind), where,
                           where.empty() || f.detail.empty() ? "" : ": ", f.detail);
    }
}

// Leaves the figures out when no path ends, so a reader of the JSON cannot take zeros for a path
// of no lines and no cost.
nlohmann::json FiguresJson(const PathFigures& p) {
    if (!p.any) return {{"pathsEnd", false}, {"endings", 0}};
    return {{"pathsEnd", true},           {"endings", p.endings},          {"fewestLines", p.fewestLines},
            {"mostLines", p.mostLines},   {"leastGemsSpent", p.leastSpent}, {"mostGemsSpent", p.mostSpent},
            {"gemsEarnedOnCheapestPath", p.earnedOnCheapest}};
}

nlohmann::json FindingsJson(const std::vector<Finding>& findings) {
    // Made an array explicitly: a list without findings is then written as `[]` and not as `null`.
    nlohmann::json out = nlohmann::json::array();
    for (const Finding& f : findings) {
        nlohmann::json item{{"kind", FindingName(f.kind)}, {"fails", FindingFails(f.kind)}, {"detail", f.detail}};
        if (!f.chapter.empty()) item["chapter"] = f.chapter;
        if (!f.block.empty()) item["block"] = f.block;
        // Command 0 is a real place, the first in its block; only a negative index means there is
        // none, and both keys are then left out.
        if (f.command >= 0) {
            item["command"] = f.command;
            item["commandType"] = f.commandType;
        }
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace

std::string ReportText(const ExploreReport& report) {
    std::string out = fmt::format("explore {}: {} state{} in {:.1f} s (bound {}){}\n", report.book, report.states,
                                  report.states == 1 ? "" : "s", report.seconds, report.maxStates,
                                  report.cut ? "; the bound cut the search: some paths were not played" : "");
    for (const ChapterReport& c : report.chapters) {
        out += fmt::format("{} {}: {} state{} from {} of {} start{}; {}\n", c.scene, c.title, c.states,
                           c.states == 1 ? "" : "s", c.starts, c.knownStarts, c.knownStarts == 1 ? "" : "s",
                           FiguresText(c.figures));
        FindingLines(c.findings, out);
    }
    out += fmt::format("book {}: {}\n", report.book, FiguresText(report.figures));
    FindingLines(report.findings, out);
    const int failing = report.FailingCount();
    out += fmt::format("{} finding{}, {} of them dead ends or soft locks\n", report.FindingCount(),
                       report.FindingCount() == 1 ? "" : "s", failing);
    return out;
}

std::string ReportJson(const ExploreReport& report) {
    nlohmann::json chapters = nlohmann::json::array();
    for (const ChapterReport& c : report.chapters)
        chapters.push_back({{"scene", c.scene},
                            {"title", c.title},
                            {"starts", c.starts},
                            {"knownStarts", c.knownStarts},
                            {"states", c.states},
                            {"paths", FiguresJson(c.figures)},
                            {"findings", FindingsJson(c.findings)}});
    const nlohmann::json out{{"book", report.book},
                             {"states", report.states},
                             {"maxStates", report.maxStates},
                             {"cutByBound", report.cut},
                             {"seconds", report.seconds},
                             {"chapters", chapters},
                             {"paths", FiguresJson(report.figures)},
                             {"findings", FindingsJson(report.findings)},
                             {"failing", report.FailingCount()}};
    // nlohmann::json keeps object keys sorted, so they are written in alphabetical order and not
    // in the order given above.
    return out.dump(2) + "\n";
}

}  // namespace storyctl
