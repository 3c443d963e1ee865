// The reader's comfort settings in the preferences store.
#include "ui/reader_settings.h"

#include "engine/engine.h"
#include "engine/preferences.h"

namespace game {

namespace {

// A value a damaged or hand-edited preferences file holds out of range reads as the default.
int Stored(const engine::Engine& engine, const char* key, int fallback, int count) {
    const auto* prefs = engine.Service<engine::Preferences>();
    const int value = prefs ? prefs->GetInt(key, fallback) : fallback;
    // The count is an exclusive bound: with four names, 3 is kept while 4 and -1 give the
    // fallback. The callers cast the result straight to an enum, so this check keeps them within
    // the named values.
    return value >= 0 && value < count ? value : fallback;
}

void Store(engine::Engine& engine, const char* key, int value) {
    if (auto* prefs = engine.Service<engine::Preferences>()) prefs->SetInt(key, value);
    // Raised even when there is no preferences store; listeners that read the setting back then
    // get the default.
    ReaderSettings::onChanged.Raise();
}

}  // namespace

TextSize ReaderSettings::Size(const engine::Engine& engine) {
    return static_cast<TextSize>(
        Stored(engine, kTextSizePrefKey, static_cast<int>(TextSize::Normal), static_cast<int>(kTextSizeNames.size())));
}

TextSpeed ReaderSettings::Speed(const engine::Engine& engine) {
    return static_cast<TextSpeed>(Stored(engine, kTextSpeedPrefKey, static_cast<int>(TextSpeed::Normal),
                                         static_cast<int>(kTextSpeedNames.size())));
}

// A count of 2 admits only 0 and 1, so a stored 2 falls back to 0 and reads as off.
bool ReaderSettings::AutoAdvance(const engine::Engine& engine) { return Stored(engine, kAutoAdvancePrefKey, 0, 2) == 1; }

void ReaderSettings::SetSize(engine::Engine& engine, TextSize size) {
    Store(engine, kTextSizePrefKey, static_cast<int>(size));
}

void ReaderSettings::SetSpeed(engine::Engine& engine, TextSpeed speed) {
    Store(engine, kTextSpeedPrefKey, static_cast<int>(speed));
}

void ReaderSettings::SetAutoAdvance(engine::Engine& engine, bool on) { Store(engine, kAutoAdvancePrefKey, on ? 1 : 0); }

TextSize ReaderSettings::Next(TextSize size) {
    // Wraps by the number of names: ExtraLarge is 3, and (3 + 1) % 4 gives 0, Small. This needs
    // enum values that run from 0 without gaps, one name each.
    return static_cast<TextSize>((static_cast<int>(size) + 1) % static_cast<int>(kTextSizeNames.size()));
}

TextSpeed ReaderSettings::Next(TextSpeed speed) {
    return static_cast<TextSpeed>((static_cast<int>(speed) + 1) % static_cast<int>(kTextSpeedNames.size()));
}

}  // namespace game
