// The lexical pieces shared by the engine's two JSON readers (the quick reader into the library's
// value type and the content document): numbers, escapes and UTF-8 checks, on raw pointers.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

namespace engine::json::scan {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Moves p past white space. P is char* or const char*.
template <class P>
void SkipSpaces(P& p, const char* end) {
    while (p != end && IsSpace(*p)) ++p;
}

// Moves p past `word` when the text at p starts with it.
template <class P>
bool SkipWord(P& p, const char* end, std::string_view word) {
    if (static_cast<std::size_t>(end - p) < word.size() || std::string_view(p, word.size()) != word) return false;
    p += word.size();
    return true;
}

struct Number {
    enum class Kind { Unsigned, Integer, Real };
    Kind kind = Kind::Unsigned;
    std::uint64_t unsignedValue = 0;
    std::int64_t integerValue = 0;
    double realValue = 0;
};

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? at p; integers that fit 64 bits stay integers
// (unsigned when not negative), the rest become doubles. False for malformed text and for a
// number out of double range (overflow; underflow reads as zero).
inline bool ScanNumber(const char*& p, const char* end, Number& out) {
    const char* start = p;
    bool negative = false;
    if (p != end && *p == '-') {
        negative = true;
        ++p;
    }
    if (p == end || !IsDigit(*p)) return false;
    if (*p == '0') {
        ++p;
    } else {
        while (p != end && IsDigit(*p)) ++p;
    }
    bool integral = true;
    if (p != end && *p == '.') {
        integral = false;
        ++p;
        if (p == end || !IsDigit(*p)) return false;
        while (p != end && IsDigit(*p)) ++p;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        integral = false;
        ++p;
        if (p != end && (*p == '+' || *p == '-')) ++p;
        if (p == end || !IsDigit(*p)) return false;
        while (p != end && IsDigit(*p)) ++p;
    }
    if (integral) {
        if (negative) {
            auto [last, ec] = std::from_chars(start, p, out.integerValue);
            if (ec == std::errc() && last == p) {
                out.kind = Number::Kind::Integer;
                return true;
            }
        } else {
            auto [last, ec] = std::from_chars(start, p, out.unsignedValue);
            if (ec == std::errc() && last == p) {
                out.kind = Number::Kind::Unsigned;
                return true;
            }
        }
    }
    auto [last, ec] = std::from_chars(start, p, out.realValue);
    if (ec != std::errc() || last != p) return false;
    out.kind = Number::Kind::Real;
    return true;
}

inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

inline bool Hex4(const char*& p, const char* end, unsigned& out) {
    if (end - p < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = HexDigit(p[i]);
        if (digit < 0) return false;
        out = out * 16 + static_cast<unsigned>(digit);
    }
    p += 4;
    return true;
}

// Writes the UTF-8 form of `cp` at `out` (room for 4 bytes) and returns its length.
inline std::size_t EncodeUtf8(char* out, unsigned cp) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// The length of the well-formed UTF-8 sequence at p (lead byte 0x80 or above), or 0.
inline std::size_t Utf8Sequence(const char* p, const char* end) {
    const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p[i]); };
    const auto within = [&](std::ptrdiff_t i, unsigned lo, unsigned hi) {
        return end - p > i && byte(i) >= lo && byte(i) <= hi;
    };
    const unsigned lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) return within(1, 0x80, 0xBF) ? 2 : 0;
    if (lead == 0xE0) return within(1, 0xA0, 0xBF) && within(2, 0x80, 0xBF) ? 3 : 0;
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
        return within(1, 0x80, 0xBF) && within(2, 0x80, 0xBF) ? 3 : 0;
    if (lead == 0xED) return within(1, 0x80, 0x9F) && within(2, 0x80, 0xBF) ? 3 : 0;
    if (lead == 0xF0) return within(1, 0x90, 0xBF) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3)
        return within(1, 0x80, 0xBF) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    if (lead == 0xF4) return within(1, 0x80, 0x8F) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    return 0;
}

// Moves p past a run of plain string text: stops at a quote, a backslash, a control character,
// the end, or (returning false) at a byte that does not start well-formed UTF-8.
inline bool SkipPlainRun(const char*& p, const char* end) {
    // Eight bytes at a time while none of them is a quote, a backslash, a control character or
    // the start of a multi-byte character: most of a story's text is plain ASCII.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    const auto hasZeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    while (end - p >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        const std::uint64_t stop = hasZeroByte(v ^ (kOnes * '"')) | hasZeroByte(v ^ (kOnes * '\\')) |
                                   ((v - kOnes * 0x20) & ~v & kHighs) | (v & kHighs);
        if (stop) break;
        p += 8;
    }
    while (p != end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\' || c < 0x20) return true;
        if (c < 0x80) {
            ++p;
            continue;
        }
        const std::size_t length = Utf8Sequence(p, end);
        if (length == 0) return false;
        p += length;
    }
    return true;
}

// Just after a backslash: reads the escape and writes its UTF-8 bytes at `out` (room for 4),
// returning their count, or 0 for a malformed escape (a lone surrogate half included).
inline std::size_t ScanEscape(const char*& p, const char* end, char* out) {
    if (p == end) return 0;
    switch (*p++) {
        case '"': *out = '"'; return 1;
        case '\\': *out = '\\'; return 1;
        case '/': *out = '/'; return 1;
        case 'b': *out = '\b'; return 1;
        case 'f': *out = '\f'; return 1;
        case 'n': *out = '\n'; return 1;
        case 'r': *out = '\r'; return 1;
        case 't': *out = '\t'; return 1;
        case 'u': {
            unsigned cp = 0;
            if (!Hex4(p, end, cp)) return 0;
            if (cp >= 0xDC00 && cp <= 0xDFFF) return 0;  // a low half alone
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                unsigned low = 0;
                if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return 0;
                p += 2;
                if (!Hex4(p, end, low) || low < 0xDC00 || low > 0xDFFF) return 0;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            return EncodeUtf8(out, cp);
        }
        default: return 0;
    }
}

}  // namespace engine::json::scan
