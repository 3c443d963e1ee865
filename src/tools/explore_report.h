// What the story explorer found in a book, per chapter and for the book, and the two ways it is
// written: a summary to read and the same as JSON. It holds results; it plays nothing.
#pragma once

#include <string>
#include <vector>

namespace storyctl {

enum class FindingKind {
    UnreachedBlock,
    OptionNeverOffered,
    DeadEnd,
    SoftLock,
    ChoiceChangesNothing,
    WrittenNeverRead,
    ReadNeverWritten,
    WardrobeItemNeverOffered,
};

std::string_view FindingName(FindingKind kind);
/// Dead ends and soft locks stop a player; the other findings are an author's to weigh.
bool FindingFails(FindingKind kind);

struct Finding {
    FindingKind kind = FindingKind::UnreachedBlock;
    std::string chapter;  // scene name; empty for the book's own
    std::string block;
    int command = -1;     // index in its block; -1 when the finding is about a block or an item
    std::string commandType;
    std::string detail;
};

/// Over every path explored from a start: how long and how dear they are.
struct PathFigures {
    bool any = false;  // some path reached an end
    long long fewestLines = 0, mostLines = 0;
    int leastSpent = 0, mostSpent = 0;  // gems
    int earnedOnCheapest = 0;           // gems earned on a path that spends the least
    int endings = 0;                    // distinct end states by variables

    /// Another path (or set of paths) ends too.
    void Merge(const PathFigures& other);
    /// The same paths, after `lines`, `spent` and `earned` more at their start.
    PathFigures Shifted(long long lines, int spent, int earned) const;
};

struct ChapterReport {
    std::string scene, title;
    int starts = 0;       // distinct states of the book the chapter was played from
    int knownStarts = 0;  // distinct states of the book the chapters before ended in
    int states = 0;  // decision points explored
    PathFigures figures;
    std::vector<Finding> findings;
};

struct ExploreReport {
    std::string book;
    int states = 0, maxStates = 0;
    bool cut = false;  // the bound on states stopped the search before every path was played
    double seconds = 0;
    std::vector<ChapterReport> chapters;
    PathFigures figures;             // whole-book paths, first chapter to last
    std::vector<Finding> findings;   // the book's own (variables across chapters, wardrobe)

    int FailingCount() const;
    int FindingCount() const;
};

std::string ReportText(const ExploreReport& report);
std::string ReportJson(const ExploreReport& report);

}  // namespace storyctl
