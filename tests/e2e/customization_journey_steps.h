// Steps a journey takes through chapter 1's opening as a new player: the story taps on to the
// mirror, then the skin-tone, hair and outfit panels are confirmed (optionally after browsing),
// the look is confirmed and a name is typed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/headless_driver.h"

namespace game::journey {

/// Taps the story on until `nameOrLabel` is shown (a text or an object); false after 40 taps.
inline bool TapStoryUntilShown(engine::HeadlessDriver& driver, const std::string& nameOrLabel) {
    for (int i = 0; i < 40; ++i) {
        if (driver.TextVisible(nameOrLabel) || driver.IsShown(nameOrLabel)) return true;
        driver.TapScreen();
        driver.Advance(1.5);
    }
    return driver.TextVisible(nameOrLabel) || driver.IsShown(nameOrLabel);
}

/// Taps `nameOrLabel` and lets the panels' animations run.
inline ::testing::AssertionResult TapAndWait(engine::HeadlessDriver& driver, const std::string& nameOrLabel) {
    if (!driver.Tap(nameOrLabel)) return ::testing::AssertionFailure() << "could not tap '" << nameOrLabel << "'";
    driver.Advance(1);
    return ::testing::AssertionSuccess();
}

/// What to press on each panel before confirming it: arrow buttons by name.
struct LookChoice {
    std::vector<std::string> tone, hair, outfit;
};

/// From a freshly opened chapter 1: customises with `look`, confirms it and names the baker.
inline ::testing::AssertionResult MeetTheMirror(engine::HeadlessDriver& driver, const std::string& name,
                                                const LookChoice& look = {}) {
    if (!TapStoryUntilShown(driver, "CHOOSE TONE")) return ::testing::AssertionFailure() << "the mirror never showed";
    const auto panel = [&](const std::vector<std::string>& arrows, const std::string& confirm) {
        for (const std::string& arrow : arrows)
            if (auto r = TapAndWait(driver, arrow); !r) return r;
        return TapAndWait(driver, confirm);
    };
    if (auto r = panel(look.tone, "CHOOSE TONE"); !r) return r;
    if (auto r = panel(look.hair, "CHOOSE HAIR"); !r) return r;
    if (auto r = panel(look.outfit, "CHOOSE OUTFIT"); !r) return r;
    if (auto r = TapAndWait(driver, "THAT'S ME"); !r) return r;
    if (!driver.IsShown("NamePanel")) return ::testing::AssertionFailure() << "the name panel never showed";
    driver.Type(name);
    driver.Submit();
    driver.Advance(1);
    return ::testing::AssertionSuccess();
}

}  // namespace game::journey
