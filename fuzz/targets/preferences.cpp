// Feeds the preferences store a file of any bytes: loading never fails the game, and the
// store it leaves writes a file that loads back with the same values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/preferences.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = story_fuzz::WriteScratchFile(engine::kPreferencesFileName, story_fuzz::AsText(data, size));
    engine::Preferences prefs(file);
    (void)prefs.GetString("PlayerName");
    (void)prefs.GetInt("Music", 1);

    prefs.SetInt("FuzzMarker", 7);
    if (!prefs.Save()) {
        std::fprintf(stderr, "preferences: the store could not write its file\n");
        std::abort();
    }
    engine::Preferences reloaded(file);
    if (reloaded.GetInt("FuzzMarker") != 7 || reloaded.GetString("PlayerName") != prefs.GetString("PlayerName") ||
        reloaded.GetInt("Music", 1) != prefs.GetInt("Music", 1)) {
        std::fprintf(stderr, "preferences: a written file loads back different\n");
        std::abort();
    }
    return 0;
}
