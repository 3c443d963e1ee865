// The untyped half of JSON records: float text, paths, messages and parsing.
#include "engine/json_record.h"

#include "engine/json_fast_parse.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace engine::json {

void ReadResult::Append(const ReadResult& other) {
    errors.insert(errors.end(), other.errors.begin(), other.errors.end());
    ok = ok && other.ok;
}

ReadResult Parse(std::string_view text, nlohmann::json& out) {
    // Well-formed text takes the quick reader; anything else gets the library's parser and its
    // messages.
    if (FastParse(text, out)) return {};
    ReadResult result;
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // The message reads "[json.exception.parse_error.101] parse error at line 3, column 7: ...";
        // the bracketed tag means nothing to an author.
        std::string_view message = e.what();
        if (auto close = message.find("] "); !message.empty() && message.front() == '[' &&
                                             close != std::string_view::npos) {
            message.remove_prefix(close + 2);
        }
        out = nullptr;
        result.ok = false;
        result.errors.emplace_back(message);
    }
    return result;
}

namespace detail {

double FloatForWriting(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) {
        double shortest = 0;
        auto parsed = std::from_chars(buffer, end, shortest);
        // The shortest text of a float can, in rare cases near a rounding boundary, name a
        // double that rounds to a neighbouring float; then the exact value is kept instead.
        if (parsed.ec == std::errc() && static_cast<float>(shortest) == value) return shortest;
    }
    return static_cast<double>(value);
}

std::string_view KindName(nlohmann::json::value_t type) {
    using nlohmann::json;
    switch (type) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "object";
        case json::value_t::array: return "array";
        case json::value_t::string: return "string";
        case json::value_t::boolean: return "boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "integer";
        case json::value_t::number_float: return "number";
        case json::value_t::binary: return "binary";
        case json::value_t::discarded: return "discarded";
    }
    return "unknown";
}

std::string IntegerRangeMessage(std::string_view min, std::string_view max, std::string_view got) {
    std::string message = "expected integer from ";
    message.append(min).append(" to ").append(max).append(", got ").append(got);
    return message;
}

std::string EnumNamesList(const std::vector<std::string_view>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += ", ";
        list.append("\"").append(names[i]).append("\"");
    }
    return list;
}

std::string DumpSafely(const nlohmann::ordered_json& j, int indent) {
    return j.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

ReadContext::ReadContext(std::string_view basePath) : base_(basePath) {}

void ReadContext::Error(std::string_view message) {
    std::string line(base_);
    for (std::size_t i = 0; i < depth_; ++i) {
        const Segment& segment = At(i);
        line += '/';
        if (segment.isIndex) {
            line += std::to_string(segment.index);
            continue;
        }
        // Escaped as in a JSON pointer, so a path can be followed back into the file.
        for (char c : segment.key) {
            if (c == '~') {
                line += "~0";
            } else if (c == '/') {
                line += "~1";
            } else {
                line += c;
            }
        }
    }
    if (line.empty()) line.push_back('/');
    line.append(": ").append(message);
    errors_.push_back(std::move(line));
}

void ReadContext::Expected(std::string_view expected, nlohmann::json::value_t got) {
    std::string message = "expected ";
    message.append(expected).append(", got ").append(KindName(got));
    Error(message);
}

ReadResult ReadContext::Finish() && {
    ReadResult result;
    result.ok = errors_.empty();
    result.errors = std::move(errors_);
    return result;
}

}  // namespace detail
}  // namespace engine::json
