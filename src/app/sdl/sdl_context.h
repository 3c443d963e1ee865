// Starts and stops SDL with its image and font libraries for one run of the front end. Sound is
// opened on its own (OpenAudio), because the game plays on without it.
#pragma once

#include <string>

namespace app::sdl {

class SdlContext {
public:
    /// `video`: the window run; the offscreen run needs no video driver at all.
    explicit SdlContext(bool video);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    bool Ok() const { return ok_; }
    /// What failed to start, when not Ok.
    const std::string& Error() const { return error_; }

private:
    unsigned flags_ = 0;
    bool image_ = false;
    bool fonts_ = false;
    bool ok_ = false;
    std::string error_;
};

}  // namespace app::sdl
