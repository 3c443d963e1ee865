// Recursive descent over the text with no exceptions and no per-character appends: plain runs of
// a string are copied in one piece, object members are parsed straight into their map slot.
#include "engine/json_fast_parse.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace engine::json {
namespace {

constexpr int kMaxDepth = 256;

class FastParser {
public:
    FastParser(const char* begin, const char* end) : p_(begin), end_(end) {}

    bool Document(nlohmann::json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    bool Value(nlohmann::json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                out = nlohmann::json::string_t();
                return String(out.get_ref<nlohmann::json::string_t&>());
            }
            case 't':
                out = true;
                return Literal("true");
            case 'f':
                out = false;
                return Literal("false");
            case 'n':
                out = nullptr;
                return Literal("null");
            default: return Number(out);
        }
    }

    bool Object(nlohmann::json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;  // '{'
        out = nlohmann::json::object();
        auto& members = out.get_ref<nlohmann::json::object_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        std::string key;
        for (;;) {
            if (p_ == end_ || *p_ != '"') return false;
            key.clear();
            if (!String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            // A key given twice keeps its last value, as the library parser does.
            nlohmann::json& slot = members[key];
            if (!slot.is_null()) slot = nullptr;
            if (!Value(slot, depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (*p_ != '}') return false;
            ++p_;
            return true;
        }
    }

    bool Array(nlohmann::json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;  // '['
        out = nlohmann::json::array();
        auto& elements = out.get_ref<nlohmann::json::array_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            elements.emplace_back();
            if (!Value(elements.back(), depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (*p_ != ']') return false;
            ++p_;
            return true;
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? ; integers that fit 64 bits stay integers
    // (unsigned when not negative), the rest become doubles.
    bool Number(nlohmann::json& out) {
        const char* start = p_;
        bool negative = false;
        if (p_ != end_ && *p_ == '-') {
            negative = true;
            ++p_;
        }
        if (p_ == end_ || !IsDigit(*p_)) return false;
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            integral = false;
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (integral) {
            if (negative) {
                std::int64_t value = 0;
                auto [last, ec] = std::from_chars(start, p_, value);
                if (ec == std::errc() && last == p_) {
                    out = static_cast<nlohmann::json::number_integer_t>(value);
                    return true;
                }
            } else {
                std::uint64_t value = 0;
                auto [last, ec] = std::from_chars(start, p_, value);
                if (ec == std::errc() && last == p_) {
                    out = static_cast<nlohmann::json::number_unsigned_t>(value);
                    return true;
                }
            }
        }
        double value = 0;
        auto [last, ec] = std::from_chars(start, p_, value);
        // Out of range either way (overflow is an error, underflow is not): the library decides.
        if (ec != std::errc() || last != p_) return false;
        out = static_cast<nlohmann::json::number_float_t>(value);
        return true;
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool Hex4(unsigned& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(p_[i]);
            if (digit < 0) return false;
            out = out * 16 + static_cast<unsigned>(digit);
        }
        p_ += 4;
        return true;
    }

    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    // The length of the well-formed UTF-8 sequence at p_ (lead byte 0x80 or above), or 0.
    std::size_t Utf8Sequence() const {
        const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        const auto within = [&](std::ptrdiff_t i, unsigned lo, unsigned hi) {
            return end_ - p_ > i && byte(i) >= lo && byte(i) <= hi;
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

    // At the opening quote; appends the decoded text to `out`.
    bool String(std::string& out) {
        ++p_;
        for (;;) {
            const char* run = p_;
            while (p_ != end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20) break;
                if (c < 0x80) {
                    ++p_;
                    continue;
                }
                const std::size_t length = Utf8Sequence();
                if (length == 0) return false;
                p_ += length;
            }
            out.append(run, static_cast<std::size_t>(p_ - run));
            if (p_ == end_) return false;
            const char c = *p_++;
            if (c == '"') return true;
            if (c != '\\') return false;  // a raw control character
            if (p_ == end_) return false;
            switch (*p_++) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    unsigned cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low half alone
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned low = 0;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: return false;
            }
        }
    }

    const char* p_;
    const char* end_;
};

// Empties the containers below `value`, deepest first, so that each one is freed with no
// children left to gather. Beyond kMaxDepth the library's own teardown takes over.
void ReleaseChildren(nlohmann::json& value, int depth) {
    if (depth > kMaxDepth) return;
    if (value.is_array()) {
        auto& elements = value.get_ref<nlohmann::json::array_t&>();
        for (auto& element : elements)
            if (element.is_structured()) ReleaseChildren(element, depth + 1);
        elements.clear();
    } else if (value.is_object()) {
        auto& members = value.get_ref<nlohmann::json::object_t&>();
        for (auto& member : members)
            if (member.second.is_structured()) ReleaseChildren(member.second, depth + 1);
        members.clear();
    }
}

}  // namespace

void Release(nlohmann::json& value) {
    ReleaseChildren(value, 0);
    value = nullptr;
}

bool FastParse(std::string_view text, nlohmann::json& out) {
    FastParser parser(text.data(), text.data() + text.size());
    return parser.Document(out);
}

}  // namespace engine::json
