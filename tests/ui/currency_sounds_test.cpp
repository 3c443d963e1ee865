// The sounds of the balances: a rise or fall of gems or keys, from wherever it comes, plays its
// kind once; the balances a scene starts with are silent.
#include "ui/currency_sounds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/manager_fixture.h"
#include "engine/game_object.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using namespace testing_support;
using K = AudioBehaviourType;

// Checks that each change of the gem or key balance plays one clip of the matching kind. SetUp
// gives the audio manager one clip for each of four kinds, adds the listener and runs a frame, so
// the starting balances are taken in before a test changes anything. Tests then save a change,
// step the engine and compare the names of the clips played so far.
class CurrencySoundsTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        LoadCatalog();
        auto& object = engine_->Scenes().ActiveScene()->CreateObject("AudioManager");
        object.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
        auto& manager = object.AddComponent<AudioManager>();
        const std::pair<const char*, K> entries[] = {{"gem_collect", K::GemCollect}, {"gem_deduct", K::GemDeduct},
                                                     {"key_collect", K::KeyCollect}, {"key_deduct", K::KeyDeduct}};
        for (const auto& [clip, kind] : entries) {
            audio_->AddClip(clip, 0.3);
            // The clip's own name goes in with its kind, so a name in the played list tells which
            // kind was asked for.
            manager.audioType.push_back({clip, clip, kind, false, 0, 1});
        }
        engine_->Scenes().ActiveScene()->CreateObject("CurrencySounds").AddComponent<CurrencySounds>();
        Step();
    }

    void Step() { engine_->Frame(engine::Engine::kStepSeconds); }

    // Plays come back in order and nothing here clears them, so an expectation covers the whole
    // test up to that point.
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> clips;
        for (const auto& call : audio_->Plays()) clips.push_back(call.clip);
        return clips;
    }
};

struct ChangeCase {
    const char* name;
    int gems, keys;
    CurrencyConsume consume;
    std::vector<std::string> plays;
};
const ChangeCase kChangeCases[] = {
    {"key_spent_on_a_chapter", 0, 1, CurrencyConsume::Deduct, {"key_deduct"}},
    {"key_refilled", 0, 1, CurrencyConsume::Add, {"key_collect"}},
    {"gems_spent_on_a_premium_choice", 5, 0, CurrencyConsume::Deduct, {"gem_deduct"}},
    {"gems_earned_by_feedback", 10, 0, CurrencyConsume::Add, {"gem_collect"}},
    {"both_in_one_frame_gems_first", 5, 1, CurrencyConsume::Add, {"gem_collect", "key_collect"}},
    {"no_change_is_silent", 5, 1, CurrencyConsume::None, {}},
};

class CurrencyChanges : public CurrencySoundsTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(CurrencyChanges, PlayTheirKindOnce) {
    const ChangeCase& c = GetParam();
    Game().SaveCurrency(c.gems, c.keys, c.consume);
    Step();
    // A second frame without a new change would expose a sound that repeats.
    Step();
    EXPECT_THAT(PlayedClips(), ElementsAreArray(c.plays));
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrencyChanges, testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencySoundsTest, TheStartingBalancesAndSoundEffectsOffAreSilent) {
    EXPECT_TRUE(PlayedClips().empty()) << "the progress file's balances are not a change";
    Game().SetSFX(false);
    Game().SaveCurrency(0, 1, CurrencyConsume::Deduct);
    Step();
    // Had the deduction been held back while effects were off, the next frame would play
    // key_deduct.
    Game().SetSFX(true);
    Step();  // the change was heard (silently) once, not kept for later
    EXPECT_TRUE(PlayedClips().empty());
    // Gives back the one key taken above. The rise is heard only if the silent fall had already
    // become the balance to compare with.
    Game().SaveCurrency(0, 1, CurrencyConsume::Add);
    Step();
    EXPECT_THAT(PlayedClips(), ElementsAre("key_collect"));
}

}  // namespace
}  // namespace game
