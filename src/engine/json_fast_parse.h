// A quick JSON reader for the common case: well-formed text becomes the same value the JSON
// library's own parser would build, in a fraction of the time. Anything it is not sure of is
// handed back untouched, so the library parser (and its error messages) decides those cases.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json {

/// Parses `text` into `out` and returns true, or returns false leaving `out` unspecified when
/// the text is malformed or holds something this reader leaves to the library parser (a
/// byte-order mark, nesting deeper than 256, a number out of double range). A true result is
/// always the value the library parser gives for the same text.
bool FastParse(std::string_view text, nlohmann::json& out);

/// Empties `value` (it becomes null), freeing its containers leaves first. Cheaper than letting
/// a large parsed document destroy itself, which gathers the children of every container.
void Release(nlohmann::json& value);

}  // namespace engine::json
