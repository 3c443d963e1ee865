// Owns the reading of the writer's tags. A tag is "{name}" or "{name=param,param}" on one line;
// anything else between braces is words.
#include "flowchart/text_tokens.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "flowchart/substitution.h"

namespace flowchart {
namespace {

constexpr std::size_t kMaxTagLength = 64;

enum class Param { None, Optional, Required };

struct TagSpec {
    std::string_view name;
    TokenType type;
    Param param;
};

constexpr TagSpec kTags[] = {
    {"b", TokenType::BoldStart, Param::None},
    {"/b", TokenType::BoldEnd, Param::None},
    {"i", TokenType::ItalicStart, Param::None},
    {"/i", TokenType::ItalicEnd, Param::None},
    {"color", TokenType::ColorStart, Param::Required},
    {"/color", TokenType::ColorEnd, Param::None},
    {"size", TokenType::SizeStart, Param::Required},
    {"/size", TokenType::SizeEnd, Param::None},
    {"w", TokenType::Wait, Param::Optional},
    {"wi", TokenType::WaitForInputNoClear, Param::None},
    {"wc", TokenType::WaitForInputAndClear, Param::None},
    {"p", TokenType::WaitOnPunctuationStart, Param::Optional},
    {"/p", TokenType::WaitOnPunctuationEnd, Param::None},
    {"c", TokenType::Clear, Param::None},
    {"s", TokenType::SpeedStart, Param::Optional},
    {"/s", TokenType::SpeedEnd, Param::None},
    {"x", TokenType::Exit, Param::None},
    {"m", TokenType::Message, Param::Required},
};

bool IsNumber(std::string_view s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && v >= 0;
}

bool IsPositiveInteger(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && v > 0;
}

bool IsColor(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return c == '#' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::vector<std::string> SplitParams(std::string_view s) {
    std::vector<std::string> out;
    for (;;) {
        const auto comma = s.find(',');
        out.emplace_back(Trim(s.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return out;
}

// The parameter must read as the tag needs it; a bad one makes the whole tag words.
bool ParamFits(TokenType type, const std::string& first) {
    switch (type) {
        case TokenType::ColorStart: return IsColor(first);
        case TokenType::SizeStart: return IsPositiveInteger(first);
        case TokenType::Wait:
        case TokenType::WaitOnPunctuationStart:
        case TokenType::SpeedStart: return IsNumber(first);
        case TokenType::Message: return !first.empty();
        default: return true;
    }
}

// Reads the tag whose '{' stands at `pos`; nothing when it is not one the writer knows.
std::optional<TextToken> ReadTag(std::string_view text, std::size_t pos, std::size_t& end) {
    const std::size_t limit = std::min(text.size(), pos + kMaxTagLength);
    std::size_t close = std::string_view::npos;
    for (std::size_t i = pos + 1; i < limit; ++i) {
        const char c = text[i];
        if (c == '}') {
            close = i;
            break;
        }
        if (c == '{' || c == '\n' || c == '\r') return std::nullopt;
    }
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view body = text.substr(pos + 1, close - pos - 1);
    const auto eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    if (name.empty() || name.size() > 6) return std::nullopt;
    const auto spec = std::find_if(std::begin(kTags), std::end(kTags), [&](const TagSpec& t) { return t.name == name; });
    if (spec == std::end(kTags)) return std::nullopt;

    TextToken token;
    token.type = spec->type;
    if (eq == std::string_view::npos) {
        if (spec->param == Param::Required) return std::nullopt;
    } else {
        if (spec->param == Param::None) return std::nullopt;
        token.params = SplitParams(body.substr(eq + 1));
        if (!ParamFits(token.type, token.params.front())) return std::nullopt;
    }
    end = close + 1;
    return token;
}

}  // namespace

std::string_view TokenTypeName(TokenType type) {
    if (type == TokenType::None) return "none";
    if (type == TokenType::Words) return "words";
    for (const auto& t : kTags)
        if (t.type == type) return t.name;
    return "?";
}

std::vector<TextToken> Tokenize(std::string_view text) {
    std::vector<TextToken> tokens;
    Tokenize(text, tokens);
    return tokens;
}

bool IsPlainWords(std::string_view text) {
    // A name or a short line is read byte by byte: cheaper than starting two searches.
    if (text.size() < 32) {
        for (const char c : text)
            if (c == '{' || c == kLiteralBrace[0]) return false;
        return true;
    }
    return std::memchr(text.data(), '{', text.size()) == nullptr &&
           std::memchr(text.data(), kLiteralBrace[0], text.size()) == nullptr;
}

void Tokenize(std::string_view text, std::vector<TextToken>& out) {
    // Most story lines hold no tag and no escaped brace: one token of words, read in one look.
    if (IsPlainWords(text)) {
        if (text.empty()) {
            out.clear();
            return;
        }
        if (out.empty()) out.emplace_back();
        out.resize(1);
        TextToken& token = out.front();
        token.type = TokenType::Words;
        token.text.assign(text);
        token.params.clear();
        return;
    }
    std::size_t count = 0;  // tokens of `out` in use; the rest keep their storage for reuse
    auto next = [&](TokenType type) -> TextToken& {
        if (count == out.size()) out.emplace_back();
        TextToken& token = out[count++];
        token.type = type;
        token.text.clear();
        token.params.clear();
        return token;
    };
    auto words = [&](std::string_view piece) {
        if (piece.empty()) return;
        if (count == 0 || out[count - 1].type != TokenType::Words) next(TokenType::Words);
        out[count - 1].text.append(piece);
    };
    std::size_t runStart = 0;  // start of words not yet added
    // The search jumps from one '{' to the next: most lines have no tag at all.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const void* brace = std::memchr(text.data() + i, '{', text.size() - i);
        if (!brace) break;
        i = static_cast<std::size_t>(static_cast<const char*>(brace) - text.data());
        std::size_t end = 0;
        if (auto tag = ReadTag(text, i, end)) {
            words(text.substr(runStart, i - runStart));
            TextToken& token = next(tag->type);
            token.params = std::move(tag->params);
            runStart = end;
            i = end - 1;
        }
    }
    words(text.substr(runStart));
    out.resize(count);
    // Braces of substituted values were kept out of the tag reading above; now they are text.
    if (text.find(kLiteralBrace) == std::string_view::npos) return;
    for (auto& token : out)
        if (token.type == TokenType::Words && token.text.find(kLiteralBrace) != std::string::npos)
            token.text = UnescapeLiteral(token.text);
}

std::string PlainText(std::string_view text) {
    std::string out;
    PlainTextInto(out, text);
    return out;
}

void PlainTextInto(std::string& out, std::string_view text) {
    out.clear();
    // No brace and no escaped one: the whole text is words (the transcript asks this of every line).
    if (IsPlainWords(text)) {
        out.append(text);
        return;
    }
    PlainTextInto(out, Tokenize(text));
}

void PlainTextInto(std::string& out, const std::vector<TextToken>& tokens) {
    out.clear();
    for (const auto& token : tokens)
        if (token.type == TokenType::Words) out += token.text;
}

}  // namespace flowchart
