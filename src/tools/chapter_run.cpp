/*
 * Plays one catalogue chapter from start to finish without a person, writing a transcript and a
 * closing summary. The choice rule and the chapter are resolved first, so a bad request ends
 * before the game is set up. After that a loop alternates between letting the player run to its
 * next decision and answering that decision, until the chapter ends, the line limit is reached or
 * nothing more can be done. Each way out of the loop sets the ending text, and a stuck run also
 * sets the exit code, so the summary is printed for failed runs too.
 */
#include "tools/chapter_run.h"

#include <sys/resource.h>

#include <chrono>
#include <vector>

#include <fmt/format.h>

#include "engine/log.h"
#include "tools/catalog_chapters.h"
#include "tools/chapter_player.h"
#include "tools/choice_rule.h"

namespace storyctl {
namespace {

// The process's peak resident memory, in MiB.
double PeakMemoryMiB() {
    // Zero-initialised, so a failed call reports 0 MiB rather than garbage.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

// The early returns with 2 print no summary line. Once Start has succeeded, the result is 0 or 1
// and the summary always follows.
int RunChapter(const RunOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<ChoiceRule> rule = ChoiceRule::Parse(options.choose);
    if (!rule) {
        err << fmt::format("storyctl run: --choose takes first, cycle or seed:N, got \"{}\"\n", options.choose);
        return 2;
    }
    engine::log::SetEcho(false);  // the game's log lines are not the run's output
    const std::vector<CatalogChapter> chapters = ReadCatalogChapters(options.contentFolder);
    std::string hint;
    const std::optional<CatalogChapter> chapter = FindChapter(chapters, options.chapter, hint);
    if (!chapter) {
        err << fmt::format("storyctl run: no chapter \"{}\" in {}{}\n", options.chapter,
                           (options.contentFolder / "catalog.json").string(), hint);
        return 2;
    }

    ChapterPlayer::Setup setup;
    setup.contentFolder = options.contentFolder;
    setup.sceneName = chapter->sceneName;
    setup.bookIndex = chapter->bookIndex;
    setup.chapterIndex = chapter->chapterIndex;
    setup.instant = options.instant;
    ChapterPlayer player(setup);
    player.EchoTranscript(&out);
    out << fmt::format("-- {}: {}, a new player, choosing {}{}\n", chapter->sceneName, chapter->title, rule->Name(),
                       options.instant ? ", instant writing" : "");

    std::string problem;
    if (!player.Start(problem)) {
        err << "storyctl run: " << problem << "\n";
        return 2;
    }
    // The speed is the chapter's, from its first frame: booting the game is not counted.
    const auto started = std::chrono::steady_clock::now();
    // Both totals grow only after Take succeeds, so a refused answer counts neither as a choice
    // nor as gems spent.
    int choices = 0, spent = 0;
    int code = 0;
    std::string ending;
    while (true) {
        const PlayState state = player.Play(options.maxLines);
        if (state == PlayState::Ended) {
            ending = "the chapter ended";
            break;
        }
        if (state == PlayState::LineLimit) {
            ending = fmt::format("stopped after {} lines", options.maxLines);
            break;
        }
        if (state == PlayState::Stuck) {
            ending = "the player is stuck: " + player.StuckReason();
            code = 1;
            break;
        }
        const Decision& decision = player.Pending();
        // Look and Name decisions keep this 0: their first option is taken, and the choice rule is
        // not consulted for them.
        int option = 0;
        if (decision.kind == DecisionKind::Offer) {
            // An offer is declined by keeping the current look, so it does not draw on the rule
            // either. The player must have set goAsIs to a real index, because it selects from the
            // options below.
            option = decision.goAsIs;
        } else if (decision.kind == DecisionKind::Menu || decision.kind == DecisionKind::PictureMenu) {
            // A premium option is taken only when the gems are there; the rule picks among the rest.
            std::vector<int> within;
            // Keeps the original indexes of the affordable options. The balance is read afresh at
            // each decision, since earlier choices may have changed it.
            for (std::size_t i = 0; i < decision.options.size(); ++i) {
                const DecisionOption& o = decision.options[i];
                if (o.price <= player.Gems()) {
                    within.push_back(static_cast<int>(i));
                } else {
                    out << fmt::format("# \"{}\" costs {} gems and the player has {}: not taken\n", o.label, o.price,
                                       player.Gems());
                }
            }
            // Stops here so that the rule is never asked to pick from zero options.
            if (within.empty()) {
                ending = fmt::format("the player is stuck: every option of the {} costs more gems than the {} they have",
                                     KindName(decision.kind), player.Gems());
                code = 1;
                break;
            }
            // The rule picks a position in the filtered list, which is mapped back to the menu's
            // own index. With prices 0, 20, 0 and 10 gems, the list holds 0 and 2, so a pick of 1
            // takes option 2.
            option = within[static_cast<std::size_t>(rule->Pick(static_cast<int>(within.size())))];
        }
        const DecisionOption& taken = decision.options[static_cast<std::size_t>(option)];
        if (decision.kind == DecisionKind::Menu || decision.kind == DecisionKind::PictureMenu)
            out << fmt::format("=> {}{}\n", taken.label, taken.price > 0 ? fmt::format(" ({} gems)", taken.price) : "");
        else
            out << fmt::format("=> {} {}: {}\n", KindName(decision.kind), decision.panel, taken.label);
        // The "=>" line is already printed by now, so a refused option still shows in the
        // transcript, just before the stuck message.
        if (!player.Take(option, problem)) {
            ending = "the player is stuck: " + problem;
            code = 1;
            break;
        }
        ++choices;
        spent += taken.price;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << fmt::format("-- {}: {}; {} lines, {} choices, {} gems spent\n", chapter->sceneName, ending, player.Lines(),
                       choices, spent);
    if (options.stats) {
        // The rate falls back to 0 when no time was measured, which avoids dividing by zero.
        out << fmt::format("-- stats: {} lines in {:.2f} s of wall time from the chapter's start, {:.0f} lines per second; peak memory {:.1f} MiB\n",
                           player.Lines(), seconds, seconds > 0 ? static_cast<double>(player.Lines()) / seconds : 0.0,
                           PeakMemoryMiB());
    }
    return code;
}

}  // namespace storyctl
