// Feeds the sound-file length readers the input as a WAV header, as an Ogg stream's first and
// last page, and as .wav and .ogg files. A length read is a finite number of seconds, not below 0.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/audio_backend.h"
#include "fuzz_scratch.h"

namespace {

void RequireLength(const std::optional<double>& length, const char* reader) {
    if (!length || (std::isfinite(*length) && *length >= 0)) return;
    std::fprintf(stderr, "%s gave the length %f\n", reader, *length);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto bytes = story_fuzz::AsText(data, size);
    RequireLength(engine::WavLength(bytes, size), "WavLength");
    RequireLength(engine::WavLength(bytes, 0), "WavLength of an empty file");
    RequireLength(engine::WavLength(bytes, ~std::uintmax_t{0}), "WavLength of a huge file");
    RequireLength(engine::OggLength(bytes, bytes), "OggLength");
    RequireLength(engine::OggLength(bytes, bytes.substr(size / 2)), "OggLength of the second half");
    RequireLength(engine::SoundFileLength(story_fuzz::WriteScratchFile("clip.wav", bytes)), "SoundFileLength (.wav)");
    RequireLength(engine::SoundFileLength(story_fuzz::WriteScratchFile("clip.ogg", bytes)), "SoundFileLength (.ogg)");
    return 0;
}
