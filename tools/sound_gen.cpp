// The game's interface sounds and music loops, synthesised from nothing: sine, triangle and
// noise voices with envelopes, written as 16-bit mono WAV files. scripts/gen-sounds builds this
// program, runs it and encodes the result into content/audio. Deterministic: same files each run.
//   sound_gen OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Attack, then an exponential-ish decay to silence by the note's end.
double Envelope(double t, double length, double attack, double release) {
    if (t < 0 || t >= length) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double r = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
    return a * r;
}

struct Noise {
    std::uint32_t state = 0x2545F491u;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }
};

enum class Wave { Sine, Triangle, Soft };

double Osc(Wave wave, double phase) {
    double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(2 * kPi * p);
    case Wave::Triangle: return 1.0 - 4.0 * std::abs(p - 0.5);
    case Wave::Soft: return 0.8 * std::sin(2 * kPi * p) + 0.2 * std::sin(4 * kPi * p);
    }
    return 0;
}

// Adds a tone whose frequency glides from `hz0` to `hz1` over its length.
void Tone(Samples& out, double start, double length, double hz0, double hz1, double gain, Wave wave = Wave::Sine,
          double attack = 0.005, double release = 0.05) {
    std::size_t first = static_cast<std::size_t>(start * kRate);
    std::size_t count = static_cast<std::size_t>(length * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double hz = hz0 + (hz1 - hz0) * (t / length);
        phase += hz / kRate;
        out[first + i] += gain * Envelope(t, length, attack, release) * Osc(wave, phase);
    }
}

// Adds low-passed noise (a one-pole filter whose cutoff glides), for swishes and paper.
void Swish(Samples& out, double start, double length, double cut0, double cut1, double gain, std::uint32_t seed) {
    Noise noise{seed};
    std::size_t first = static_cast<std::size_t>(start * kRate);
    std::size_t count = static_cast<std::size_t>(length * kRate);
    double low = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double cut = cut0 + (cut1 - cut0) * (t / length);
        double k = 1.0 - std::exp(-2 * kPi * cut / kRate);
        low += k * (noise.Next() - low);
        double shape = std::sin(kPi * t / length);
        out[first + i] += gain * shape * shape * low;
    }
}

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// Scales the peak to `peak` (never up from silence).
void Normalise(Samples& s, double peak) {
    double max = 0;
    for (double v : s) max = std::max(max, std::abs(v));
    if (max <= 0) return;
    for (double& v : s) v *= peak / max;
}

bool WriteWav(const std::filesystem::path& file, const Samples& samples) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](std::uint16_t v) { out.put(static_cast<char>(v & 0xff)); out.put(static_cast<char>(v >> 8)); };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4); u32(36 + dataBytes); out.write("WAVE", 4);
    out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
    out.write("data", 4); u32(dataBytes);
    for (double v : samples) {
        double c = std::clamp(v, -1.0, 1.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767))));
    }
    return static_cast<bool>(out);
}

// ---- interface sounds ----

Samples Click() {
    Samples s = Silence(0.06);
    Tone(s, 0, 0.05, 1800, 900, 0.8, Wave::Sine, 0.001, 0.04);
    Swish(s, 0, 0.02, 6000, 2000, 0.3, 11);
    return s;
}
Samples Toggle() {
    Samples s = Silence(0.12);
    Tone(s, 0, 0.04, 1200, 1100, 0.7, Wave::Triangle, 0.001, 0.03);
    Tone(s, 0.05, 0.05, 1600, 1500, 0.6, Wave::Triangle, 0.001, 0.04);
    return s;
}
Samples PanelIn() {
    Samples s = Silence(0.3);
    Swish(s, 0, 0.28, 400, 3500, 0.9, 21);
    Tone(s, 0.12, 0.16, 520, 780, 0.25, Wave::Sine, 0.02, 0.1);
    return s;
}
Samples PanelOut() {
    Samples s = Silence(0.3);
    Swish(s, 0, 0.28, 3500, 400, 0.9, 22);
    Tone(s, 0.02, 0.16, 780, 520, 0.25, Wave::Sine, 0.02, 0.1);
    return s;
}
Samples GemCollect() {  // a bright rising sparkle
    Samples s = Silence(0.45);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) Tone(s, i * 0.07, 0.22, NoteHz(notes[i]), NoteHz(notes[i]), 0.45, Wave::Sine, 0.002, 0.18);
    return s;
}
Samples GemDeduct() {  // the same sparkle falling
    Samples s = Silence(0.4);
    const int notes[] = {91, 88, 84};
    for (int i = 0; i < 3; ++i) Tone(s, i * 0.08, 0.2, NoteHz(notes[i]), NoteHz(notes[i]) * 0.98, 0.45, Wave::Sine, 0.002, 0.16);
    return s;
}
Samples KeyCollect() {  // a metallic two-note jingle
    Samples s = Silence(0.4);
    for (int i = 0; i < 2; ++i) {
        double hz = NoteHz(i == 0 ? 79 : 86);
        Tone(s, i * 0.1, 0.28, hz, hz, 0.4, Wave::Triangle, 0.001, 0.25);
        Tone(s, i * 0.1, 0.2, hz * 2.76, hz * 2.76, 0.12, Wave::Sine, 0.001, 0.18);
    }
    return s;
}
Samples KeyDeduct() {  // a low turn of a lock
    Samples s = Silence(0.3);
    Tone(s, 0, 0.08, 300, 220, 0.6, Wave::Triangle, 0.001, 0.06);
    Swish(s, 0.02, 0.06, 3000, 1500, 0.3, 31);
    Tone(s, 0.12, 0.14, 220, 180, 0.5, Wave::Triangle, 0.001, 0.1);
    return s;
}
Samples Trailing(int base) {  // a soft counting tick for a balance that runs up
    Samples s = Silence(0.1);
    Tone(s, 0, 0.08, NoteHz(base), NoteHz(base), 0.5, Wave::Sine, 0.001, 0.07);
    return s;
}
Samples ToastIn() {
    Samples s = Silence(0.3);
    Tone(s, 0, 0.12, NoteHz(81), NoteHz(81), 0.4, Wave::Soft, 0.005, 0.1);
    Tone(s, 0.09, 0.2, NoteHz(88), NoteHz(88), 0.4, Wave::Soft, 0.005, 0.18);
    return s;
}
Samples ToastOut() {
    Samples s = Silence(0.3);
    Tone(s, 0, 0.12, NoteHz(88), NoteHz(88), 0.35, Wave::Soft, 0.005, 0.1);
    Tone(s, 0.09, 0.2, NoteHz(81), NoteHz(81), 0.35, Wave::Soft, 0.005, 0.18);
    return s;
}

// ---- story sounds ----

Samples Paper() {
    Samples s = Silence(0.5);
    Swish(s, 0, 0.18, 2500, 5000, 0.8, 41);
    Swish(s, 0.2, 0.25, 4000, 1800, 0.6, 42);
    return s;
}
Samples Bell() {
    Samples s = Silence(1.6);
    const double hz = NoteHz(76);
    const double partials[][2] = {{1.0, 0.5}, {2.0, 0.25}, {2.76, 0.15}, {5.4, 0.06}};
    for (const auto& p : partials) Tone(s, 0, 1.6, hz * p[0], hz * p[0], p[1], Wave::Sine, 0.002, 1.5);
    return s;
}

// ---- music loops: a pad of chords and a plucked line over them, ending where they begin ----

struct Loop {
    double beat;                      // seconds per beat
    std::vector<std::vector<int>> chords;  // one chord per bar of 4 beats
    std::vector<int> line;            // one note per half beat, 0 for a rest
    Wave padWave;
    double padGain, lineGain;
    int bassOffset;                   // semitones below the chord's root for the bass
};

Samples Music(const Loop& loop) {
    const double bar = 4 * loop.beat;
    Samples s = Silence(bar * static_cast<double>(loop.chords.size()));
    for (std::size_t c = 0; c < loop.chords.size(); ++c) {
        const double at = static_cast<double>(c) * bar;
        for (int note : loop.chords[c])
            Tone(s, at, bar, NoteHz(note), NoteHz(note), loop.padGain, loop.padWave, bar * 0.25, bar * 0.3);
        const double bass = NoteHz(loop.chords[c].front() - loop.bassOffset);
        Tone(s, at, bar * 0.5, bass, bass, loop.padGain * 1.4, Wave::Sine, 0.01, bar * 0.2);
        Tone(s, at + bar * 0.5, bar * 0.5, bass, bass, loop.padGain * 1.2, Wave::Sine, 0.01, bar * 0.2);
    }
    const double step = loop.beat / 2;
    for (std::size_t i = 0; i < loop.line.size(); ++i) {
        if (loop.line[i] == 0) continue;
        const double hz = NoteHz(loop.line[i]);
        Tone(s, static_cast<double>(i) * step, step * 1.8, hz, hz, loop.lineGain, Wave::Triangle, 0.004, step * 1.5);
    }
    return s;
}

Samples HarbourCalm() {  // slow, open, major: C - Am - F - G
    Loop loop{0.6, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, {}, Wave::Sine, 0.10, 0.16, 12};
    loop.line = {72, 0, 76, 0, 79, 0, 76, 0, 72, 0, 76, 0, 81, 0, 79, 0,
                 77, 0, 81, 0, 84, 0, 81, 0, 79, 0, 74, 0, 71, 0, 74, 0};
    return Music(loop);
}
Samples Tense() {  // quicker, minor, a repeated low pulse: Am - Am - F - E
    Loop loop{0.45, {{57, 60, 64}, {57, 60, 64}, {53, 57, 60}, {52, 56, 59}}, {}, Wave::Triangle, 0.07, 0.14, 12};
    loop.line = {69, 69, 0, 72, 69, 69, 0, 71, 69, 69, 0, 72, 76, 0, 75, 0,
                 65, 65, 0, 69, 65, 65, 0, 72, 64, 64, 0, 68, 71, 0, 68, 0};
    return Music(loop);
}
Samples Warm() {  // gentle, major seventh colours: F - Em - Dm - C
    Loop loop{0.55, {{53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}, {48, 52, 55, 59}}, {}, Wave::Soft, 0.07, 0.14, 12};
    loop.line = {72, 0, 0, 69, 72, 0, 76, 0, 74, 0, 0, 71, 67, 0, 71, 0,
                 69, 0, 0, 65, 69, 0, 72, 0, 71, 0, 67, 0, 64, 0, 0, 0};
    return Music(loop);
}

// A plucked line that walks each bar's chord by `pattern` (eight half beats a bar): k is the chord's
// k-th note (past its last, the first an octave up and so on), -1 a rest. `lift` raises the line.
std::vector<int> Arpeggio(const std::vector<std::vector<int>>& chords, const std::vector<int>& pattern, int lift) {
    std::vector<int> line;
    for (const auto& chord : chords) {
        for (int k : pattern) {
            if (k < 0) {
                line.push_back(0);
                continue;
            }
            const auto n = static_cast<int>(chord.size());
            line.push_back(chord[static_cast<std::size_t>(k % n)] + 12 * (k / n) + lift);
        }
    }
    return line;
}

Samples Chapter(double beat, std::vector<std::vector<int>> chords, std::vector<int> pattern, int lift, Wave pad,
                double padGain, double lineGain) {
    Loop loop{beat, std::move(chords), {}, pad, padGain, lineGain, 12};
    loop.line = Arpeggio(loop.chords, pattern, lift);
    return Music(loop);
}

// Each chapter's own moods. Chapter 1: the bakery's morning (D - Bm - G - A) and the letter (Em - C - Am - B).
Samples BakeryMorning() {
    return Chapter(0.55, {{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}}, {0, -1, 1, 2, 3, -1, 2, 1}, 12,
                   Wave::Sine, 0.09, 0.15);
}
Samples LetterMystery() {
    return Chapter(0.7, {{52, 55, 59}, {48, 52, 55}, {45, 48, 52}, {47, 51, 54}}, {0, -1, -1, 2, -1, 1, -1, -1}, 12,
                   Wave::Soft, 0.08, 0.13);
}
// Chapter 2: the station at night (F#m - D - E - C#) and the last train home (Bb - Gm - Eb - F).
Samples StationNight() {
    return Chapter(0.42, {{54, 57, 61}, {50, 54, 57}, {52, 56, 59}, {49, 53, 56}}, {0, 0, -1, 1, 0, 0, -1, 2}, 12,
                   Wave::Triangle, 0.07, 0.13);
}
Samples LastTrain() {
    return Chapter(0.6, {{58, 62, 65}, {55, 58, 62}, {51, 55, 58}, {53, 57, 60}}, {0, -1, 1, -1, 2, -1, 3, -1}, 12,
                   Wave::Soft, 0.07, 0.14);
}
// Chapter 3: the climb up the lighthouse (Am - G - F - E) and the lamp room (E - C#m - A - B).
Samples LighthouseClimb() {
    return Chapter(0.5, {{57, 60, 64}, {55, 59, 62}, {53, 57, 60}, {52, 56, 59}}, {0, 1, 2, 1, 0, -1, 2, -1}, 12,
                   Wave::Triangle, 0.07, 0.12);
}
Samples LampRoom() {
    return Chapter(0.6, {{52, 56, 59, 63}, {49, 52, 56, 59}, {45, 49, 52, 56}, {47, 51, 54, 57}},
                   {0, -1, 2, -1, 3, 2, -1, 1}, 24, Wave::Soft, 0.07, 0.12);
}
// Chapter 4: the town hall (G - D - Em - C) and the storm warning (Dm - Bb - C - A).
Samples TownHall() {
    return Chapter(0.5, {{55, 59, 62}, {50, 54, 57}, {52, 55, 59}, {48, 52, 55}}, {0, -1, 2, -1, 1, -1, 2, 3}, 12,
                   Wave::Sine, 0.09, 0.15);
}
Samples StormWarning() {
    return Chapter(0.4, {{50, 53, 57}, {46, 50, 53}, {48, 52, 55}, {45, 49, 52}}, {0, 0, 1, 0, 2, 0, 1, 0}, 12,
                   Wave::Triangle, 0.07, 0.12);
}
// Chapter 5: the storm itself (Cm - Ab - Bb - G) and the festival after it (A - E - F#m - D).
Samples Storm() {
    return Chapter(0.36, {{48, 51, 55}, {44, 48, 51}, {46, 50, 53}, {43, 47, 50}}, {0, 1, 0, 2, 0, 1, 3, 2}, 12,
                   Wave::Triangle, 0.08, 0.11);
}
Samples Festival() {
    return Chapter(0.42, {{57, 61, 64}, {52, 56, 59}, {54, 57, 61}, {50, 54, 57}}, {0, 2, 1, 3, 2, 4, 3, -1}, 12,
                   Wave::Sine, 0.08, 0.15);
}
// Chapter 6: what comes to light (Bm - G - D - F#) and coming home (C - G - Am - F).
Samples Reveal() {
    return Chapter(0.65, {{59, 62, 66}, {55, 59, 62}, {50, 54, 57}, {54, 58, 61}}, {0, -1, 1, -1, 2, -1, -1, -1}, 12,
                   Wave::Soft, 0.08, 0.14);
}
Samples Homecoming() {
    return Chapter(0.55, {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}, {0, 1, 2, 3, 2, 1, 4, -1}, 12,
                   Wave::Sine, 0.09, 0.15);
}

struct Sound {
    const char* name;
    std::function<Samples()> make;
    double peak;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_gen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const Sound sounds[] = {
        {"ui_click", Click, 0.7},          {"ui_toggle", Toggle, 0.7},
        {"ui_panel_in", PanelIn, 0.6},     {"ui_panel_out", PanelOut, 0.6},
        {"ui_gem_collect", GemCollect, 0.7}, {"ui_gem_deduct", GemDeduct, 0.7},
        {"ui_key_collect", KeyCollect, 0.7}, {"ui_key_deduct", KeyDeduct, 0.7},
        {"ui_gem_trailing", [] { return Trailing(96); }, 0.5},
        {"ui_key_trailing", [] { return Trailing(91); }, 0.5},
        {"ui_toast_in", ToastIn, 0.6},     {"ui_toast_out", ToastOut, 0.6},
        {"sfx_paper", Paper, 0.6},         {"sfx_bell", Bell, 0.7},
        {"music_harbour_calm", HarbourCalm, 0.5}, {"music_tense", Tense, 0.5},
        {"music_warm", Warm, 0.5},
        {"music_bakery_morning", BakeryMorning, 0.5}, {"music_letter_mystery", LetterMystery, 0.5},
        {"music_station_night", StationNight, 0.5}, {"music_last_train", LastTrain, 0.5},
        {"music_lighthouse_climb", LighthouseClimb, 0.5}, {"music_lamp_room", LampRoom, 0.5},
        {"music_town_hall", TownHall, 0.5}, {"music_storm_warning", StormWarning, 0.5},
        {"music_storm", Storm, 0.5}, {"music_festival", Festival, 0.5},
        {"music_reveal", Reveal, 0.5}, {"music_homecoming", Homecoming, 0.5},
    };
    for (const Sound& sound : sounds) {
        Samples samples = sound.make();
        Normalise(samples, sound.peak);
        const auto file = folder / (std::string(sound.name) + ".wav");
        if (!WriteWav(file, samples)) {
            std::fprintf(stderr, "sound_gen: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s %.2f s\n", sound.name, static_cast<double>(samples.size()) / kRate);
    }
    return 0;
}
