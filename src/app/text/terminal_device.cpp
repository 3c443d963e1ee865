/*
 * Screens links with IsOpenableUrl, then passes accepted ones to the callback given at
 * construction.
 */
#include "app/text/terminal_device.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace app::text {

bool TerminalDevice::OpenUrl(std::string_view url) {
    if (!engine::IsOpenableUrl(url)) {
        engine::log::Warning("Refusing to open a link: only http, https and mailto links without control characters are opened");
        return false;
    }
    // An empty std::function would throw when called; without one the result is still true.
    if (showLink_) showLink_(std::string(url));
    return true;
}

}  // namespace app::text
