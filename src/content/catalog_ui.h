// Builds what the player sees in the catalogue scene: the catalogue canvas (splash, HUD, menu,
// story list, book panel with its chapter carousel, loading screen) and the popup registry's
// canvas that lives across scene loads, with their buttons and animations. Numbers come from
// content/theme.json; behaviour belongs to the ui components it wires.
#pragma once

#include <filesystem>
#include <string>
#include <tuple>

#include "content/content_records.h"
#include "engine/json_record.h"
#include "engine/math.h"
#include "engine/scene.h"

namespace game {

/// The look of the built UI (content/theme.json). Colours are "#RRGGBB" or "#RRGGBBAA".
struct CatalogTheme {
    struct Colors {
        std::string background = "#1B1F3B", panel = "#FFFFFF", panelText = "#2B2D42", mutedText = "#6C6F85",
                    lightText = "#FFFFFF", accent = "#FF6B6B", accentDark = "#C94C5C", secondary = "#4ECDC4",
                    gold = "#FFD166", dim = "#0B0D1ACC", hud = "#00000055", barBack = "#FFFFFF33",
                    barFill = "#FFD166", locked = "#2B2D42D9";
        // The reader's high-contrast look: the dialogue box, options and buttons in these two.
        std::string highContrastBackground = "#000000", highContrastText = "#FFFFFF";
        static constexpr auto Fields() {
            using C = Colors;
            return std::tuple{engine::Field("background", &C::background), engine::Field("panel", &C::panel),
                              engine::Field("panelText", &C::panelText), engine::Field("mutedText", &C::mutedText),
                              engine::Field("lightText", &C::lightText), engine::Field("accent", &C::accent),
                              engine::Field("accentDark", &C::accentDark), engine::Field("secondary", &C::secondary),
                              engine::Field("gold", &C::gold), engine::Field("dim", &C::dim),
                              engine::Field("hud", &C::hud), engine::Field("barBack", &C::barBack),
                              engine::Field("barFill", &C::barFill), engine::Field("locked", &C::locked),
                              engine::Field("highContrastBackground", &C::highContrastBackground),
                              engine::Field("highContrastText", &C::highContrastText)};
        }
    };
    struct Fonts {
        std::string family = "DejaVuSans";
        int title = 72, heading = 56, body = 38, button = 44, small = 32, hud = 44;
        static constexpr auto Fields() {
            using F = Fonts;
            return std::tuple{engine::Field("family", &F::family), engine::Field("title", &F::title),
                              engine::Field("heading", &F::heading), engine::Field("body", &F::body),
                              engine::Field("button", &F::button), engine::Field("small", &F::small),
                              engine::Field("hud", &F::hud)};
        }
    };
    struct Layout {
        float hudHeight = 150, margin = 60, storyCardHeight = 1080, comingSoonHeight = 260,
              chapterCardWidth = 880, chapterCardHeight = 1320, pageSpacing = 40, coverHeight = 640,
              buttonWidth = 460, buttonHeight = 130, iconSize = 96, popupWidth = 880, popupHeight = 720,
              barWidth = 720, barHeight = 36;
        static constexpr auto Fields() {
            using L = Layout;
            return std::tuple{engine::Field("hudHeight", &L::hudHeight), engine::Field("margin", &L::margin),
                              engine::Field("storyCardHeight", &L::storyCardHeight),
                              engine::Field("comingSoonHeight", &L::comingSoonHeight),
                              engine::Field("chapterCardWidth", &L::chapterCardWidth),
                              engine::Field("chapterCardHeight", &L::chapterCardHeight),
                              engine::Field("pageSpacing", &L::pageSpacing),
                              engine::Field("coverHeight", &L::coverHeight),
                              engine::Field("buttonWidth", &L::buttonWidth),
                              engine::Field("buttonHeight", &L::buttonHeight), engine::Field("iconSize", &L::iconSize),
                              engine::Field("popupWidth", &L::popupWidth), engine::Field("popupHeight", &L::popupHeight),
                              engine::Field("barWidth", &L::barWidth), engine::Field("barHeight", &L::barHeight)};
        }
    };
    struct Timings {
        int splashSeconds = 3;  // at least 2, or the splash never finds its time reached
        float popupInSeconds = 0.22f, popupOutSeconds = 0.18f, pageSnapSeconds = 0.3f;
        static constexpr auto Fields() {
            using T = Timings;
            return std::tuple{engine::Field("splashSeconds", &T::splashSeconds),
                              engine::Field("popupInSeconds", &T::popupInSeconds),
                              engine::Field("popupOutSeconds", &T::popupOutSeconds),
                              engine::Field("pageSnapSeconds", &T::pageSnapSeconds)};
        }
    };
    struct Texts {
        std::string gameTitle = "Storyteller", splashTagline = "Every choice writes the story",
                    storiesHeading = "Stories", comingSoon = "More stories coming soon", loading = "Loading chapter...",
                    lockedNotice = "Finish the previous chapter to unlock", swipeHint = "Swipe to see every chapter";
        static constexpr auto Fields() {
            using T = Texts;
            return std::tuple{engine::Field("gameTitle", &T::gameTitle), engine::Field("splashTagline", &T::splashTagline),
                              engine::Field("storiesHeading", &T::storiesHeading),
                              engine::Field("comingSoon", &T::comingSoon), engine::Field("loading", &T::loading),
                              engine::Field("lockedNotice", &T::lockedNotice), engine::Field("swipeHint", &T::swipeHint)};
        }
    };
    // The reader's comfort settings: how much larger or smaller the story's texts are drawn, how
    // much faster or slower lines are written, and how auto-advance and tap-and-hold pace.
    struct Reader {
        float smallTextScale = 0.85f, largeTextScale = 1.2f, extraLargeTextScale = 1.4f;
        float slowTextSpeed = 0.5f, fastTextSpeed = 2;  // times the box's writing speed
        float autoAdvanceSeconds = 1.2f;                 // pause after any line written whole
        float autoAdvanceSecondsPerLetter = 0.04f;       // and this more for each of its letters
        float holdSeconds = 0.35f;                       // a press held this long shows the whole line
        static constexpr auto Fields() {
            using R = Reader;
            return std::tuple{engine::Field("smallTextScale", &R::smallTextScale),
                              engine::Field("largeTextScale", &R::largeTextScale),
                              engine::Field("extraLargeTextScale", &R::extraLargeTextScale),
                              engine::Field("slowTextSpeed", &R::slowTextSpeed),
                              engine::Field("fastTextSpeed", &R::fastTextSpeed),
                              engine::Field("autoAdvanceSeconds", &R::autoAdvanceSeconds),
                              engine::Field("autoAdvanceSecondsPerLetter", &R::autoAdvanceSecondsPerLetter),
                              engine::Field("holdSeconds", &R::holdSeconds)};
        }
    };
    Colors colors;
    Fonts fonts;
    Layout layout;
    Timings timings;
    Texts texts;
    Reader reader;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("colors", &CatalogTheme::colors), engine::Field("fonts", &CatalogTheme::fonts),
                          engine::Field("layout", &CatalogTheme::layout),
                          engine::Field("timings", &CatalogTheme::timings), engine::Field("texts", &CatalogTheme::texts),
                          engine::Field("reader", &CatalogTheme::reader)};
    }
};

/// Object names that journeys and tools tap or look for.
inline constexpr const char* kStoryCardObject = "StoryCard0";
inline constexpr const char* kComingSoonCardObject = "StoryCard1";
inline constexpr const char* kBookBackButtonObject = "BackButton";
inline constexpr const char* kInGameUIObject = "InGameUI";

/// "#RRGGBB" or "#RRGGBBAA"; false (and `out` untouched) for anything else.
bool ParseThemeColor(const std::string& text, engine::Color& out);

/// Reads a theme file; problems are logged with the file and JSON path, and defaults stay.
CatalogTheme LoadCatalogTheme(const std::filesystem::path& file);

/// Builds the catalogue's canvases into `scene` (after its managers). The popup registry's
/// canvas is built only when no registry lives yet, and is kept across scene loads.
void BuildCatalogUI(engine::Scene& scene, const GameContentSet& content, const CatalogTheme& theme);
/// The same, with the theme of the shipped content folder.
void BuildCatalogUI(engine::Scene& scene, const GameContentSet& content);

}  // namespace game
