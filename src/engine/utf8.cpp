// Walks UTF-8 text one code point at a time for text layout and every font implementation;
// it knows nothing of fonts, so a build without FreeType still lays text out.
#include <cstddef>
#include <string_view>

#include "engine/font.h"

namespace engine {

char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // Lead byte: how many continuation bytes follow, its payload bits, the smallest code point
    // that needs this many bytes (anything smaller is an overlong form).
    struct Lead {
        unsigned char mask, value, payload;
        int extra;
        char32_t min;
    };
    static constexpr Lead kLeads[] = {
        {0xE0, 0xC0, 0x1F, 1, 0x80}, {0xF0, 0xE0, 0x0F, 2, 0x800}, {0xF8, 0xF0, 0x07, 3, 0x10000}};
    const Lead* lead = nullptr;
    for (const Lead& l : kLeads) {
        if ((b0 & l.mask) == l.value) lead = &l;
    }
    if (lead == nullptr) {
        ++i;
        return 0xFFFD;
    }
    const int extra = lead->extra;
    const char32_t min = lead->min;
    char32_t cp = b0 & lead->payload;
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return cp;
}

}  // namespace engine
