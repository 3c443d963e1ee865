// A slider's value stays in range, its fill follows it, and a drag along it sets it.
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

namespace engine {
namespace {

class SliderTest : public testing_ui::UiTest {
protected:
    SliderTest() {
        GameObject& o = Box(MakeCanvas(), "Countdown", {100, 100, 800, 50});
        o.AddComponent<Image>();
        slider = &o.AddComponent<Slider>();
        slider->fillImage = &Box(o, "Fill", {0, 0, 800, 50}).AddComponent<Image>();
        slider->fillImage->type = ImageType::Filled;
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->onValueChanged.Add(this, [this](float v) { values.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, ValueIsClampedAndTheFillFollows) {
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->fillImage->fillAmount, 0.25f);
    slider->SetValue(42);
    EXPECT_EQ(slider->value, 10);
    slider->SetValue(10);  // unchanged: not raised again
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    slider->SetValueWithoutNotify(-5);
    EXPECT_EQ(slider->value, 0);
    EXPECT_EQ(slider->fillImage->fillAmount, 0);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10, 3}));

    slider->value = 5;  // set directly, shown from the next frame
    Frame();
    EXPECT_FLOAT_EQ(slider->fillImage->fillAmount, 0.5f);
}

TEST_F(SliderTest, DragAlongItSetsTheValueOnlyWhenInteractable) {
    Drag({150, 125}, {700, 125});
    EXPECT_FLOAT_EQ(slider->value, 7.5f);  // 600 of 800 canvas units along
    slider->interactable = false;
    Drag({700, 125}, {200, 125});
    EXPECT_FLOAT_EQ(slider->value, 7.5f);
}

}  // namespace
}  // namespace engine
