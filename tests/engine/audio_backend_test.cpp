/*
 * Checks how sound lengths are read from WAV and Ogg bytes, and how the headless backend runs
 * voices on a clock that moves only when Advance is called. The helpers build small files in
 * memory from little-endian fields, chunks and pages, so a test can bend one field and leave the
 * rest well formed. The length tests hand those bytes straight to the parsers. The playback tests
 * register clips with given lengths, and the last test writes generated files to a temporary
 * folder from which the backend learns names and lengths itself.
 */
#include "engine/audio_backend.h"

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes the low byte first whatever the host's byte order: 300 in two bytes becomes 0x2c 0x01.
// Bits above the requested count are dropped, and the count must not exceed 8, the width of the
// value.
void PutLittle(std::string& bytes, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The claimed size is separate from the body so that a header can lie about it. RIFF chunks start
// on even offsets, so an odd body gets a padding byte that the size does not count: "odd" claims 3
// bytes and takes up 4.
void PutChunk(std::string& bytes, std::string_view id, std::string_view body, std::uint32_t claimedSize) {
    bytes += id;
    PutLittle(bytes, claimedSize, 4);
    bytes += body;
    if (body.size() % 2 == 1) bytes += '\0';
}

struct WavShape {
    std::uint32_t rate;
    std::uint16_t channels;
    std::uint16_t bits;
    std::uint32_t frames;
    std::string extraChunk = "";    // a chunk body put between "fmt " and "data" when not empty
    // Wider than the 32-bit field it fills, so -1 can mean the true size while 0xffffffff remains
    // a size that can be claimed.
    std::int64_t claimedData = -1;  // the data size the header claims, when it lies
};

std::string MakeWav(const WavShape& shape) {
    std::string fmt;
    // Bytes per frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4. The byte rate below
    // is this times the sample rate, and dividing the data size by it gives seconds.
    std::uint32_t blockAlign = shape.channels * shape.bits / 8u;
    PutLittle(fmt, 1, 2);
    PutLittle(fmt, shape.channels, 2);
    PutLittle(fmt, shape.rate, 4);
    PutLittle(fmt, shape.rate * blockAlign, 4);
    PutLittle(fmt, blockAlign, 2);
    PutLittle(fmt, shape.bits, 2);
    std::string body = "WAVE";
    // The six fields above add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    PutChunk(body, "fmt ", fmt, 16);
    if (!shape.extraChunk.empty()) {
        PutChunk(body, "LIST", shape.extraChunk, static_cast<std::uint32_t>(shape.extraChunk.size()));
    }
    std::string samples(std::size_t{shape.frames} * blockAlign, '\x10');
    PutChunk(body, "data", samples,
             shape.claimedData >= 0 ? static_cast<std::uint32_t>(shape.claimedData)
                                    : static_cast<std::uint32_t>(samples.size()));
    std::string file = "RIFF";
    // The RIFF size covers all that follows it, including "WAVE", so the body has to be complete
    // before this is written.
    PutLittle(file, body.size(), 4);
    return file + body;
}

// One Ogg page holding one whole packet (the checksum is not checked by the reader).
std::string OggPage(std::uint32_t serial, std::uint64_t granule, std::string_view packet) {
    std::string page = "OggS";
    page += '\0';
    page += '\0';
    PutLittle(page, granule, 8);
    PutLittle(page, serial, 4);
    PutLittle(page, 0, 4);
    PutLittle(page, 0, 4);
    // Ogg gives a packet's length as bytes of 255 closed by one smaller value. 3000 bytes take
    // 3000 / 255 + 1 = 12 entries, eleven of 255 and one of 195. An exact multiple of 255 closes
    // with 0. The count is itself one byte, so a packet here can have at most 65024 bytes.
    std::size_t segments = packet.size() / 255 + 1;
    page += static_cast<char>(segments);
    for (std::size_t i = 0; i + 1 < segments; ++i) page += '\xff';
    page += static_cast<char>(packet.size() % 255);
    return page + std::string(packet);
}

// Only the rate matters to these tests. It follows the 7-byte marker, a 4-byte version and the
// channel count; the fields after it are left zero.
std::string VorbisHead(std::uint32_t rate) {
    std::string packet("\x01vorbis", 7);
    PutLittle(packet, 0, 4);
    packet += '\x02';
    PutLittle(packet, rate, 4);
    packet += std::string(15, '\0');
    return packet;
}

// Opus granules count at 48 kHz and include the pre-skip, the samples a decoder drops at the
// start, so a reader must subtract it to get the playing time.
std::string OpusHead(std::uint16_t preSkip) {
    std::string packet = "OpusHead";
    packet += '\x01';
    packet += '\x02';
    PutLittle(packet, preSkip, 2);
    PutLittle(packet, 48000, 4);
    packet += std::string(3, '\0');
    return packet;
}

TEST(WavLength, ComesFromTheDataChunkAndTheByteRate) {
    struct Case {
        const char* name;
        WavShape shape;
        double seconds;
    };
    // The third column follows from data bytes over byte rate: 11025 * 2 / 44100 = 0.5. Where the
    // header claims too much, the bytes really present decide: 300 * 2 / 2000 = 0.3. The "odd"
    // chunk lands the reader on "data" only if it skips the padding byte.
    const Case cases[] = {
        {"mono_16", {22050, 1, 16, 11025, "", -1}, 0.5},
        {"stereo_with_odd_list_chunk", {44100, 2, 16, 44100, "odd", -1}, 1.0},
        {"8_bit", {8000, 1, 8, 2000, "", -1}, 0.25},
        {"header_claims_more_than_the_file", {1000, 1, 16, 300, "", 0x7fffffff}, 0.3},
        {"streamed_unknown_size", {1000, 1, 16, 500, "", 0xffffffff}, 0.5},
        {"no_samples", {44100, 1, 16, 0, "", -1}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string wav = MakeWav(c.shape);
        std::optional<double> length = WavLength(wav, wav.size());
        // Tests that a length was found, not that it is above zero, so the file without samples
        // passes with 0.0.
        ASSERT_TRUE(length);
        EXPECT_DOUBLE_EQ(*length, c.seconds);
    }
}

TEST(WavLength, RefusesWhatIsNotAWaveHeader) {
    std::string wav = MakeWav({22050, 1, 16, 100, "", -1});
    std::string noFormat = wav;
    noFormat.replace(12, 4, "junk");  // the format chunk is skipped as unknown: data has no rate
    // Besides the empty and wrongly marked inputs, the cut at 30 bytes falls inside the format
    // chunk, whose body runs from byte 20 to 36.
    for (const std::string& bad : {std::string(), std::string("RIFF"), std::string("OggS") + wav.substr(4),
                                   wav.substr(0, 30), noFormat}) {
        EXPECT_EQ(WavLength(bad, bad.size()), std::nullopt);
    }
}

TEST(OggLength, ComesFromTheLastGranuleOfTheStream) {
    const std::string vorbis = OggPage(7, 0, VorbisHead(44100));
    const std::string audio(3000, 'a');
    // The last page of stream 7 ends at sample 88200; a page of another stream after it and a
    // closing page with no finished packet (granule -1) do not count.
    std::string tail = OggPage(7, 44100, audio) + OggPage(7, 88200, audio) + OggPage(9, 999999, audio) +
                       OggPage(7, ~std::uint64_t{0}, audio);
    // 88200 / 44100 = 2.0. Taking the other stream's granule instead would give more than 22
    // seconds.
    EXPECT_EQ(OggLength(vorbis, tail), 2.0);

    const std::string opus = OggPage(3, 0, OpusHead(312));
    // The pre-skip comes off first: (48312 - 312) / 48000 = 1.0.
    EXPECT_EQ(OggLength(opus, OggPage(3, 48000 + 312, audio)), 1.0);

    EXPECT_EQ(OggLength(vorbis, audio), std::nullopt);  // no page in the tail
    EXPECT_EQ(OggLength(OggPage(7, 0, "not a codec header"), tail), std::nullopt);
    EXPECT_EQ(OggLength("", tail), std::nullopt);
}

TEST(HeadlessAudio, NonLoopingVoiceEndsWhenItsLengthHasPassed) {
    HeadlessAudio audio;
    audio.AddClip("chime", 0.5);
    int chime = audio.Play("chime", false, 0.8f);
    // The same clip may sound twice at once, each time under its own voice number.
    int music = audio.Play("chime", true, 2.0f);
    ASSERT_GE(chime, 0);
    EXPECT_NE(chime, music);
    EXPECT_EQ(audio.Volume(music), 1.0f);  // clamped

    audio.Advance(0.3);
    EXPECT_TRUE(audio.IsPlaying(chime));
    EXPECT_DOUBLE_EQ(audio.Position(chime), 0.3);
    // The total is now exactly the clip's length, and reaching it already ends the voice.
    audio.Advance(0.2);
    EXPECT_FALSE(audio.IsPlaying(chime));
    audio.Advance(-5);  // ignored

    audio.Advance(10.1);
    EXPECT_TRUE(audio.IsPlaying(music));
    // The looping voice has run 0.5 + 10.1 = 10.6 s, which is 21 passes of 0.5 s and 0.1 s into
    // the next.
    EXPECT_NEAR(audio.Position(music), 0.1, 1e-9);
    audio.SetVolume(music, 0.25f);
    EXPECT_EQ(audio.Volume(music), 0.25f);
    audio.Stop(music);
    // Stopping a stopped voice or an unknown number does nothing, so callers need not check first.
    audio.Stop(music);
    audio.Stop(12345);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_EQ(audio.PlayingCount(), 0u);
}

struct StartCase {
    const char* name;
    bool loop;
    double startAt;
    bool playing;     // right after Play
    double position;  // right after Play
};
const StartCase kStartCases[] = {
    {"inside_the_clip", false, 0.2, true, 0.2},
    {"negative_is_the_beginning", false, -3, true, 0},
    {"nan_is_the_beginning", false, std::nan(""), true, 0},
    {"at_the_end_is_over", false, 0.5, false, 0},
    {"looping_wraps_round", true, 1.25, true, 0.25},
    {"looping_at_infinity_is_the_beginning", true, INFINITY, true, 0},
};
class HeadlessAudioStart : public testing::TestWithParam<StartCase> {};
TEST_P(HeadlessAudioStart, BeginsWhereItIsAsked) {
    const StartCase& c = GetParam();
    HeadlessAudio audio;
    audio.AddClip("chime", 0.5);
    const int voice = audio.Play("chime", c.loop, 1, c.startAt);
    EXPECT_GE(voice, 0);  // a known clip always gets a voice, even one that is over
    EXPECT_EQ(audio.IsPlaying(voice), c.playing);
    EXPECT_NEAR(audio.Position(voice), c.position, 1e-9);
    // The record keeps the requested start with NaN and negatives turned into 0, but without
    // wrapping: 1.25 stays 1.25 here while the position is 1.25 - 2 * 0.5 = 0.25. NaN needs its
    // own check because it compares false with 0.
    EXPECT_EQ(audio.Plays().back().startAt, std::isnan(c.startAt) || c.startAt < 0 ? 0 : c.startAt);
}
// The row names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HeadlessAudioStart, testing::ValuesIn(kStartCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(HeadlessAudio, APausedVoiceHoldsItsPlaceUntilResumed) {
    HeadlessAudio audio;
    audio.AddClip("chime", 0.5);
    const int voice = audio.Play("chime", false, 1, 0.1);
    audio.Advance(0.2);
    audio.Pause(voice);
    // Pausing a paused voice, like resuming a running one below, changes nothing.
    audio.Pause(voice);
    audio.Advance(5);
    EXPECT_TRUE(audio.IsPlaying(voice));  // held, not ended
    EXPECT_TRUE(audio.IsPaused(voice));
    // 0.1 from the start offset plus 0.2 played; the five seconds spent paused do not count.
    EXPECT_NEAR(audio.Position(voice), 0.3, 1e-9);
    audio.Resume(voice);
    audio.Resume(voice);
    audio.Advance(0.1);
    EXPECT_NEAR(audio.Position(voice), 0.4, 1e-9);
    audio.Advance(0.1);
    EXPECT_FALSE(audio.IsPlaying(voice));
    audio.Pause(voice);  // ended or unknown voices: nothing
    audio.Resume(12345);
    EXPECT_EQ(audio.PlayingCount(), 0u);
}

TEST(HeadlessAudio, UnknownClipsGiveNoVoiceButEveryPlayIsRecorded) {
    log::Capture capture;
    // Turns the echo off around the play that is expected to warn; the capture still receives the
    // message.
    log::SetEcho(false);
    HeadlessAudio audio;
    audio.AddClip("click", 0.1);
    EXPECT_EQ(audio.Play("missing", false, 1), -1);
    EXPECT_GE(audio.Play("click", true, 0.5f), 0);
    log::SetEcho(true);
    EXPECT_EQ(audio.ClipLength("missing"), 0.0);
    EXPECT_EQ(audio.ClipLength("click"), 0.1);
    EXPECT_TRUE(capture.Has(log::Level::Warning, "\"missing\""));
    // The refused play is recorded as well, and the order of the calls is kept.
    ASSERT_EQ(audio.Plays().size(), 2u);
    EXPECT_EQ(audio.Plays()[0].clip, "missing");
    EXPECT_EQ(audio.Plays()[1].clip, "click");
    EXPECT_TRUE(audio.Plays()[1].loop);
    EXPECT_EQ(audio.Plays()[1].volume, 0.5f);
}

TEST(HeadlessAudio, LearnsClipsAndLengthsFromASoundFolder) {
    std::string pattern = (fs::path(testing::TempDir()) / "audio-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X characters, so the pattern is only usable
    // as a path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    ASSERT_TRUE(WriteText(folder / "chime.wav", MakeWav({44100, 1, 16, 11025, "", -1})));
    // Lasts 441000 / 44100 = 10 s against 0.25 s for the .wav of the same name, so the length
    // shows which file was used.
    ASSERT_TRUE(WriteText(folder / "chime.ogg", OggPage(1, 0, VorbisHead(44100)) + OggPage(1, 441000, "x")));
    // The filler puts 100000 bytes between the header page and the last page, so the length has to
    // come from the end of the file.
    ASSERT_TRUE(WriteText(folder / "theme.ogg", OggPage(1, 0, VorbisHead(22050)) + std::string(100000, 'm') +
                                                    OggPage(1, 22050 * 95, "x")));
    ASSERT_TRUE(WriteText(folder / "broken.ogg", "not a sound"));
    ASSERT_TRUE(WriteText(folder / "notes.txt", "ignored"));
    // A folder with a sound's extension: the name alone must not make it a clip.
    ASSERT_TRUE(CreateFolder(folder / "nested.wav"));

    log::SetEcho(false);
    HeadlessAudio audio(folder);
    log::SetEcho(true);
    EXPECT_DOUBLE_EQ(audio.ClipLength("chime"), 0.25);  // the .wav wins over the .ogg
    EXPECT_DOUBLE_EQ(audio.ClipLength("theme"), 95.0);
    // A sound file that cannot be read still becomes a clip, with the default length.
    EXPECT_EQ(audio.ClipLength("broken"), HeadlessAudio::kDefaultClipLength);
    EXPECT_FALSE(audio.HasClip("notes"));
    EXPECT_FALSE(audio.HasClip("nested"));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
