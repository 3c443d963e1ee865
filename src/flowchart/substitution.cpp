#include "flowchart/substitution.h"

#include <algorithm>
#include <cstring>

#include "flowchart/variable.h"

namespace flowchart {

namespace {

void AppendEscaped(std::string& out, std::string_view value) {
    if (std::none_of(value.begin(), value.end(), [](char c) { return c == '{' || c == '<'; })) {
        out.append(value);  // a name or a number: in whole
        return;
    }
    for (char c : value) {
        if (c == '{')
            out.append(kLiteralBrace);
        else if (c == '<')
            out.append(kLiteralAngle);
        else
            out.push_back(c);
    }
}

}  // namespace

std::string EscapeLiteral(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    AppendEscaped(out, value);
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
// search jumps from one '{' to the next.
std::size_t FindOpening(std::string_view text, std::size_t from) {
    while (from + 1 < text.size()) {
        const void* brace = std::memchr(text.data() + from, '{', text.size() - from - 1);
        if (!brace) break;
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(brace) - text.data());
        if (text[at + 1] == '$') return at;
        from = at + 1;
    }
    return std::string_view::npos;
}

}  // namespace

void SubstituteVariablesInto(std::string& out, std::string_view text, VariableLookupRef lookup) {
    out.clear();
    std::size_t open = FindOpening(text, 0);
    if (open == std::string_view::npos) {
        out.append(text);
        return;
    }
    std::size_t copied = 0;
    char number[kValueTextBuffer];
    while (open != std::string_view::npos) {
        const std::size_t close = text.find('}', open + 2);
        if (close == std::string_view::npos) break;
        const std::string_view key = text.substr(open + 2, close - open - 2);
        if (const Variable* variable = lookup(key)) {
            out.append(text.substr(copied, open - copied));
            AppendEscaped(out, variable->ToText(number));
            copied = close + 1;
            open = FindOpening(text, copied);
        } else {
            open = FindOpening(text, open + 2);
        }
    }
    out.append(text.substr(copied));
}

std::string SubstituteVariables(std::string_view text, VariableLookupRef lookup) {
    std::string out;
    SubstituteVariablesInto(out, text, lookup);
    return out;
}

}  // namespace flowchart
