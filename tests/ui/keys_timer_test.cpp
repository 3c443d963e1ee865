// The key refill of the catalogue HUD: the stored reference time, the countdown, a key at the end
// of each interval up to two keys, at most one key after an absence, checks only while shown.
#include "ui/keys_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include "core/player_data.h"
#include "core/player_data_manager.h"
#include "engine/json_record.h"
#include "ui/catalog_fixture.h"

namespace game::testing_support {
namespace {

using namespace std::chrono_literals;

// The catalogue with the countdown wired into the HUD, as the real builder wires it.
class KeysTimerTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        RegisterWithTimer();
    }

    void RegisterWithTimer() {
        engine_->Scenes().Register(kCatalogSceneName, [this](engine::Scene& scene) {
            BuildManagers(scene);
            BuildCatalog(scene);
            auto& hud = *scene.FindDeep("HUD")->GetComponent<HUDController>();
            auto& container = hud.gameObject().CreateChild("KeysTimer");
            hud.keysTimer._keysTimmerText =
                &container.CreateChild("KeysTimerText").AddComponent<engine::Text>();
            hud.keysTimer._timmerTextGameObject = &container;
            container.SetActive(false);
        });
    }

    /// Loads the catalogue with `keys` keys; the HUD enters when the splash has passed.
    void OpenWithKeys(int keys) {
        LoadCatalog();
        Game().SetKeys(keys);
        engine_->Advance(2.5);
        ASSERT_TRUE(Shown("HUD"));
    }
    void StoreReference(engine::WallTime time) {
        Prefs().SetString(kLastSavedTimeKey, std::to_string(ToLocalDateTimeBinary(time)));
    }
    engine::WallTime StoredReference() const {
        auto time = FromLocalDateTimeBinary(Prefs().GetString(kLastSavedTimeKey));
        EXPECT_TRUE(time.has_value());
        return time.value_or(engine::WallTime{});
    }
    /// Moves the wall clock and lets one check run.
    void After(std::chrono::seconds by) {
        clock_->Advance(by);
        engine_->Advance(1);
    }

    HUDController& Hud() const { return *Manager()._hudController; }
    std::string Countdown() const { return Hud().keysTimer._keysTimmerText->text; }
    bool CountdownShown() const { return Shown("KeysTimer"); }
    int KeysOnDisk() const {
        PlayerData onDisk;
        EXPECT_TRUE(engine::json::Read(ReadFile(ProgressFile()), onDisk));
        return onDisk.gameManagerData._keysData;
    }
};

// The shipped content refills one key every 2 hours.
TEST_F(KeysTimerTest, ContentIntervalIsTwoHours) {
    LoadCatalog();
    EXPECT_EQ(Data()._playerGameData->_hourDiffereceForMaximumKeys, 2);
}

struct EntryCase {
    const char* name;
    int keys;
    std::chrono::seconds referenceAge;  // how long before opening the reference was stored
    int wantKeys;
    const char* wantCountdown;  // after two checks
    bool wantShown;
};
const EntryCase kEntryCases[] = {
    {"half_hour_into_interval", 1, 30min, 1, "01:30:00", true},
    {"one_second_before_due", 1, 2h - 1s, 1, "00:00:01", true},
    {"exactly_due_adds_key", 1, 2h, 2, "", false},
    {"ten_hours_away_with_none_adds_one", 0, 10h, 1, "02:00:00", true},
    {"full_keeps_no_countdown", 2, 5h, 2, "", false},
    {"above_cap_shown_unchanged", 5, 5h, 5, "", false},
    {"reference_in_future_restarts_interval", 1, -3h, 1, "02:00:00", true},
};
class KeysTimerEntry : public KeysTimerTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(KeysTimerEntry, FirstChecksAfterEnteringFollowTheStoredReference) {
    const auto& c = GetParam();
    StoreReference(clock_->Now() - c.referenceAge);
    OpenWithKeys(c.keys);
    engine_->Advance(2);
    EXPECT_EQ(Game().Keys(), c.wantKeys);
    EXPECT_EQ(Hud()._keysText->text, std::to_string(c.wantKeys));
    EXPECT_EQ(Countdown(), c.wantCountdown);
    EXPECT_EQ(CountdownShown(), c.wantShown);
    // A key added is on disk at once, with the interval that restarted from it.
    if (c.wantKeys > c.keys && c.keys < kMaximumRefillKeys) {
        EXPECT_EQ(KeysOnDisk(), c.wantKeys);
        EXPECT_EQ(StoredReference(), clock_->Now());
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, KeysTimerEntry, testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeysTimerTest, RefillsWhileRunningOneIntervalPerKeyAndStopsAtTwo) {
    OpenWithKeys(0);  // no reference stored: the interval starts now
    EXPECT_TRUE(CountdownShown());
    engine_->Advance(1);
    EXPECT_EQ(Countdown(), "02:00:00");

    After(1h + 59min + 59s);
    EXPECT_EQ(Countdown(), "00:00:01");
    EXPECT_EQ(Game().Keys(), 0);
    After(1s);
    EXPECT_EQ(Game().Keys(), 1);
    EXPECT_EQ(Hud()._keysText->text, "1");
    // The second key needs a whole interval from the first one.
    After(1h);
    EXPECT_EQ(Countdown(), "01:00:00");
    EXPECT_EQ(Game().Keys(), 1);
    After(1h);
    EXPECT_EQ(Game().Keys(), 2);

    After(5h);
    engine_->Advance(3);
    EXPECT_EQ(Game().Keys(), 2);
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(Countdown(), "");
}

TEST_F(KeysTimerTest, WhileFullTheReferenceFollowsTheClockSoASpentKeyStartsAFreshInterval) {
    StoreReference(clock_->Now() - 10h);
    OpenWithKeys(2);
    engine_->Advance(1);
    EXPECT_EQ(StoredReference(), clock_->Now());
    After(20s);
    EXPECT_EQ(StoredReference(), clock_->Now());

    Game().SetKeys(1);  // a chapter was started
    After(30min);
    EXPECT_TRUE(CountdownShown());
    EXPECT_EQ(Countdown(), "01:30:00");
}

TEST_F(KeysTimerTest, ChecksStopWhileTheHudIsHiddenAndResumeWhenItIsShownAgain) {
    OpenWithKeys(1);
    Hud().gameObject().SetActive(false);
    After(3h);
    engine_->Advance(3);
    EXPECT_EQ(Game().Keys(), 1);

    Hud().gameObject().SetActive(true);
    engine_->Advance(1.1);
    EXPECT_EQ(Game().Keys(), 2);
}

TEST_F(KeysTimerTest, SpentKeyComesBackAfterAnIntervalAwayFromTheCatalogue) {
    OpenWithKeys(2);
    engine_->Advance(1);
    Game().SetKeys(1);
    Data().SavePlayerData();
    // The next run, two hours later.
    clock_->Advance(2h);
    Restart();
    RegisterWithTimer();
    LoadCatalog();
    engine_->Advance(2.5);
    EXPECT_EQ(Game().Keys(), 1);
    engine_->Advance(1);
    EXPECT_EQ(Game().Keys(), 2);
}

TEST_F(KeysTimerTest, UnreadableReferenceStartsAFreshIntervalAndCountValueIsCreated) {
    Prefs().SetString(kLastSavedTimeKey, "yesterday");
    OpenWithKeys(1);
    EXPECT_EQ(StoredReference(), clock_->Now());
    EXPECT_TRUE(Prefs().HasKey(kCountValueKey));
    EXPECT_EQ(Prefs().GetInt(kCountValueKey, -1), 0);
    EXPECT_EQ(Hud().keysTimer.count, 0);
    engine_->Advance(1);
    EXPECT_EQ(Countdown(), "02:00:00");
}

TEST_F(KeysTimerTest, CountValueIsLoadedWhenStored) {
    Prefs().SetInt(kCountValueKey, 7);
    OpenWithKeys(2);
    EXPECT_EQ(Hud().keysTimer.count, 7);
}

TEST(KeysTimerStoredForm, IsLocalMarkedTicksSinceYearOne) {
    using std::chrono::sys_days;
    const engine::WallTime unixEpoch{};
    // 621355968000000000 ticks with the top bit set.
    EXPECT_EQ(ToLocalDateTimeBinary(unixEpoch), -8602016068854775808LL);
    const engine::WallTime t = sys_days{std::chrono::year{2026} / 3 / 10} + 12h + 34min + 56s + 789ms;
    EXPECT_LT(ToLocalDateTimeBinary(t), 0);
    EXPECT_EQ(FromLocalDateTimeBinary(std::to_string(ToLocalDateTimeBinary(t))), t);
    // A universal mark holds the same instant.
    EXPECT_EQ(FromLocalDateTimeBinary(std::to_string(621355968000000000LL | (1LL << 62))), unixEpoch);
}

TEST(KeysTimerStoredForm, RejectsWhatIsNotANumber) {
    // The last two: beyond the year 9999, and the year 1, which the wall clock cannot hold.
    for (const char* text : {"", "abc", "12ab", " 12", "-", "99999999999999999999", "3155378976000000000",
                             "-9223372036854775808"})
        EXPECT_EQ(FromLocalDateTimeBinary(text), std::nullopt) << "'" << text << "'";
}

TEST(KeysTimerCountdown, ShowsHoursMinutesSecondsWithoutDays) {
    using std::chrono::milliseconds;
    EXPECT_EQ(FormatKeysTimmer(5400s), "01:30:00");
    EXPECT_EQ(FormatKeysTimmer(milliseconds{999}), "00:00:00");
    EXPECT_EQ(FormatKeysTimmer(milliseconds{5399'500}), "01:29:59");
    EXPECT_EQ(FormatKeysTimmer(7200s), "02:00:00");
    EXPECT_EQ(FormatKeysTimmer(25h + 2min + 3s), "01:02:03");
}

}  // namespace
}  // namespace game::testing_support
