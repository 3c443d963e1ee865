/*
 * Brings up SDL, then PNG decoding, then fonts, stopping at the first failure with its message
 * kept; the destructor takes down only what came up, in reverse order.
 */
#include "app/sdl/sdl_context.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

namespace app::sdl {

SdlContext::SdlContext(bool video) : flags_(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) {
    // Judge by return codes only: a successful start can leave an old message in SDL_GetError.
    if (SDL_Init(flags_) != 0) {
        error_ = fmt::format("SDL does not start: {}", SDL_GetError());
        flags_ = 0;
        return;
    }
    image_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!image_) {
        error_ = fmt::format("SDL_image cannot read PNG: {}", IMG_GetError());
        return;
    }
    fonts_ = TTF_Init() == 0;
    if (!fonts_) {
        error_ = fmt::format("SDL_ttf does not start: {}", TTF_GetError());
        return;
    }
    ok_ = true;
}

SdlContext::~SdlContext() {
    if (fonts_) TTF_Quit();
    if (image_) IMG_Quit();
    if (flags_) SDL_QuitSubSystem(flags_);
    // A subsystem started elsewhere, such as audio, may still be running, and SDL_Quit would shut
    // it down too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace app::sdl
