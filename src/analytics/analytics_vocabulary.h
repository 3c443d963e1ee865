// The names the game reports to analytics: events, their parameters and screens. Every
// sender takes its names from here, so the texts are written once; they are case-sensitive.
#pragma once

#include <string>
#include <utility>

namespace game {

/// An analytics event's name. Each name is a static accessor that returns a new object
/// holding its text.
class EventName {
public:
    explicit EventName(std::string value) : value_(std::move(value)) {}

    const std::string& Value() const { return value_; }
    void SetValue(std::string value) { value_ = std::move(value); }

    static EventName VONTA_Splash_Screen();
    static EventName Splash_to_MainMenu();
    static EventName Story_Enter();
    static EventName Story_Exited();
    static EventName Story_Reset();
    static EventName Choice_Made();
    static EventName Chapter_Progression();
    static EventName First_Premium_Choice();
    static EventName Average_FPS();
    static EventName Loading_Time();
    static EventName Chapter_Rating();

private:
    std::string value_;
};

/// The name of an analytics event parameter, one static accessor per name.
class EventParameter {
public:
    explicit EventParameter(std::string value) : value_(std::move(value)) {}

    const std::string& Value() const { return value_; }
    void SetValue(std::string value) { value_ = std::move(value); }

    static EventParameter chapter_ID();
    static EventParameter block_Name();
    static EventParameter gems_Spent();
    static EventParameter chapter_ID_NodeName();
    static EventParameter product_Id();
    static EventParameter day_No();
    static EventParameter session_Number();
    static EventParameter fps_Value();
    static EventParameter loading_Time();
    static EventParameter character_Name();
    static EventParameter key_Spent();
    static EventParameter story_Id();
    static EventParameter chapter_Id_Last_Unlocked();

private:
    std::string value_;
};

/// A screen name, sent as an event without parameters; one static accessor per name.
class Screens {
public:
    explicit Screens(std::string value) : value_(std::move(value)) {}

    const std::string& Value() const { return value_; }
    void SetValue(std::string value) { value_ = std::move(value); }

    static Screens Catalog_Screen();
    static Screens Coming_Soon();
    static Screens FTUE_Game_Launch();
    static Screens FTUE_Catalog_Entered();
    static Screens FTUE_Story_Clicked();
    static Screens FTUE_Loading_Screen();
    static Screens FTUE_Chapter_1_Entered();
    static Screens FTUE_ChoiceMade();
    static Screens Chapter_1_Unlock();
    static Screens Chapter_1_Completed();
    static Screens Chapter_2_Unlock();
    static Screens Chapter_2_Completed();
    static Screens Chapter_3_Unlock();
    static Screens Chapter_3_Completed();
    static Screens Chapter_4_Unlock();
    static Screens Chapter_4_Completed();
    static Screens Chapter_5_Unlock();
    static Screens Chapter_5_Completed();
    static Screens Chapter_6_Unlock();
    static Screens Chapter_6_Completed();

private:
    std::string value_;
};

}  // namespace game
