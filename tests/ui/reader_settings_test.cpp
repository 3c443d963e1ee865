// The reader's comfort settings as the preferences hold them: what a fresh, an old, a damaged or a
// hand-edited preferences file reads as, and the popup's taps going round the values.
#include "ui/reader_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/manager_fixture.h"
#include "engine/preferences.h"

namespace game {
namespace {

// A stored number (none: the key is absent, as in a file from before these settings).
struct StoredCase {
    const char* name;
    std::optional<int> stored;
    TextSize size;
    TextSpeed speed;
    bool autoAdvance;
};
const StoredCase kStoredCases[] = {
    {"absent", std::nullopt, TextSize::Normal, TextSpeed::Normal, false},
    {"first", 0, TextSize::Small, TextSpeed::Slow, false},
    {"one", 1, TextSize::Normal, TextSpeed::Normal, true},
    {"last", 3, TextSize::ExtraLarge, TextSpeed::Instant, false},
    {"negative", -1, TextSize::Normal, TextSpeed::Normal, false},
    {"past_the_end", 9, TextSize::Normal, TextSpeed::Normal, false},
};

class ReaderSettingsStored : public testing_support::ManagerTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(ReaderSettingsStored, ReadsAsTheValueOrTheDefault) {
    const StoredCase& c = GetParam();
    auto* prefs = engine_->Service<engine::Preferences>();
    if (c.stored)
        for (const char* key : {kTextSizePrefKey, kTextSpeedPrefKey, kAutoAdvancePrefKey}) prefs->SetInt(key, *c.stored);
    EXPECT_EQ(ReaderSettings::Size(*engine_), c.size);
    EXPECT_EQ(ReaderSettings::Speed(*engine_), c.speed);
    EXPECT_EQ(ReaderSettings::AutoAdvance(*engine_), c.autoAdvance);
}
INSTANTIATE_TEST_SUITE_P(Cases, ReaderSettingsStored, testing::ValuesIn(kStoredCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ReaderSettingsNext, GoesRoundTheValues) {
    EXPECT_EQ(ReaderSettings::Next(TextSize::Large), TextSize::ExtraLarge);
    EXPECT_EQ(ReaderSettings::Next(TextSize::ExtraLarge), TextSize::Small);
    EXPECT_EQ(ReaderSettings::Next(TextSpeed::Fast), TextSpeed::Instant);
    EXPECT_EQ(ReaderSettings::Next(TextSpeed::Instant), TextSpeed::Slow);
}

}  // namespace
}  // namespace game
