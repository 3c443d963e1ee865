// A writer and a reader driven by the records' field lists, for the member types the progress
// file uses (flags, integers, texts, lists, nested records). Texts that need escaping are handed
// to the JSON library one by one, so they come out exactly as the library writes them.
#include "core/progress_file_text.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_scan.h"

namespace game {
namespace {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

// ---------------------------------------------------------------- writing

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    template <class T>
    void Value(const T& value, int level) {
        if constexpr (std::is_same_v<T, bool>) {
            out_ += value ? "true" : "false";
        } else if constexpr (std::is_integral_v<T>) {
            char digits[24];
            auto result = std::to_chars(digits, digits + sizeof digits, value);
            out_.append(digits, result.ptr);
        } else if constexpr (std::is_same_v<T, std::string>) {
            Text(value);
        } else if constexpr (IsVector<T>::value) {
            if (value.empty()) {
                out_ += "[]";
                return;
            }
            out_ += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i) out_ += ",\n";
                Indent(level + 1);
                Value(value[i], level + 1);
            }
            out_ += '\n';
            Indent(level);
            out_ += ']';
        } else if constexpr (engine::json::Record<T>) {
            // Records always have fields, so they are never written as {}.
            out_ += "{\n";
            bool first = true;
            engine::json::ForEachField<T>([&](const auto& field) {
                if (!first) out_ += ",\n";
                first = false;
                Indent(level + 1);
                Text(field.name);
                out_ += ": ";
                Value(value.*(field.member), level + 1);
            });
            out_ += '\n';
            Indent(level);
            out_ += '}';
        } else {
            static_assert(kUnsupported<T>, "the progress file has no member of this type");
        }
    }

private:
    void Indent(int level) { out_.append(static_cast<std::size_t>(level) * 4, ' '); }

    void Text(std::string_view text) {
        for (char c : text) {
            if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
                out_ += nlohmann::ordered_json(std::string(text))
                            .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
                return;
            }
        }
        out_ += '"';
        out_ += text;
        out_ += '"';
    }

    std::string& out_;
};

// ---------------------------------------------------------------- reading

// Reads the plain subset of JSON this game writes. Anything else (escapes, bytes outside
// printable ASCII, numbers with a fraction or exponent, a wrong type) makes it give up, and the
// text then goes to the full reader, which decides and explains.
class Reader {
public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool AtEnd() {
        SkipWhite();
        return p_ == end_;
    }

    template <class T>
    bool Value(T& out) {
        SkipWhite();
        if constexpr (std::is_same_v<T, bool>) {
            if (Literal("true")) {
                out = true;
                return true;
            }
            if (Literal("false")) {
                out = false;
                return true;
            }
            return false;
        } else if constexpr (std::is_integral_v<T>) {
            const char* start = p_;
            if (!Integer()) return false;
            auto result = std::from_chars(start, p_, out);
            return result.ec == std::errc() && result.ptr == p_;
        } else if constexpr (std::is_same_v<T, std::string>) {
            std::string_view text;
            if (!Text(text)) return false;
            out.assign(text);
            return true;
        } else if constexpr (IsVector<T>::value) {
            if (!Take('[')) return false;
            T list;
            if (Next(']')) {
                out = std::move(list);
                return true;
            }
            do {
                typename T::value_type element{};
                if (!Value(element)) return false;
                list.push_back(std::move(element));
            } while (Next(','));
            if (!Next(']')) return false;
            out = std::move(list);
            return true;
        } else if constexpr (engine::json::Record<T>) {
            if (!Take('{')) return false;
            if (Next('}')) return true;
            // A key given twice is left to the JSON library, where the last value replaces the
            // first whole: reading a record twice here would merge the two.
            static_assert(std::tuple_size_v<decltype(T::Fields())> <= 64);
            std::uint64_t seen = 0;
            do {
                std::string_view key;
                SkipWhite();
                if (!Text(key) || !Next(':')) return false;
                bool known = false;
                bool ok = true;
                std::size_t index = 0;
                engine::json::ForEachField<T>([&](const auto& field) {
                    const std::uint64_t bit = std::uint64_t{1} << index++;
                    if (known || field.name != key) return;
                    known = true;
                    ok = (seen & bit) == 0 && Value(out.*(field.member));
                    seen |= bit;
                });
                if (!ok || (!known && !Skip(0))) return false;
            } while (Next(','));
            return Next('}');
        } else {
            static_assert(kUnsupported<T>, "the progress file has no member of this type");
        }
    }

private:
    static constexpr int kMaxDepth = 64;

    void SkipWhite() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool Take(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool Next(char c) {
        SkipWhite();
        return Take(c);
    }
    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
            return false;
        }
        p_ += word.size();
        return true;
    }
    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // A JSON integer: no fraction or exponent (those are left to the full reader).
    bool Integer() {
        Take('-');
        if (p_ == end_ || !Digit(*p_)) return false;
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        return p_ == end_ || (*p_ != '.' && *p_ != 'e' && *p_ != 'E');
    }

    // A string of printable ASCII without escapes.
    bool Text(std::string_view& out) {
        if (!Take('"')) return false;
        const char* start = p_;
        while (p_ != end_ && *p_ != '"') {
            if (*p_ < 0x20 || *p_ > 0x7e || *p_ == '\\') return false;
            ++p_;
        }
        if (p_ == end_) return false;
        out = std::string_view(start, static_cast<std::size_t>(p_ - start));
        ++p_;
        return true;
    }

    // Passes over a value of a key no record field has, checking that it is well formed.
    bool Skip(int depth) {
        if (depth > kMaxDepth) return false;
        SkipWhite();
        if (p_ == end_) return false;
        switch (*p_) {
            case '"': {
                std::string_view ignored;
                return Text(ignored);
            }
            case '{':
                ++p_;
                if (Next('}')) return true;
                do {
                    std::string_view key;
                    SkipWhite();
                    if (!Text(key) || !Next(':') || !Skip(depth + 1)) return false;
                } while (Next(','));
                return Next('}');
            case '[':
                ++p_;
                if (Next(']')) return true;
                do {
                    if (!Skip(depth + 1)) return false;
                } while (Next(','));
                return Next(']');
            case 't':
                return Literal("true");
            case 'f':
                return Literal("false");
            case 'n':
                return Literal("null");
            default: {
                // Read as the full reader reads it, so that a number it refuses (one out of
                // double range, 1e400) is refused here too rather than skipped.
                engine::json::scan::Number ignored;
                return engine::json::scan::ScanNumber(p_, end_, ignored);
            }
        }
    }

    const char* p_;
    const char* end_;
};

}  // namespace

std::string WriteProgressFileText(const PlayerData& data) {
    std::string text;
    text.reserve(4096);
    Writer(text).Value(data, 0);
    return text;
}

bool ReadProgressFileTextQuickly(std::string_view text, PlayerData& out) {
    Reader reader(text);
    return reader.Value(out) && reader.AtEnd();
}

engine::json::ReadResult ReadProgressFileText(std::string_view text, PlayerData& out) {
    PlayerData quick = out;
    if (ReadProgressFileTextQuickly(text, quick)) {
        out = std::move(quick);
        return {};
    }
    return engine::json::Read(text, out);
}

}  // namespace game
