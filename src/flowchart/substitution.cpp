#include "flowchart/substitution.h"

#include <algorithm>
#include <cstring>

#include "flowchart/variable.h"

namespace flowchart {

namespace {

// True when what it appended holds no brace and no escaped one.
bool AppendEscaped(std::string& out, std::string_view value) {
    const auto special = [](char c) { return c == '{' || c == '<' || c == kLiteralBrace[0]; };
    if (std::none_of(value.begin(), value.end(), special)) {
        out.append(value);  // a name or a number: in whole
        return true;
    }
    bool plain = true;
    for (char c : value) {
        if (c == '{') {
            out.append(kLiteralBrace);
            plain = false;
        } else if (c == '<') {
            out.append(kLiteralAngle);
        } else {
            if (c == kLiteralBrace[0]) plain = false;
            out.push_back(c);
        }
    }
    return plain;
}

}  // namespace

std::string EscapeLiteral(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    (void)AppendEscaped(out, value);
    return out;
}

std::string UnescapeLiteral(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(kLiteralBrace, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.push_back('{');
        start = at + kLiteralBrace.size();
    }
    out.append(text.substr(start));
    return out;
}

namespace {

// The position of the next "{$" at or after `from`, or npos. A story line holds few braces: the
// search jumps from one '{' to the next. A brace passed over stays in the text: `plain` goes false.
std::size_t FindOpening(std::string_view text, std::size_t from, bool& plain) {
    while (from + 1 < text.size()) {
        const void* brace = std::memchr(text.data() + from, '{', text.size() - from - 1);
        if (!brace) break;
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(brace) - text.data());
        if (text[at + 1] == '$') return at;
        plain = false;
        from = at + 1;
    }
    if (!text.empty() && text.back() == '{') plain = false;  // the last letter, never searched
    return std::string_view::npos;
}

}  // namespace

bool SubstituteVariablesInto(std::string& out, std::string_view text, VariableLookupRef lookup) {
    out.clear();
    // Every '{' of the text is visited below; an escaped brace can only come from the text
    // itself or from a value.
    bool plain = text.empty() || std::memchr(text.data(), kLiteralBrace[0], text.size()) == nullptr;
    std::size_t open = FindOpening(text, 0, plain);
    if (open == std::string_view::npos) {
        out.append(text);
        return plain;
    }
    std::size_t copied = 0;
    char number[kValueTextBuffer];
    while (open != std::string_view::npos) {
        const std::size_t close = text.find('}', open + 2);
        if (close == std::string_view::npos) {
            plain = false;  // the "{$" stays as written
            break;
        }
        const std::string_view key = text.substr(open + 2, close - open - 2);
        if (const Variable* variable = lookup(key)) {
            out.append(text.substr(copied, open - copied));
            if (!AppendEscaped(out, variable->ToText(number))) plain = false;
            copied = close + 1;
            open = FindOpening(text, copied, plain);
        } else {
            plain = false;  // the unknown key stays as written
            open = FindOpening(text, open + 2, plain);
        }
    }
    out.append(text.substr(copied));
    return plain;
}

std::string SubstituteVariables(std::string_view text, VariableLookupRef lookup) {
    std::string out;
    SubstituteVariablesInto(out, text, lookup);
    return out;
}

}  // namespace flowchart
