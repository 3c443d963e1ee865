#include "flowchart/substitution.h"

#include "flowchart/variable.h"

namespace flowchart {

std::string EscapeLiteral(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '{')
            out.append(kLiteralBrace);
        else
            out.push_back(c);
    }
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

std::string SubstituteVariables(std::string_view text, const VariableLookup& lookup) {
    std::size_t open = text.find("{$");
    if (open == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t copied = 0;
    while (open != std::string_view::npos) {
        const std::size_t close = text.find('}', open + 2);
        if (close == std::string_view::npos) break;
        const std::string_view key = text.substr(open + 2, close - open - 2);
        const Variable* variable = lookup ? lookup(key) : nullptr;
        if (variable) {
            out.append(text.substr(copied, open - copied));
            out.append(EscapeLiteral(variable->ToText()));
            copied = close + 1;
            open = text.find("{$", copied);
        } else {
            open = text.find("{$", open + 2);
        }
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace flowchart
