/*
 * Playback calls go to the headless voices first, whose answers are what the game sees, and are
 * then repeated to the page under the same voice number. The constructor maps clip names to URLs
 * once and Play looks them up there, so a clip without a URL keeps its headless voice but is not
 * sent to the page. Nothing is read back from the page.
 */
#include "app/web/browser_audio.h"

#include <emscripten.h>

#include <system_error>

EM_JS(void, story_audio_play, (int voice, const char* url, int loop, double volume, double startAt), {
    StoryPage.audio.play(voice, UTF8ToString(url), loop != 0, volume, startAt);
});
EM_JS(void, story_audio_stop, (int voice), { StoryPage.audio.stop(voice); });
EM_JS(void, story_audio_pause, (int voice, int paused), { StoryPage.audio.pause(voice, paused != 0); });
EM_JS(void, story_audio_volume, (int voice, double volume), { StoryPage.audio.volume(voice, volume); });

namespace app::web {

BrowserAudio::BrowserAudio(const std::filesystem::path& folder, std::string urlFolder) {
    voices_.LoadFolder(folder);
    std::error_code error;
    // With the error_code overloads, a missing or unreadable folder ends the scan instead of
    // throwing; the clips found so far stay.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto& file = it->path();
        const std::string extension = file.extension().string();
        if (extension != ".ogg" && extension != ".wav") continue;
        const std::string name = file.stem().string();
        // A .wav wins over an .ogg of the same name, as in the clip lengths.
        if (extension == ".ogg" && urls_.count(name)) continue;
        // Directory order is unspecified, so this assigns rather than emplaces: a .wav met after
        // its .ogg replaces the URL.
        urls_[name] = urlFolder + "/" + file.filename().string();
    }
}

int BrowserAudio::Play(std::string_view clip, bool loop, float volume, double startAt) {
    const int voice = voices_.Play(clip, loop, volume, startAt);
    const auto url = urls_.find(clip);
    if (voice >= 0 && voices_.IsPlaying(voice) && url != urls_.end())
        story_audio_play(voice, url->second.c_str(), loop ? 1 : 0, volume, startAt);
    return voice;
}

void BrowserAudio::Stop(int voice) {
    voices_.Stop(voice);
    story_audio_stop(voice);
}

void BrowserAudio::Pause(int voice) {
    if (!voices_.IsPlaying(voice)) return;
    voices_.Pause(voice);
    story_audio_pause(voice, 1);
}

void BrowserAudio::Resume(int voice) {
    // Relies on a paused voice still counting as playing; otherwise no pause could be undone.
    if (!voices_.IsPlaying(voice)) return;
    voices_.Resume(voice);
    story_audio_pause(voice, 0);
}

void BrowserAudio::SetVolume(int voice, float volume) {
    voices_.SetVolume(voice, volume);
    story_audio_volume(voice, volume);
}

void BrowserAudio::Advance(double seconds) {
    // A voice that plays out here has played out in the page too: it needs no stop.
    voices_.Advance(seconds);
}

}  // namespace app::web
