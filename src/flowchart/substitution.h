// Variable substitution in story texts: "{$key}" becomes the variable's value as text.
//
// A substituted value is plain text, never markup: a player named "{w=60}" must be shown as
// "{w=60}", not stall the writer. So every '{' inside a substituted value is written as the
// private-use character U+E000 (kLiteralBrace, three bytes in UTF-8). Nothing else changes.
//  - The writer's tag parser never sees a tag or a "{$" in the value: U+E000 is an ordinary
//    character of words. The writer, and anything else that shows the text (option labels,
//    transcripts), calls UnescapeLiteral() on words just before showing them.
//  - Substituting an already substituted text again is safe for the same reason.
//  - U+E000 typed by a player reads back as '{'; the private-use area has no glyph to lose.
// The texts that show story lines and names read '<' as the start of rich-text markup, so a '<'
// inside a substituted value is shown as U+2039 '‹' (kLiteralAngle): a name typed as
// "<size=300>" reads "‹size=300>" and changes no size. The stored value keeps its '<'.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace flowchart {

class Variable;

/// U+E000 in UTF-8: stands for a literal '{' inside a substituted value.
inline constexpr std::string_view kLiteralBrace = "\xEE\x80\x80";

/// U+2039 in UTF-8: shown in place of a '<' of a substituted value.
inline constexpr std::string_view kLiteralAngle = "\xE2\x80\xB9";

/// `value` with every '{' written as kLiteralBrace and every '<' as kLiteralAngle.
std::string EscapeLiteral(std::string_view value);
/// `text` with every kLiteralBrace written back as '{'.
std::string UnescapeLiteral(std::string_view text);

/// Looks a key up; nullptr when unknown.
using VariableLookup = std::function<const Variable*(std::string_view key)>;

/// A lookup borrowed for one substitution: a callable that outlives the call, never copied nor
/// held, so a lambda costs no allocation.
class VariableLookupRef {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, VariableLookupRef>>>
    VariableLookupRef(const F& lookup)  // NOLINT(google-explicit-constructor): reads like the callable
        : lookup_(&lookup), call_([](const void* f, std::string_view key) -> const Variable* {
              return (*static_cast<const F*>(f))(key);
          }) {}
    const Variable* operator()(std::string_view key) const { return call_(lookup_, key); }

private:
    const void* lookup_;
    const Variable* (*call_)(const void*, std::string_view);
};

/// `text` with each "{$key}" replaced by EscapeLiteral(value as text). The key runs to the next
/// '}'; an unknown key, or a "{$" without a '}', is left as written.
std::string SubstituteVariables(std::string_view text, VariableLookupRef lookup);
/// The same into `out` (emptied first, its storage kept): a line costs no allocation once the
/// buffer has grown to the longest line. True when `out` holds no brace and no escaped one (as
/// IsPlainWords would find), known from the substitution's own reading.
bool SubstituteVariablesInto(std::string& out, std::string_view text, VariableLookupRef lookup);

}  // namespace flowchart
