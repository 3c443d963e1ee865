// The headless voice table, and the readers that find a clip's length in a WAV header or in the
// last page of an Ogg stream.
#include "engine/audio_backend.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/log.h"

namespace engine {
namespace {

constexpr std::size_t kHeadBytes = 64 * 1024;
constexpr std::size_t kTailBytes = 64 * 1024;  // an Ogg page is at most 65307 bytes

// Folds in the highest byte first, so the bytes 44 AC 00 00 give 0xAC44, or 44100. Callers check
// the bounds beforehand, since the indexing here does not; `count` may be at most 8.
std::uint64_t ReadLittle(std::string_view bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

float ClampVolume(float volume) {
    if (std::isnan(volume)) return 0;
    return std::clamp(volume, 0.0f, 1.0f);
}

// Reads `count` bytes of `file` from `offset` (fewer at the end of the file).
std::string ReadRange(std::ifstream& file, std::uintmax_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    // A read that ran into the end of the file leaves the stream failed, and the seek would then
    // fail too. This happens with files shorter than kHeadBytes, whose tail is read after their
    // head.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return bytes;
}

}  // namespace

// Walks the chunks that follow the 12-byte RIFF header until it meets "data", then divides that
// chunk's size by the byte rate "fmt " gave: 352800 bytes at 176400 per second last 2 seconds.
// Unknown chunks are stepped over, and running out of `head` first gives nullopt.
std::optional<double> WavLength(std::string_view head, std::uintmax_t fileSize) {
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return std::nullopt;
    std::uint64_t byteRate = 0;
    std::uint64_t at = 12;
    while (at + 8 <= head.size()) {
        std::string_view id = head.substr(static_cast<std::size_t>(at), 4);
        std::uint64_t size = ReadLittle(head, static_cast<std::size_t>(at) + 4, 4);
        std::uint64_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > head.size()) return std::nullopt;
            std::size_t b = static_cast<std::size_t>(body);
            byteRate = ReadLittle(head, b + 8, 4);
            // A header may leave the byte rate at zero; sample rate times bytes per sample frame
            // gives the same figure, as in 44100 * 4 = 176400.
            if (byteRate == 0) byteRate = ReadLittle(head, b + 4, 4) * ReadLittle(head, b + 12, 2);
            if (byteRate == 0) return std::nullopt;
        } else if (id == "data") {
            if (byteRate == 0) return std::nullopt;  // the format must come first
            // A header written before the recording ended can claim more than the file holds.
            std::uint64_t available = fileSize > body ? fileSize - body : 0;
            return static_cast<double>(std::min(size, available)) / static_cast<double>(byteRate);
        }
        // Chunks are padded to an even length and the padding is not counted in `size`: a body at
        // 20 with 5 bytes puts the next header at 26. The 64-bit sum cannot wrap on a 32-bit size.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// Takes the stream's serial number and sample rate from the first page, then divides the sample
// position of its last usable page by that rate.
std::optional<double> OggLength(std::string_view head, std::string_view tail) {
    if (head.size() < 28 || head.substr(0, 4) != "OggS" || head[4] != 0) return std::nullopt;
    const std::uint64_t serial = ReadLittle(head, 14, 4);
    // Byte 26 counts the entries of the segment table, which follows the 27 fixed bytes, so the
    // first packet begins after both: at 28 when there is one entry.
    const std::size_t packet = 27 + static_cast<unsigned char>(head[26]);

    double rate = 0;
    std::uint64_t preSkip = 0;
    if (head.size() >= packet + 16 && head.substr(packet, 7) == std::string_view("\x01vorbis", 7)) {
        rate = static_cast<double>(ReadLittle(head, packet + 12, 4));
    } else if (head.size() >= packet + 12 && head.substr(packet, 8) == "OpusHead") {
        rate = 48000;  // Opus positions always count 48 kHz samples
        // Opus decoders drop this many samples at the start, so they count in the positions but
        // not in the playing time.
        preSkip = ReadLittle(head, packet + 10, 2);
    }
    if (rate <= 0) return std::nullopt;

    // The last page of the stream that ends a packet holds the position of the last sample.
    for (std::size_t at = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; at-- > 0;) {
        if (tail.substr(at, 4) != "OggS" || tail[at + 4] != 0) continue;
        // A file can interleave several logical streams; pages of the others carry positions that
        // mean nothing at this rate.
        if (ReadLittle(tail, at + 14, 4) != serial) continue;
        std::uint64_t granule = ReadLittle(tail, at + 6, 8);
        // All ones marks a page on which no packet ends, so it has no position to offer.
        if (granule == ~std::uint64_t{0}) continue;
        // Guards the unsigned subtraction below from wrapping to a huge length. With a pre-skip of
        // 312, position 96312 gives 96000 / 48000 = 2 seconds.
        if (granule < preSkip) return 0.0;
        return static_cast<double>(granule - preSkip) / rate;
    }
    return std::nullopt;
}

std::optional<double> SoundFileLength(const std::filesystem::path& file) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
        log::Warning(fmt::format("Cannot read sound file {}: {}", file.string(),
                                 error ? error.message() : std::strerror(errno)));
        return std::nullopt;
    }
    std::string head = ReadRange(in, 0, kHeadBytes);
    std::string extension = file.extension().string();
    std::optional<double> length;
    if (extension == ".wav") {
        length = WavLength(head, size);
    } else if (extension == ".ogg") {
        // A file no longer than kTailBytes is read whole, so head and tail may overlap.
        std::uintmax_t tailStart = size > kTailBytes ? size - kTailBytes : 0;
        length = OggLength(head, ReadRange(in, tailStart, kTailBytes));
    }
    if (!length) log::Warning(fmt::format("Cannot read the length of sound file {}", file.string()));
    return length;
}

HeadlessAudio::HeadlessAudio(const std::filesystem::path& folder) {
    LoadFolder(folder);
}

int HeadlessAudio::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // Gathering the names first settles a .wav and .ogg pair whatever order the directory lists
    // them in, and measures just the winner.
    std::map<std::string, std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& file = it->path();
        std::string extension = file.extension().string();
        if (!it->is_regular_file(error) || (extension != ".wav" && extension != ".ogg")) continue;
        auto [entry, added] = found.emplace(file.stem().string(), file);
        if (!added && extension == ".wav") entry->second = file;
    }
    if (error) {
        log::Warning(fmt::format("Cannot list sound folder {}: {}", folder.string(), error.message()));
    }
    for (const auto& [name, file] : found) {
        AddClip(name, SoundFileLength(file).value_or(kDefaultClipLength));
    }
    return static_cast<int>(found.size());
}

void HeadlessAudio::AddClip(std::string name, double seconds) {
    // Adding a name again replaces its length, while voices already started keep the length they
    // copied in Play.
    clips_[std::move(name)] = std::isfinite(seconds) ? std::max(seconds, 0.0) : kDefaultClipLength;
}

int HeadlessAudio::Play(std::string_view clip, bool loop, float volume, double startAt) {
    const double start = startAt > 0 ? startAt : 0;  // NaN too
    // Recorded before the lookup and with the volume unclamped, so tests can see requests that
    // played nothing.
    plays_.push_back(PlayCall{std::string(clip), loop, volume, start});
    auto known = clips_.find(clip);
    if (known == clips_.end()) {
        log::Warning(fmt::format("Audio clip \"{}\" is unknown; nothing plays", clip));
        return -1;
    }
    const double length = known->second;
    int voice = nextVoice_++;
    // The caller still gets a fresh id, though no voice is stored under it; later calls with that
    // id find nothing and do nothing. A clip of length 0 ends here too unless it loops.
    if (!loop && start >= length) return voice;  // begun past its end: over at once
    Voice playing{std::string(clip), loop, ClampVolume(volume), length};
    // A loop started at 7.5 seconds in a 3-second clip stands at 1.5. An infinite start or a zero
    // length would make fmod return NaN, hence the fallback to 0.
    playing.position = loop ? (length > 0 && std::isfinite(start) ? std::fmod(start, length) : 0) : start;
    voices_.emplace(voice, std::move(playing));
    return voice;
}

void HeadlessAudio::Pause(int voice) {
    auto found = voices_.find(voice);
    if (found != voices_.end()) found->second.paused = true;
}

void HeadlessAudio::Resume(int voice) {
    auto found = voices_.find(voice);
    if (found != voices_.end()) found->second.paused = false;
}

bool HeadlessAudio::IsPaused(int voice) const {
    auto found = voices_.find(voice);
    return found != voices_.end() && found->second.paused;
}

void HeadlessAudio::Stop(int voice) {
    voices_.erase(voice);
}

void HeadlessAudio::SetVolume(int voice, float volume) {
    auto found = voices_.find(voice);
    if (found != voices_.end()) found->second.volume = ClampVolume(volume);
}

double HeadlessAudio::ClipLength(std::string_view clip) const {
    auto known = clips_.find(clip);
    return known == clips_.end() ? 0.0 : known->second;
}

void HeadlessAudio::Advance(double seconds) {
    if (!(seconds >= 0)) return;  // negative and NaN steps are ignored
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        if (voice.paused) {
            ++it;
            continue;
        }
        voice.position += seconds;
        if (voice.loop) {
            // The remainder covers steps longer than the clip: 2.5 plus 7 seconds in a 3-second
            // loop leaves 0.5. A looping clip of length 0 stays at 0 and never ends.
            voice.position = voice.length > 0 ? std::fmod(voice.position, voice.length) : 0;
        } else if (voice.position >= voice.length) {
            // Erasing yields the next iterator, so this path must skip the increment below.
            it = voices_.erase(it);
            continue;
        }
        ++it;
    }
}

float HeadlessAudio::Volume(int voice) const {
    auto found = voices_.find(voice);
    return found == voices_.end() ? 0.0f : found->second.volume;
}

double HeadlessAudio::Position(int voice) const {
    auto found = voices_.find(voice);
    return found == voices_.end() ? 0.0 : found->second.position;
}

}  // namespace engine
