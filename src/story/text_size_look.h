// Draws a set of story texts (the dialogue box's, its name plate's, the options') at the reader's
// text size: each at the size it was built with times the scale of the chosen size, following the
// setting as it changes, and measures the open box's line again so it sizes itself by the lines
// drawn. A line too long for the tallest box is drawn smaller, that line only, until it fits.
// Which texts, and the scales, the builder decides.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "ui/reader_settings.h"

namespace game {

class DialogBoxSizer;
class WriterAnimatorPlayer;

class TextSizeLook final : public engine::Component {
public:
    /// Scales of the built sizes, small to extra large.
    std::array<float, 4> scales{0.85f, 1, 1.2f, 1.4f};
    /// The box whose line is measured again after a change.
    engine::Weak<WriterAnimatorPlayer> box;
    /// Its frame's sizer: the tallest the box grows, and the text it measures the line in.
    engine::Weak<DialogBoxSizer> sizer;
    /// The smallest share of the chosen size a line too long for the box is drawn at.
    float smallestFit = 0.5f;

    /// Draws `text` at its present size times the scale. Call when building, at normal size.
    void AddText(engine::Text& text);
    /// The same for a text of the box, which also shrinks with a line too long for the box.
    void AddBoxText(engine::Text& text);
    /// Puts the sizes of `size` on.
    void Apply(TextSize size);

    std::string TypeName() const override { return "TextSizeLook"; }

protected:
    /// Follows the setting as it stands and as it changes, while enabled.
    void OnEnable() override;
    void OnDisable() override;
    /// Catches up with texts registered after the object was enabled.
    void Start() override;
    /// Fits each new line of the box.
    void Update() override;

private:
    struct Entry {
        engine::Weak<engine::Text> target;
        int builtSize = 0;
        bool inBox = false;
    };
    void PutSizes(float boxFit);
    /// The share of the chosen size the box's line fits at (1 when it fits as it is).
    float FitLine();

    std::vector<Entry> texts_;
    TextSize size_ = TextSize::Normal;
    float fit_ = 1;
    std::string fittedLine_;  // the box's line the fit was found for
    engine::Connection changed_;
};

}  // namespace game
