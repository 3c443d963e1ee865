// Recursive descent over the text with no exceptions and no per-character appends: plain runs of
// a string are copied in one piece, object members are parsed straight into their map slot.
#include "engine/json_fast_parse.h"

#include <string>

#include "engine/json_scan.h"

namespace engine::json {
namespace {

// Builds a library JSON value straight from text, and takes such values apart again. FastParser
// moves one cursor through the text, and each method writes into the value its caller hands down,
// so nested values are built in place. A false from any step goes straight up to FastParse, with
// no message and no repair; json::Parse then runs the library's parser on the same text. Release
// goes the other way and empties a value from its leaves upwards.
constexpr int kMaxDepth = 256;

class FastParser {
public:
    FastParser(const char* begin, const char* end) : p_(begin), end_(end) {}

    bool Document(nlohmann::json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Text left over after the top value fails the parse.
        return p_ == end_;
    }

private:
    void SkipSpace() { scan::SkipSpaces(p_, end_); }
    bool Literal(std::string_view word) { return scan::SkipWord(p_, end_, word); }

    bool Value(nlohmann::json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                // The value becomes an empty string first, so String can append to the library's
                // own storage without a temporary.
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
        // The top value has depth 0 and each container adds one, so 256 nested containers pass and
        // the next fails. This also bounds the recursion.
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
            // String appends, so without this the keys a and b would give a second member named
            // ab. Clearing keeps the capacity for the next key.
            key.clear();
            if (!String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            // A key given twice keeps its last value, as the library parser does.
            nlohmann::json& slot = members[key];
            // A slot that is not null was filled by an earlier member with the same key. The old
            // value is dropped before the new one is read into its place.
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
            // The new element starts as null and is filled where it lies. The reference holds
            // because nothing is added to this array until the nested Value returns.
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

    bool Number(nlohmann::json& out) {
        scan::Number number;
        if (!scan::ScanNumber(p_, end_, number)) return false;  // out of double range: the library decides
        // The three kinds stay apart because the library stores unsigned, signed and floating
        // numbers as different types.
        switch (number.kind) {
            case scan::Number::Kind::Unsigned:
                out = static_cast<nlohmann::json::number_unsigned_t>(number.unsignedValue);
                break;
            case scan::Number::Kind::Integer:
                out = static_cast<nlohmann::json::number_integer_t>(number.integerValue);
                break;
            case scan::Number::Kind::Real: out = static_cast<nlohmann::json::number_float_t>(number.realValue); break;
        }
        return true;
    }

    // At the opening quote; appends the decoded text to `out`.
    bool String(std::string& out) {
        ++p_;
        for (;;) {
            const char* run = p_;
            if (!scan::SkipPlainRun(p_, end_)) return false;
            // A string without escapes is copied by this one append; each escape ends a run and
            // starts another. The run may be empty, as between two escapes in a row.
            out.append(run, static_cast<std::size_t>(p_ - run));
            if (p_ == end_) return false;
            const char c = *p_++;
            if (c == '"') return true;
            if (c != '\\') return false;  // a raw control character
            // Room for one decoded character, which takes at most four bytes in UTF-8.
            char bytes[4];
            const std::size_t count = scan::ScanEscape(p_, end_, bytes);
            if (count == 0) return false;
            out.append(bytes, count);
        }
    }

    // The text is only borrowed. Keys and strings are copied out, so it has to live no longer than
    // the parse.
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
        // Every child container within the depth limit is already empty here. For [[1,2],[3]] the
        // two inner arrays are cleared first, and the outer one then drops two empty arrays.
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
    // Frees the emptied outer container, or the value itself if it was a plain string or number.
    value = nullptr;
}

// The value is written while the text is read, so a failure can leave a half-built array or object
// in out. Empty text returns false.
bool FastParse(std::string_view text, nlohmann::json& out) {
    FastParser parser(text.data(), text.data() + text.size());
    return parser.Document(out);
}

}  // namespace engine::json
