// The sender of analytics events: one operation per event of the game's vocabulary, which
// assembles the parameters and hands the event to the analytics service, plus screen events.
// Before the service is ready events are held in order and sent once it is (analytics_outbox.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/analytics_vocabulary.h"
#include "engine/analytics_service.h"
#include "engine/component.h"

namespace game {

/// Event parameters by name, in insertion order.
using EventData = std::vector<std::pair<std::string, std::string>>;

/// The integer a parameter value is sent as: a 32-bit decimal integer with an optional sign and
/// surrounding white space, except -10, which goes as text. nullopt means the value goes as text.
std::optional<int> AnalyticsIntegerValue(std::string_view value);

class UIAnalyticsManager final : public engine::Component {
public:
    /// The scene's sender. Its operations keep no state, so before any sender was created (or
    /// between scenes) a stand-in that belongs to no scene answers and sends through the
    /// current engine's service.
    static UIAnalyticsManager& uiAnalyticsManager();

    void setEvent(const EventName& eventName, const EventData& data);
    void setEvent_Service(const std::string& eventName, const EventData& data);
    void setScreenEvent(const std::string& screenEventName);

    void setVONTA_Splash_ScreenEvent(const std::string& day_no, const std::string& session_number);
    void setSplash_to_MainMenuEvent(const std::string& day_no, const std::string& session_number);
    void setStory_EnterEvent(const std::string& chapter_ID);
    void setChoice_MadeEvent(const std::string& chapter_ID, const std::string& block_name,
                             const std::string& gems_spent);
    void setChapter_ProgressionEvent(const std::string& chapter_ID, const std::string& block_name);
    void setStory_ExitedEvent(const std::string& chapter_ID);
    void setStory_ResetEvent(const std::string& chapter_ID);
    void setAverageFPSEvent(const std::string& fps_value);
    void setLoading_TimeEvent(const std::string& loading_Time);
    void setFirst_Premium_Choice(const std::string& node_Name, const std::string& product_ID);

    // Screen wrappers; a text argument is ignored.
    void setChapter_1_UnlockEvent();
    void setChapter_1_CompletedEvent();
    void setChapter_2_UnlockEvent(const std::string& character_name);
    void setChapter_2_CompletedEvent(const std::string& character_name);
    void setChapter_3_UnlockEvent(const std::string& character_name);
    void setChapter_3_CompletedEvent(const std::string& character_name);
    void setChapter_4_UnlockEvent(const std::string& character_name);
    void setChapter_4_CompletedEvent(const std::string& character_name);
    void setChapter_5_UnlockEvent(const std::string& character_name);
    void setChapter_5_CompletedEvent(const std::string& character_name);
    void setChapter_6_UnlockEvent(const std::string& character_name);
    void setChapter_6_CompletedEvent(const std::string& character_name);
    void setFTUE_Game_LaunchEvent(const std::string& character_name);
    void setFTUE_Loading_Screen();
    void setFTUE_Catlog_EnteredEvent(const std::string& character_name);
    void setFTUE_Story_ClickedEvent(const std::string& character_name);
    void setFTUE_ChoiceMadeEvent();
    void setFTUE_Chapter_1_EnteredEvent();

    std::string TypeName() const override { return "UIAnalyticsManager"; }

protected:
    void Awake() override;

private:
    engine::AnalyticsService* Service() const;
    // Sends the chapter progression through its kept line; false when it has to go as parameters.
    bool SendProgressionLine(const std::string& chapter_ID, const std::string& block_name);
    bool standIn_ = false;
};

}  // namespace game
