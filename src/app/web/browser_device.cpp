/*
 * Answers the engine's device questions by calling into the page or the browser's navigator
 * object. Texts come back as heap memory that DeviceText copies and frees, while links are checked
 * here before the page is asked to open them.
 */
#include "app/web/browser_device.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/log.h"

// UTF-8 bytes are counted, not characters, plus one for the terminator: "é" needs 3. The caller
// owns the block and must free it.
EM_JS(char*, story_device_text, (int what), {
    const text = StoryPage.deviceText(what);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(int, story_device_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(void, story_device_vibrate, (), { if (navigator.vibrate) navigator.vibrate(40); });
EM_JS(void, story_device_keep_screen_on, (int on), { StoryPage.keepScreenOn(on != 0); });
EM_JS(int, story_device_open, (const char* url), { return StoryPage.openUrl(UTF8ToString(url)) ? 1 : 0; });

namespace app::web {
namespace {

std::string DeviceText(int what) {
    char* text = story_device_text(what);
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

}  // namespace

std::string BrowserDevice::DeviceModel() const { return DeviceText(0); }

std::string BrowserDevice::OperatingSystem() const { return DeviceText(1); }

engine::Reachability BrowserDevice::InternetReachability() const {
    // onLine says nothing about the kind of connection, so being online is reported as a local
    // network.
    return story_device_online() ? engine::Reachability::ViaLocalAreaNetwork : engine::Reachability::NotReachable;
}

void BrowserDevice::Vibrate() { story_device_vibrate(); }

void BrowserDevice::SetKeepScreenOn(bool on) {
    keepScreenOn_ = on;
    story_device_keep_screen_on(on ? 1 : 0);
}

bool BrowserDevice::OpenUrl(std::string_view url) {
    if (!engine::IsOpenableUrl(url)) {
        engine::log::Warning("Refusing to open a link that is not http, https or mailto");
        return false;
    }
    // A string_view need not end in a null, so a temporary string supplies one and lives until the
    // call returns.
    return story_device_open(std::string(url).c_str()) != 0;
}

}  // namespace app::web
