// Parameter building, the integer-or-text rule, and the event and screen operations.
#include "analytics/ui_analytics_manager.h"

#include <charconv>
#include <cstdint>
#include <memory>

#include <fmt/format.h>

#include "analytics/analytics_outbox.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/static_state.h"

namespace game {
namespace {

// The line of the event that every block the story enters and every choice sends, made up to
// its block name's value once per chapter: the event's and the chapter's part never change in a
// chapter.
struct ProgressionLine {
    bool made = false;
    std::string chapter;  // the chapter id `start` was made for
    bool plain = false;   // false: the id needs the JSON library's forms, the event goes as parameters
    std::string start;
    std::string line;  // the last line sent, kept for its room
};

struct RunState {
    engine::Weak<UIAnalyticsManager> instance;
    std::unique_ptr<UIAnalyticsManager> standIn;
    ProgressionLine progression;
    engine::StaticReset reset{[this] {
        instance.Reset();
        standIn.reset();
        progression = {};
    }};
};

RunState& Run() {
    static RunState state;
    return state;
}

// The white space a number may be surrounded by: tab to carriage return, and the blank.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

namespace {

// Appends a parameter's value to an event's line, as a number when the value goes as one.
bool AppendValue(std::string& line, std::string_view value) {
    if (std::optional<int> number = AnalyticsIntegerValue(value)) {
        engine::AppendEventLineValue(line, std::int64_t{*number});
        return true;
    }
    return engine::AppendEventLineValue(line, value);
}

}  // namespace

std::optional<int> AnalyticsIntegerValue(std::string_view value) {
    while (!value.empty() && IsWhite(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsWhite(value.back())) value.remove_suffix(1);
    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    if (value.empty()) return std::nullopt;
    // Digits only: from_chars would accept neither a sign here nor anything else, but check
    // that it used the whole text.
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), magnitude);
    if (error != std::errc() || end != value.data() + value.size() || magnitude < 0) return std::nullopt;
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
    if (number == -10) return std::nullopt;
    return static_cast<int>(number);
}

UIAnalyticsManager& UIAnalyticsManager::uiAnalyticsManager() {
    RunState& run = Run();
    if (UIAnalyticsManager* live = run.instance.Get()) return *live;
    if (!run.standIn) {
        run.standIn = std::make_unique<UIAnalyticsManager>();
        run.standIn->standIn_ = true;
    }
    return *run.standIn;
}

void UIAnalyticsManager::Awake() {
    RunState& run = Run();
    if (run.instance) {
        GetEngine().Destroy(gameObject());
        return;
    }
    run.instance = this;
}

engine::AnalyticsService* UIAnalyticsManager::Service() const {
    engine::Engine* engine = standIn_ ? engine::Engine::Current() : &GetEngine();
    return engine ? engine->Service<engine::AnalyticsService>() : nullptr;
}

// ---------------------------------------------------------------- sending

void UIAnalyticsManager::setEvent(const EventName& eventName, const EventData& data) {
    // Before the service is ready the event is held, not dropped: the launch of a fresh install
    // is raised in the game's first frame, well before the service has started.
    setEvent_Service(eventName.Value(), data);
}

void UIAnalyticsManager::setEvent_Service(const std::string& eventName, const EventData& data) {
    // Every block the story enters sends an event: the parameters are built in a list kept from
    // one event to the next, and copied only when the event has to wait for the service.
    thread_local std::vector<engine::Parameter> parameters;
    parameters.clear();
    for (const auto& [name, value] : data) {
        if (std::optional<int> number = AnalyticsIntegerValue(value)) {
            parameters.emplace_back(name, *number);
        } else {
            parameters.emplace_back(name, value);
        }
    }
    SendAnalyticsEvent(Service(), eventName, parameters, false);
}

void UIAnalyticsManager::setScreenEvent(const std::string& screenEventName) {
    static const std::vector<engine::Parameter> kNone;
    SendAnalyticsEvent(Service(), screenEventName, kNone, true);
}

// ---------------------------------------------------------------- events

void UIAnalyticsManager::setVONTA_Splash_ScreenEvent(const std::string& day_no,
                                                     const std::string& session_number) {
    setEvent(EventName::VONTA_Splash_Screen(), {{EventParameter::day_No().Value(), day_no},
                                                {EventParameter::session_Number().Value(), session_number}});
}

void UIAnalyticsManager::setSplash_to_MainMenuEvent(const std::string& day_no,
                                                    const std::string& session_number) {
    setEvent(EventName::Splash_to_MainMenu(), {{EventParameter::day_No().Value(), day_no},
                                               {EventParameter::session_Number().Value(), session_number}});
}

void UIAnalyticsManager::setStory_EnterEvent(const std::string& chapter_ID) {
    setEvent(EventName::Story_Enter(), {{EventParameter::chapter_ID().Value(), chapter_ID}});
}

void UIAnalyticsManager::setChoice_MadeEvent(const std::string& chapter_ID, const std::string& block_name,
                                             const std::string& gems_spent) {
    setEvent(EventName::Choice_Made(), {{EventParameter::chapter_ID().Value(), chapter_ID},
                                        {EventParameter::block_Name().Value(), block_name},
                                        {EventParameter::gems_Spent().Value(), gems_spent}});
}

bool UIAnalyticsManager::SendProgressionLine(const std::string& chapter_ID, const std::string& block_name) {
    static const std::string kEvent = EventName::Chapter_Progression().Value();
    static const std::string kChapter = EventParameter::chapter_ID().Value();
    static const std::string kBlock = EventParameter::block_Name().Value();
    ProgressionLine& cached = Run().progression;
    if (!cached.made || cached.chapter != chapter_ID) {
        cached.made = true;
        cached.chapter = chapter_ID;
        cached.start.clear();
        cached.plain = engine::AppendEventLineStart(cached.start, kEvent) &&
                       engine::AppendEventLineName(cached.start, true, kChapter) &&
                       AppendValue(cached.start, chapter_ID) && engine::AppendEventLineName(cached.start, false, kBlock);
    }
    if (!cached.plain) return false;
    std::string& line = cached.line;
    line.assign(cached.start);
    if (!AppendValue(line, block_name)) return false;
    engine::AppendEventLineEnd(line);
    return SendAnalyticsEventLine(Service(), kEvent, line);
}

void UIAnalyticsManager::setChapter_ProgressionEvent(const std::string& chapter_ID,
                                                     const std::string& block_name) {
    // Sent for every block the story enters: once analytics is ready, its line is made from the
    // chapter's part kept from the last one, with no list of parameters.
    if (SendProgressionLine(chapter_ID, block_name)) return;
    setEvent(EventName::Chapter_Progression(), {{EventParameter::chapter_ID().Value(), chapter_ID},
                                                {EventParameter::block_Name().Value(), block_name}});
}

void UIAnalyticsManager::setStory_ExitedEvent(const std::string& chapter_ID) {
    setEvent(EventName::Story_Exited(), {{EventParameter::chapter_ID().Value(), chapter_ID}});
}

void UIAnalyticsManager::setStory_ResetEvent(const std::string& chapter_ID) {
    setEvent(EventName::Story_Reset(), {{EventParameter::chapter_ID().Value(), chapter_ID}});
}

void UIAnalyticsManager::setAverageFPSEvent(const std::string& fps_value) {
    setEvent(EventName::Average_FPS(), {{EventParameter::fps_Value().Value(), fps_value}});
}

void UIAnalyticsManager::setLoading_TimeEvent(const std::string& loading_Time) {
    setEvent(EventName::Loading_Time(), {{EventParameter::loading_Time().Value(), loading_Time}});
}

void UIAnalyticsManager::setFirst_Premium_Choice(const std::string& node_Name,
                                                 const std::string& product_ID) {
    setEvent(EventName::First_Premium_Choice(), {{EventParameter::chapter_ID_NodeName().Value(), node_Name},
                                                 {EventParameter::product_Id().Value(), product_ID}});
}

// ---------------------------------------------------------------- screens

void UIAnalyticsManager::setChapter_1_UnlockEvent() {
    setScreenEvent(Screens::Chapter_1_Unlock().Value());
}
void UIAnalyticsManager::setChapter_1_CompletedEvent() {
    setScreenEvent(Screens::Chapter_1_Completed().Value());
}
void UIAnalyticsManager::setChapter_2_UnlockEvent(const std::string&) {
    setScreenEvent(Screens::Chapter_2_Unlock().Value());
}
void UIAnalyticsManager::setChapter_2_CompletedEvent(const std::string&) {
    setScreenEvent(Screens::Chapter_2_Completed().Value());
}
void UIAnalyticsManager::setChapter_3_UnlockEvent(const std::string&) {
    setScreenEvent(Screens::Chapter_3_Unlock().Value());
}
void UIAnalyticsManager::setChapter_3_CompletedEvent(const std::string&) {
    setScreenEvent(Screens::Chapter_3_Completed().Value());
}
void UIAnalyticsManager::setChapter_4_UnlockEvent(const std::string&) {
    setScreenEvent(Screens::Chapter_4_Unlock().Value());
}
void UIAnalyticsManager::setChapter_4_CompletedEvent(const std::string&) {
    setScreenEvent(Screens::Chapter_4_Completed().Value());
}
void UIAnalyticsManager::setChapter_5_UnlockEvent(const std::string&) {
    setScreenEvent(Screens::Chapter_5_Unlock().Value());
}
void UIAnalyticsManager::setChapter_5_CompletedEvent(const std::string&) {
    setScreenEvent(Screens::Chapter_5_Completed().Value());
}
void UIAnalyticsManager::setChapter_6_UnlockEvent(const std::string&) {
    setScreenEvent(Screens::Chapter_6_Unlock().Value());
}
void UIAnalyticsManager::setChapter_6_CompletedEvent(const std::string&) {
    setScreenEvent(Screens::Chapter_6_Completed().Value());
}
void UIAnalyticsManager::setFTUE_Game_LaunchEvent(const std::string&) {
    setScreenEvent(Screens::FTUE_Game_Launch().Value());
}
void UIAnalyticsManager::setFTUE_Loading_Screen() {
    setScreenEvent(Screens::FTUE_Loading_Screen().Value());
}
void UIAnalyticsManager::setFTUE_Catlog_EnteredEvent(const std::string&) {
    setScreenEvent(Screens::FTUE_Catalog_Entered().Value());
}
void UIAnalyticsManager::setFTUE_Story_ClickedEvent(const std::string&) {
    setScreenEvent(Screens::FTUE_Story_Clicked().Value());
}
void UIAnalyticsManager::setFTUE_ChoiceMadeEvent() {
    setScreenEvent(Screens::FTUE_ChoiceMade().Value());
}
void UIAnalyticsManager::setFTUE_Chapter_1_EnteredEvent() {
    setScreenEvent(Screens::FTUE_Chapter_1_Entered().Value());
}

}  // namespace game
