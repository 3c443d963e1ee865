// Owns the writer's tag language: splitting a story text into words and tags ({b}, {w=0.5}, {wc},
// ...). It only reads text; timing, styles and input belong to the writer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flowchart {

/// The kinds of token a story text is made of. `None` is the kind "before the first token".
enum class TokenType {
    None = 0,
    Words,                  // plain text, spaces and line breaks included
    BoldStart,              // {b}
    BoldEnd,                // {/b}
    ItalicStart,            // {i}
    ItalicEnd,              // {/i}
    ColorStart,             // {color=red} or {color=#FF8800}
    ColorEnd,               // {/color}
    SizeStart,              // {size=40}
    SizeEnd,                // {/size}
    Wait,                   // {w} (one second) or {w=0.5}
    WaitForInputNoClear,    // {wi}
    WaitForInputAndClear,   // {wc}
    WaitOnPunctuationStart, // {p} or {p=0.3}: pause after punctuation until {/p}
    WaitOnPunctuationEnd,   // {/p}
    Clear,                  // {c}
    SpeedStart,             // {s=60}: glyphs per second until {/s}; {s} alone restores the default
    SpeedEnd,               // {/s}
    Exit,                   // {x}: stop writing here
    Message,                // {m=Name}: send a flowchart message
};

/// The tag's own spelling without braces ("b", "/color", "wi"); "words" for words.
std::string_view TokenTypeName(TokenType type);

struct TextToken {
    TokenType type = TokenType::None;
    /// For words: the text to write. For tags: the parameters after '=', split at ','.
    std::string text;
    std::vector<std::string> params;

    bool operator==(const TextToken&) const = default;
};

/// Splits a story text into tokens. A tag the writer does not know, or one whose parameter is
/// missing or unreadable, is words, so an author sees the mistake on screen instead of losing
/// text. Braces that variable substitution escaped (substitution.h) never open a tag and come
/// out as '{' in the words: a value never runs as a tag. Neighbouring words merge into one token.
std::vector<TextToken> Tokenize(std::string_view text);
/// The same into `out`, reusing its tokens' storage (for the writer, which tokenizes every line).
void Tokenize(std::string_view text, std::vector<TextToken>& out);

/// True when `text` holds no brace and no escaped one: it is one token of words, as written.
bool IsPlainWords(std::string_view text);

/// The text a reader sees: the words of `text` without any tag.
std::string PlainText(std::string_view text);
/// The same into `out` (emptied first, its storage kept), for the transcript of every line.
void PlainTextInto(std::string& out, std::string_view text);
/// The same from tokens already read: their words, in order.
void PlainTextInto(std::string& out, const std::vector<TextToken>& tokens);

}  // namespace flowchart
