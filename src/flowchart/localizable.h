// The localisation face of a command: the text a translator replaces and the id it is filed under.
// Commands with texts (say, menu) implement it; the flowchart gives the id's prefix.
#pragma once

#include <string>

namespace flowchart {

class ILocalizable {
public:
    virtual ~ILocalizable() = default;
    /// The text in the story's own language.
    virtual std::string GetStandardText() const = 0;
    virtual void SetStandardText(std::string text) = 0;
    /// A note for the translator.
    virtual std::string GetDescription() const = 0;
    /// Unique in the game, e.g. "SAY." + flowchart localisation id + "." + item id.
    virtual std::string GetStringId() const = 0;
};

}  // namespace flowchart
