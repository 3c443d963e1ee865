/*
 * Runs the analytics service against a real events file in a temporary folder and judges it by the
 * lines that end up there. Events go in through LogEvent, are written at once or held until Flush,
 * and are read back from disk as one JSON object per line. Nothing is recorded until collection is
 * enabled, so the recording tests switch it on first. The dependency check runs on its own thread
 * and must be waited for before its result is read. Full storage is played in a forked child that
 * lowers its own file-size limit and reports through its exit code, after which the parent checks
 * the file.
 */
#include "engine/analytics_service.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, so line counts and file-existence checks never see another
// test's events.
class Analytics : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "analytics-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string itself, so the pattern has to be
        // writable and holds the real folder name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // Only the path is set here and no file is created, which lets a test check that the
        // service has not created one either.
        events_ = folder_ / kAnalyticsEventsFileName;
    }
    void TearDown() override { fs::remove_all(folder_); }
    // Reads the file afresh on each call, also while a service is still alive, so it sees only
    // what has really left the service. A missing file gives an empty list. A last line without
    // its newline is returned too, so a half-written event would show up as an extra entry.
    std::vector<std::string> Lines() const {
        std::ifstream in(events_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path folder_;
    fs::path events_;
};

TEST_F(Analytics, DependencyCheckCompletesOnAWorkerThread) {
    AnalyticsService service(events_);
    std::thread::id caller = std::this_thread::get_id();
    // Starts as true so that a callback that never ran fails the test. Both results are atomic
    // because the worker thread writes them while this thread owns them.
    std::atomic<bool> onCaller{true};
    std::atomic<int> status{-1};
    service.CheckAndFixDependenciesAsync([&](DependencyStatus result) {
        onCaller = std::this_thread::get_id() == caller;
        status = static_cast<int>(result);
    });
    // The callback captures locals by reference, so the wait must come before they are read or go
    // out of scope.
    service.WaitForDependencyCheck();
    EXPECT_FALSE(onCaller);
    EXPECT_EQ(status, static_cast<int>(DependencyStatus::Available));
}

TEST_F(Analytics, DependencyCheckReportsFailures) {
    AnalyticsService forced(events_);
    // Must be set before the check starts, as the check then reports this status instead of the
    // folder's real state.
    forced.ForceDependencyStatus(DependencyStatus::UnavailableOther);
    std::atomic<int> status{-1};
    forced.CheckAndFixDependenciesAsync([&](DependencyStatus result) { status = static_cast<int>(result); });
    forced.WaitForDependencyCheck();
    EXPECT_EQ(status, static_cast<int>(DependencyStatus::UnavailableOther));

    // A file where the events folder should be: events cannot be recorded.
    ASSERT_TRUE(WriteText(folder_ / "blocked", ""));
    log::Capture capture;
    log::SetEcho(false);
    // "blocked" is a regular file, so no folder of that name can be made and events.jsonl cannot
    // be opened beneath it. The capture is created first, so that it is in place when the check
    // logs its error.
    AnalyticsService blocked(folder_ / "blocked" / "events.jsonl");
    blocked.CheckAndFixDependenciesAsync([&](DependencyStatus result) { status = static_cast<int>(result); });
    blocked.WaitForDependencyCheck();
    log::SetEcho(true);
    EXPECT_NE(status, static_cast<int>(DependencyStatus::Available));
    EXPECT_TRUE(capture.Has(log::Level::Error, "blocked")) << capture.Text();
}

TEST_F(Analytics, DestructorWaitsForTheCompletion) {
    // Declared outside the inner block so that it outlives the service and can still be written
    // while the destructor runs.
    std::atomic<bool> delivered{false};
    {
        AnalyticsService service(events_);
        service.CheckAndFixDependenciesAsync([&](DependencyStatus) {
            // The delay keeps the callback busy while the block ends. A destructor that did not
            // wait would leave delivered false when it is checked.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            delivered = true;
        });
    }
    EXPECT_TRUE(delivered);
}

TEST_F(Analytics, EventsAreAppendedAsJsonLinesInOrder) {
    { std::ofstream(events_) << R"({"event":"Earlier_Run","params":{}})" << '\n'; }
    AnalyticsService service(events_);
    service.SetAnalyticsCollectionEnabled(true);
    service.LogEvent("Chapter_1_Unlock");
    service.LogEvent("Story_Exited", "chapter_ID", "Chapter 2");
    // Integers must come out bare and texts quoted, even when the text looks like a number: 3
    // stays 3, while "59.8" and "-10" keep their quotes.
    service.LogEvent(
        "VONTA_Splash_Screen",
        {{"day_No", 3}, {"session_Number", std::int64_t{2}}, {"fps_Value", "59.8"}, {"block_Name", "-10"}});
    // The byte c3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and cannot continue it,
    // so only c3 is invalid.
    service.LogEvent("Quoted \"name\"", "Name", "line\nbreak \xc3\x28");

    std::vector<std::string> lines = Lines();
    // One line written beforehand plus four events. The events start at index 1, which shows that
    // the service appends and does not truncate an existing file.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], R"({"event":"Chapter_1_Unlock","params":{}})");
    EXPECT_EQ(lines[2], R"({"event":"Story_Exited","params":{"chapter_ID":"Chapter 2"}})");
    EXPECT_EQ(lines[3], R"({"event":"VONTA_Splash_Screen","params":{"day_No":3,"session_Number":2,)"
                        R"("fps_Value":"59.8","block_Name":"-10"}})");
    nlohmann::json last = nlohmann::json::parse(lines[4]);
    EXPECT_EQ(last["event"], "Quoted \"name\"");
    // The bytes ef bf bd are U+FFFD, the replacement character. The "(" after the bad byte
    // survives.
    EXPECT_EQ(last["params"]["Name"], "line\nbreak \xef\xbf\xbd(");  // bad bytes replaced, not thrown
}

// Every event's line is what the JSON library writes for it, whichever texts it carries: the
// common ones are written by hand, the rest by the library.
TEST_F(Analytics, EveryLineIsTheJsonLibrarysLine) {
    struct Case {
        std::string name;
        std::vector<Parameter> parameters;
    };
    // Each case aims at one way for the two writers to differ. 9007199254740993 is 2^53 + 1, which
    // a detour through double would round. The text with a NUL is given its length, 3, because a
    // plain C string would end after "x". The "Unicode" literal is split so that the "e" is not
    // read as part of the hex escape. "Repeated" expects a single "same" key, in its first
    // position with its last value.
    const std::vector<Case> cases = {
        {"Chapter_Progression", {{"chapter_ID", "S1B1C1"}, {"block_Name", "Knot12"}}},
        {"Numbers", {{"zero", 0}, {"negative", -42}, {"large", std::int64_t{9007199254740993}}}},
        {"Quote \"and\" back\\slash", {{"say \"hi\"", "a\\b"}}},
        {"Control", {{"tab", "a\tb"}, {"bell", std::string("\x07", 1)}, {"nul", std::string("x\0y", 3)}}},
        {"Delete", {{"del", "\x7f"}}},
        {"Unicode", {{"name", "Z\xc3\xb6" "e \xe2\x80\xb9"}}},
        {"Broken \xc3", {{"bad", "\xff\xfe"}}},
        {"Repeated", {{"same", "first"}, {"other", 1}, {"same", "second"}}},
        {"", {{"", ""}}},
    };
    AnalyticsService service(events_);
    service.SetAnalyticsCollectionEnabled(true);
    for (const Case& c : cases) EXPECT_TRUE(service.LogEvent(c.name, c.parameters)) << c.name;
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // ordered_json keeps keys in insertion order, whereas plain nlohmann::json would sort them
        // and "block_Name" would come before "chapter_ID".
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const Parameter& parameter : cases[i].parameters)
            std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
        nlohmann::ordered_json event;
        event["event"] = cases[i].name;
        event["params"] = std::move(params);
        // The arguments ask for a single line without indentation, for non-ASCII text left
        // unescaped, and for invalid UTF-8 to be replaced; the default handler would throw on the
        // "Broken" case.
        EXPECT_EQ(lines[i], event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
            << cases[i].name;
    }
}

TEST_F(Analytics, NothingIsWrittenWhileCollectionIsDisabled) {
    AnalyticsService service(events_);
    EXPECT_FALSE(service.AnalyticsCollectionEnabled());
    service.LogEvent("Before_Enable");
    // A disabled service does not even create the file.
    EXPECT_FALSE(fs::exists(events_));

    service.SetAnalyticsCollectionEnabled(true);
    service.LogEvent("Counted");
    service.SetAnalyticsCollectionEnabled(false);
    service.LogEvent("After_Disable", {{"n", 1}});
    // Compares the whole file, so an event logged before enabling or after disabling would fail
    // here, as would a dropped event being written late.
    EXPECT_EQ(Lines(), std::vector<std::string>{R"({"event":"Counted","params":{}})"});
}

TEST_F(Analytics, LinesFromSeveralThreadsStayWhole) {
    AnalyticsService service(events_);
    service.SetAnalyticsCollectionEnabled(true);
    constexpr int kThreads = 4;
    constexpr int kEvents = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEvents; ++i) {
                // The padding makes each line longer than 500 bytes, so a line written in several
                // pieces would have more chance to mix with another thread's.
                service.LogEvent("Average_FPS", {{"thread", t}, {"i", i}, {"pad", std::string(500, 'p')}});
            }
        });
    }
    for (auto& thread : threads) thread.join();

    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEvents));
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : lines) {
        // With exceptions turned off, a torn line gives a discarded value, and the assertion can
        // then print it.
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(event.is_discarded()) << line;
        int t = event["params"]["thread"];
        // Lines of different threads may interleave freely. For one thread, i must run 0, 1, 2 and
        // so on, so a lost, repeated or swapped event breaks the count.
        EXPECT_EQ(event["params"]["i"], next[t]++);  // each thread's events in its own order
    }
}

// The storage fills up mid-line, then frees again: the half line is taken back, the failure is
// one error line however many events fail, and recording picks up with whole lines. Played in
// a child process, whose file-size limit stands for the full storage.
TEST_F(Analytics, AShortWriteIsTakenBackAndLoggedOnceUntilEventsFitAgain) {
    const std::string earlier = R"({"event":"Earlier_Run","params":{}})" "\n";
    { std::ofstream(events_) << earlier; }
    // The size limit applies to a whole process, so setting it here would also hit the test
    // runner's own output files.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The earlier line is 36 bytes, so the limit is 46 and ten bytes of the next event fit
        // before the write is cut. Only the soft limit is lowered; the hard one stays unlimited so
        // that the child can raise it again. SIGXFSZ is ignored because by default it would kill
        // the child instead of letting the write fail.
        const rlimit full{earlier.size() + 10, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &full);
        ::signal(SIGXFSZ, SIG_IGN);
        log::SetEcho(false);
        log::Capture capture;
        AnalyticsService service(events_);
        service.SetAnalyticsCollectionEnabled(true);
        const bool first = service.LogEvent("Story_Exited", "chapter_ID", "Chapter 2");
        const bool second = service.LogEvent("Catalog_Screen");
        // Counted while the storage is still full: two events have failed, but only the first may
        // log an error.
        const std::size_t failures = capture.Count(log::Level::Error);
        const rlimit freed{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &freed);
        const bool third = service.LogEvent("Catalog_Screen");
        // The return to recording is announced by one Info message, so it is looked for after the
        // event that fits. The child then leaves through _exit, which skips destructors and the
        // fixture's TearDown, so the folder is still there for the parent.
        const bool again = capture.Has(log::Level::Info, "recorded in");
        ::_exit(!first && !second && failures == 1 && third && again ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child saw other results";
    // Had the ten stray bytes stayed, the last event would be glued to them and this comparison
    // would fail.
    EXPECT_EQ(Lines(), (std::vector<std::string>{R"({"event":"Earlier_Run","params":{}})",
                                                 R"({"event":"Catalog_Screen","params":{}})"}));
}

// The game holds a frame's events and writes them together when the frame is over: nothing of
// them is in the file before the flush, all of them in order after it, and what is still held
// when the service goes (the game closing) is written then.
TEST_F(Analytics, HeldEventsGoOutTogetherAtFlushInTheOrderLogged) {
    const std::string first = R"({"event":"Chapter_Progression","params":{"chapter_ID":"S1B1C1","block_Name":"Knot0_1"}})";
    const std::string second = R"({"event":"Chapter_Progression","params":{"chapter_ID":"S1B1C1","block_Name":"Knot2"}})";
    const std::string last = R"({"event":"Story_Exited","params":{"chapter_ID":"Chapter 1"}})";
    {
        AnalyticsService service(events_);
        service.SetAnalyticsCollectionEnabled(true);
        service.HoldEventsUntilFlush(true);
        EXPECT_TRUE(service.Flush());  // nothing held
        EXPECT_TRUE(service.LogEvent("Chapter_Progression", {{"chapter_ID", "S1B1C1"}, {"block_Name", "Knot0_1"}}));
        EXPECT_TRUE(service.LogEvent("Chapter_Progression", {{"chapter_ID", "S1B1C1"}, {"block_Name", "Knot2"}}));
        EXPECT_TRUE(Lines().empty());
        EXPECT_TRUE(service.Flush());
        EXPECT_EQ(Lines(), (std::vector<std::string>{first, second}));
        EXPECT_TRUE(service.Flush());  // written once only
        EXPECT_EQ(Lines().size(), 2u);

        service.LogEvent("Story_Exited", "chapter_ID", "Chapter 1");
        // The event is still held here. The closing brace destroys the service, and that is what
        // writes the third line.
        EXPECT_EQ(Lines().size(), 2u);
    }
    EXPECT_EQ(Lines(), (std::vector<std::string>{first, second, last}));

    // Holding turned off writes what was held, and each event at once after it.
    AnalyticsService service(events_);
    service.SetAnalyticsCollectionEnabled(true);
    service.HoldEventsUntilFlush(true);
    service.LogEvent("Catalog_Screen");
    service.HoldEventsUntilFlush(false);
    // Three lines from the first service plus the one released by turning holding off, with no
    // Flush called.
    EXPECT_EQ(Lines().size(), 4u);
    service.LogEvent("Coming_Soon");
    EXPECT_EQ(Lines().back(), R"({"event":"Coming_Soon","params":{}})");
}

// The storage fills up part-way through a frame's events: the lines that fit stay whole, the cut
// one is taken back, one error line names the first event lost and how many more went with it.
// While the write fails, events are tried at once (each one's result is then known); once one
// fits again, the events are held for the flush again.
TEST_F(Analytics, AFlushCutShortKeepsTheWholeLinesBeforeTheCutAndReportsTheRestLost) {
    const std::string earlier = R"({"event":"Earlier_Run","params":{}})" "\n";
    const std::string fits = R"({"event":"Catalog_Screen","params":{}})" "\n";
    { std::ofstream(events_) << earlier; }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Room for the 36-byte earlier line, the whole 39-byte first event and ten bytes of the
        // second: 85 bytes in all.
        const rlimit full{earlier.size() + fits.size() + 10, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &full);
        ::signal(SIGXFSZ, SIG_IGN);
        log::SetEcho(false);
        log::Capture capture;
        AnalyticsService service(events_);
        service.SetAnalyticsCollectionEnabled(true);
        service.HoldEventsUntilFlush(true);
        bool held = service.LogEvent("Catalog_Screen");
        // LogEvent stands before the && so that it is called even if an earlier result was false.
        // While events are held, true means accepted, not yet written.
        held = service.LogEvent("Story_Exited", "chapter_ID", "Chapter 2") && held;
        held = service.LogEvent("Coming_Soon") && held;
        const bool flushed = service.Flush();
        // Story_Exited is the event that was cut, and Coming_Soon is the one held after it.
        const bool named = capture.Has(log::Level::Error, "Story_Exited and 1 held after it");
        const bool atOnce = !service.LogEvent("Coming_Soon");  // still full: known at once
        const std::size_t failures = capture.Count(log::Level::Error);
        const rlimit freed{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &freed);
        // The event must be logged before the message is searched for, as it is this success that
        // produces it.
        const bool again = service.LogEvent("FTUE_Game_Launch") && capture.Has(log::Level::Info, "recorded in");
        service.LogEvent("Catalog_Screen");  // held again until the flush
        // The operands run left to right: three lines while the event is held, then the flush,
        // then four.
        const bool heldAgain = Lines().size() == 3 && service.Flush() && Lines().size() == 4;
        ::_exit(held && !flushed && named && atOnce && failures == 1 && again && heldAgain ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child saw other results";
    // Neither Story_Exited nor either Coming_Soon appears: events lost to full storage are not
    // retried once space returns.
    EXPECT_EQ(Lines(), (std::vector<std::string>{R"({"event":"Earlier_Run","params":{}})",
                                                 R"({"event":"Catalog_Screen","params":{}})",
                                                 R"({"event":"FTUE_Game_Launch","params":{}})",
                                                 R"({"event":"Catalog_Screen","params":{}})"}));
}

}  // namespace
}  // namespace engine
