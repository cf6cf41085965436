// The colour picker: HSV and RGB both ways, change notices, and drags in its square and hue strip.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/testing/world.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/color_picker.h"
#include "scenes/authoring.h"

namespace {

using engine::Color;
using ui::ColorPicker;

// Hue is a fraction of the full circle, so yellow is 1/6 and blue 2/3. For (0.5, 0.25, 0.25) the
// value is the largest part, 0.5, and the saturation is (0.5 - 0.25) / 0.5 = 0.5. Greys and black
// have no hue of their own and give 0, which also keeps black from dividing by zero.
TEST(ColorPicker, HsvAndRgbRoundTrip) {
  struct Case {
    Color rgb;
    float h, s, v;
  } cases[] = {{{1, 0, 0, 1}, 0, 1, 1},         {{0, 1, 0, 1}, 1.f / 3, 1, 1}, {{0, 0, 1, 1}, 2.f / 3, 1, 1},
               {{1, 1, 0, 1}, 1.f / 6, 1, 1},   {{1, 0, 1, 1}, 5.f / 6, 1, 1}, {{0.5f, 0.25f, 0.25f, 1}, 0, 0.5f, 0.5f},
               {{0.3f, 0.3f, 0.3f, 1}, 0, 0, 0.3f}, {{0, 0, 0, 1}, 0, 0, 0}};
  for (const auto& c : cases) {
    float h, s, v;
    ColorPicker::RgbToHsv(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    const Color back = ColorPicker::HsvToRgb(h, s, v);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
  }
  const Color top = ColorPicker::HsvToRgb(1, 1, 1);  // the strip's top is red again
  EXPECT_FLOAT_EQ(top.r, 1);
  EXPECT_FLOAT_EQ(top.g, 0);
}

class ColorPickerWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* canvas = scenes::Canvas(w.world(), "Canvas");
    auto* o = scenes::UiNode(w.world(), canvas, "Picker", {100, 100, 1000, 500});
    picker = o->AddComponent<ColorPicker>();
    // A tenth of the 1000 wide picker goes to the hue strip. With no gap, the square spans x from
    // 100 to 1000 and the strip from 1000 to 1100.
    picker->stripShare = 0.1f;
    picker->gap = 0;
    picker->onValueChanged.AddListener([this](Color c) { seen.push_back(c); });
  }
  engine::testing::World w;
  ColorPicker* picker = nullptr;
  std::vector<Color> seen;
};

TEST_F(ColorPickerWidget, NotifiesOnlyWhenTheColourChangesAndRefusesNaN) {
  picker->SetColor({0, 0, 1, 1});
  picker->SetColor({0, 0, 1, 1});
  ASSERT_EQ(seen.size(), 1u);
  // Changes the colour without a notice, so the count stays at 1 while the colour turns red. That
  // red is also what the refused NaN below must leave in place.
  picker->SetColorWithoutNotify({1, 0, 0, 1});
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(picker->color().r, 1);
  picker->SetColor({NAN, 0, 0, 1});
  EXPECT_FLOAT_EQ(picker->color().r, 1);
  picker->SetColor({2, -1, 0.5f, 3});  // clamped into 0..1
  EXPECT_FLOAT_EQ(picker->color().r, 1);
  EXPECT_FLOAT_EQ(picker->color().g, 0);
  EXPECT_FLOAT_EQ(picker->alpha(), 1);
}

TEST_F(ColorPickerWidget, DragsInTheSquareSetSaturationAndBrightnessAndInTheStripTheHue) {
  EXPECT_NEAR(picker->SquareRect().width, 900, 1e-3f);
  EXPECT_NEAR(picker->HueRect().x, 1000, 1e-3f);
  // The point lies 450 of 900 across and 125 of 500 up, which gives saturation 0.5 and brightness
  // 0.25.
  ASSERT_TRUE(picker->BeginDrag({100 + 450, 100 + 125}));
  EXPECT_NEAR(picker->saturation(), 0.5f, 1e-4f);
  EXPECT_NEAR(picker->brightness(), 0.25f, 1e-4f);
  picker->DragTo({5000, -50});  // leaving the square clamps to its edges
  EXPECT_FLOAT_EQ(picker->saturation(), 1);
  EXPECT_FLOAT_EQ(picker->brightness(), 0);
  picker->EndDrag();
  // The strip needs a drag of its own. A third of the way up its 500 height is hue 1/3.
  ASSERT_TRUE(picker->BeginDrag({1050, 100 + 500.f / 3}));
  EXPECT_NEAR(picker->hue(), 1.f / 3, 1e-4f);
  EXPECT_FLOAT_EQ(picker->saturation(), 1) << "the strip keeps saturation";
  EXPECT_FALSE(picker->BeginDrag({50, 50})) << "outside both parts";
  picker->interactable = false;
  // This is the same point that began a drag above, so only the interactable flag can explain the
  // refusal.
  EXPECT_FALSE(picker->BeginDrag({550, 225}));
  EXPECT_FALSE(seen.empty());
}

}  // namespace
