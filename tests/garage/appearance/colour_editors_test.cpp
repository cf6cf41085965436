// The paint and neon editors: seeding from the car's materials, previews, Buy and Back.
#include <string>

#include "economy/KX_API.h"
#include "garage/appearance/Customization_Neon.h"
#include "garage/appearance/Customization_Paint.h"
#include "looks_fixture.h"
#include "platform/engine/ui/color_picker.h"
#include "platform/engine/ui/slider.h"

namespace {

using lookstest::LooksPageTest;
using engine::Color;
using engine::Prefs;

// Prefix of the car's Prefs keys: the red part of its paint, for example, is stored under
// "Car_KestrelHatchColorR".
const std::string C = "Car_KestrelHatch";

class ColourEditorsTest : public LooksPageTest {
 protected:
  // The order matters: the base registers the models and lays the ground, the car must stand there
  // before the page opens over it, and the 5000 in cash is the starting point for the sums in the
  // tests.
  void SetUp() override {
    LooksPageTest::SetUp();
    ASSERT_NE(ShowCar(), nullptr);
    ASSERT_TRUE(OpenPage());
    Prefs::SetInt("Currency", 5000);
  }
  ui::ColorPicker& Picker(const char* name) { return *w->Find(name)->GetComponent<ui::ColorPicker>(); }
  ui::Slider& Slider(const char* name) { return *w->Find(name)->GetComponent<ui::Slider>(); }
  static void ExpectColor(Color c, Color want, const char* what) {
    EXPECT_NEAR(c.r, want.r, 1e-3f) << what;
    EXPECT_NEAR(c.g, want.g, 1e-3f) << what;
    EXPECT_NEAR(c.b, want.b, 1e-3f) << what;
    EXPECT_NEAR(c.a, want.a, 1e-3f) << what;
  }
};

TEST_F(ColourEditorsTest, PaintSeedsFromTheBodyAndPreviewsOpaqueUntilBuyStoresIt) {
  engine::Material& body = Mat("Body");
  const Color stock = body.GetColor("_Color1");
  ASSERT_TRUE(Click("PaintTab"));
  // Opening the tab has already stored the car's present paint, so there is a look to return to
  // before anything is bought.
  EXPECT_NEAR(Prefs::GetFloat(C + "ColorR"), stock.r, 1e-4f);
  EXPECT_NEAR(Prefs::GetFloat(C + "ColorMetallic"), body.GetFloat("_Metallic"), 1e-4f);
  EXPECT_FALSE(Shown("PaintBuyButton"));
  // The metallic slider alone previews without offering Buy.
  Slider("MetallicSlider").SetValue(0.15f);
  EXPECT_FLOAT_EQ(body.GetFloat("_Metallic"), 0.15f);
  EXPECT_FALSE(Shown("PaintBuyButton"));
  Picker("PaintPicker").SetColor({0.2f, 0.4f, 0.9f, 1});
  // One pick colours both paint slots of the body, but only on the material; the store keeps the
  // old red until Buy.
  ExpectColor(body.GetColor("_Color1"), {0.2f, 0.4f, 0.9f, 1}, "_Color1 at alpha 1");
  ExpectColor(body.GetColor("_Color2"), {0.2f, 0.4f, 0.9f, 1}, "_Color2");
  EXPECT_TRUE(Shown("PaintBuyButton"));
  EXPECT_NEAR(Prefs::GetFloat(C + "ColorR"), stock.r, 1e-4f) << "nothing stored before Buy";
  ASSERT_TRUE(Click("PaintBuyButton"));
  // The paint costs 1000, so 5000 becomes 4000. The purchase also stores the metallic value that
  // was previewed earlier without a Buy button.
  EXPECT_EQ(game::KX_API::GetCurrency(), 4000);
  EXPECT_NEAR(Prefs::GetFloat(C + "ColorB"), 0.9f, 1e-3f);
  EXPECT_NEAR(Prefs::GetFloat(C + "ColorMetallic"), 0.15f, 1e-4f) << "the slider value the material holds";
  EXPECT_FALSE(Shown("PaintBuyButton"));
}

TEST_F(ColourEditorsTest, BackAndLeavingRestoreTheStoredLookAndAShortfallStoresNothing) {
  ASSERT_TRUE(Click("PaintTab"));
  // Read after the tab is opened, because opening it is what fills these keys.
  const Color stored{Prefs::GetFloat(C + "ColorR"), Prefs::GetFloat(C + "ColorG"), Prefs::GetFloat(C + "ColorB"), 1};
  // One short of the price of 1000, so Buy must refuse, take nothing and leave the preview
  // standing.
  Prefs::SetInt("Currency", 999);
  Picker("PaintPicker").SetColor({0, 1, 0, 1});
  ASSERT_TRUE(Click("PaintBuyButton"));
  EXPECT_TRUE(Shown("PaintNotEnoughCash"));
  EXPECT_EQ(game::KX_API::GetCurrency(), 999);
  ExpectColor(Mat("Body").GetColor("_Color1"), {0, 1, 0, 1}, "the preview stays");
  w.Advance(5.1);
  EXPECT_FALSE(Shown("PaintNotEnoughCash"));
  ASSERT_TRUE(Click("PaintBackButton"));
  ExpectColor(Mat("Body").GetColor("_Color1"), stored, "Back");
  // A second preview, this time dropped by switching tabs instead of pressing Back; both ways must
  // bring the stored paint back.
  Picker("PaintPicker").SetColor({1, 1, 0, 1});
  ASSERT_TRUE(Click("NeonTab"));
  ExpectColor(Mat("Body").GetColor("_Color2"), stored, "leaving the panel");
}

TEST_F(ColourEditorsTest, NeonSeedsFromItsMaterialAndOpacityPreviewsLikeAColour) {
  ASSERT_TRUE(Click("NeonTab"));
  engine::Material& neon = Mat("Neon");
  EXPECT_TRUE(Prefs::HasKey(C + "NeonA"));
  const Color stored{Prefs::GetFloat(C + "NeonR"), Prefs::GetFloat(C + "NeonG"), Prefs::GetFloat(C + "NeonB"),
                     Prefs::GetFloat(C + "NeonA")};
  ExpectColor(neon.color(), stored, "seeded from the material");
  Picker("NeonPicker").SetColor({0, 0.5f, 1, 1});
  // Opacity comes from the slider and not from the picker: the picked colour has alpha 1, yet the
  // preview ends at 0.6.
  Slider("NeonAlphaSlider").SetValue(0.6f);
  ExpectColor(neon.color(), {0, 0.5f, 1, 0.6f}, "preview");
  EXPECT_TRUE(neon.IsKeywordEnabled("_EMISSION"));
  EXPECT_TRUE(Shown("NeonBuyButton"));
  ASSERT_TRUE(Click("NeonBuyButton"));
  // Neon costs 1500, so 5000 becomes 3500.
  EXPECT_EQ(game::KX_API::GetCurrency(), 3500);
  EXPECT_NEAR(Prefs::GetFloat(C + "NeonA"), 0.6f, 1e-4f);
  EXPECT_NEAR(Prefs::GetFloat(C + "NeonB"), 1, 1e-4f);
  Picker("NeonPicker").SetColor({1, 0, 0, 1});
  ASSERT_TRUE(Click("NeonBackButton"));
  // Back returns to the look just bought, not to the one seeded when the tab was opened.
  ExpectColor(neon.color(), {0, 0.5f, 1, 0.6f}, "Back");
}

TEST_F(ColourEditorsTest, TheNextSetUpOfTheCarPaintsBothPaintColours) {
  // Stored before the car is built, since the set-up of the new car is what reads them. It is
  // placed 8 units to the side of the car already shown.
  Prefs::SetFloat(C + "ColorR", 0.7f);
  Prefs::SetFloat(C + "ColorG", 0.1f);
  Prefs::SetFloat(C + "ColorB", 0.3f);
  auto* copy = drivingtest::BuildPlayerCar(w.world(), C, {8, 0.5f, 0});
  w.Frames(1);
  auto& m = *scenes::Child(copy, "Body")->GetComponent<engine::Renderer>()->material();
  ExpectColor(m.GetColor("_Color1"), {0.7f, 0.1f, 0.3f, 1}, "_Color1");
  ExpectColor(m.GetColor("_Color2"), {0.7f, 0.1f, 0.3f, 1}, "_Color2 as in the garage");
}

}  // namespace
