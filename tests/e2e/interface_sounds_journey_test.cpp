// The interface's sounds on the real content, as a new player hears them: the story card clicks,
// and the chapter card's PLAY clicks and then sounds the key it spends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "e2e/journey_fixture.h"

#include <string>
#include <vector>

#include "content/catalog_ui.h"
#include "core/game_manager.h"
#include "engine/audio_backend.h"

namespace game {
namespace {

using testing::ElementsAre;

class InterfaceSoundsJourney : public journey::GameJourney {
protected:
    engine::HeadlessAudio& Audio() {
        auto* audio = dynamic_cast<engine::HeadlessAudio*>(driver_->GetEngine().Service<engine::AudioBackend>());
        EXPECT_NE(audio, nullptr);
        return *audio;
    }
    /// The interface clips ("ui_*") asked for since `from` calls, in order.
    std::vector<std::string> InterfaceClipsSince(std::size_t from) {
        std::vector<std::string> clips;
        const auto& plays = Audio().Plays();
        for (std::size_t i = from; i < plays.size(); ++i)
            if (plays[i].clip.rfind("ui_", 0) == 0) clips.push_back(plays[i].clip);
        return clips;
    }
};

TEST_F(InterfaceSoundsJourney, TheChapterCardsPlayClicksAndThenTheKeyItSpends) {
    auto& driver = *driver_;
    driver.Advance(2.5);
    std::size_t mark = Audio().Plays().size();
    ASSERT_TRUE(driver.Tap(kStoryCardObject));
    driver.Advance(0.5);
    EXPECT_THAT(InterfaceClipsSince(mark), ElementsAre("ui_click"));

    mark = Audio().Plays().size();
    const int keys = GameManager::GameManager_()->Keys();
    ASSERT_TRUE(driver.Tap("PLAY"));
    driver.Advance(0.1);
    EXPECT_EQ(GameManager::GameManager_()->Keys(), keys - 1);
    EXPECT_THAT(InterfaceClipsSince(mark), ElementsAre("ui_click", "ui_key_deduct"));
}

}  // namespace
}  // namespace game
