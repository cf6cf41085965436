// The licence plate: defaults, the live preview, the every-frame Buy rule, styles, Buy and Cancel.
#include <string>

#include "economy/KX_API.h"
#include "garage/appearance/CarPlateSystem_Car.h"
#include "garage/appearance/CarPlateSystem_UI.h"
#include "looks_fixture.h"
#include "platform/engine/render/text_mesh.h"
#include "platform/engine/ui/input_field.h"

namespace {

using lookstest::LooksPageTest;
using engine::Prefs;

// Holds the car's plate component, the plate panel and its text field, so a test can act on the
// panel and read the result on the car.
class PlateEditorTest : public LooksPageTest {
 protected:
  // The order matters: the plate component exists once the car is shown, and the panel is looked
  // up after its tab is opened. The cash is set last, so a test starts with 2,000.
  void SetUp() override {
    LooksPageTest::SetUp();
    ASSERT_NE(ShowCar(), nullptr);
    plates = car->GetComponent<game::CarPlateSystem_Car>();
    ASSERT_TRUE(OpenPage());
    ASSERT_TRUE(Click("PlateTab"));
    w.Advance(0.2);  // the panel binds the car 0.1 s after its start
    panel = w->Find("PlatePanel")->GetComponent<game::CarPlateSystem_UI>();
    field = w->Find("PlateInput")->GetComponent<ui::InputField>();
    Prefs::SetInt("Currency", 2000);
  }
  // The four plate texts of the car, joined.
  std::string Texts() const {
    // Each text is followed by a bar, so four plates reading "A" give "A|A|A|A|" and one plate
    // left behind changes the string.
    std::string s;
    for (auto* t : {&plates->plate, &plates->plate2, &plates->plate3, &plates->plate4}) s += (*t)->text + "|";
    return s;
  }
  // Both USA plates must be on and the EU plate off, so a mix of the two styles counts as not USA.
  bool Usa() const { return plates->plate_USA->activeSelf() && plates->plate_USA2->activeSelf() && !plates->plate_EU->activeSelf(); }
  void Type(const std::string& text) {
    field->Focus();
    field->SetText(text);
    // The Buy button is decided in the frame update, so its state is right one frame after the
    // text changes.
    w.Frames(1);
  }
  game::CarPlateSystem_Car* plates = nullptr;
  game::CarPlateSystem_UI* panel = nullptr;
  ui::InputField* field = nullptr;
};

TEST_F(PlateEditorTest, AFirstLaunchShowsTheDefaultEuPlate) {
  EXPECT_EQ(Prefs::GetString("Plate"), "ZENTORIVAX");
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Prefs::GetInt("PlateType", -1), 0);
  EXPECT_EQ(Texts(), "ZENTORIVAX|ZENTORIVAX|ZENTORIVAX|ZENTORIVAX|");
  EXPECT_FALSE(Usa());
  EXPECT_EQ(field->text(), "ZENTORIVAX");
  EXPECT_FALSE(Shown("PlateBuyButton"));
  EXPECT_TRUE(Shown("PlateEUButtonMark"));
}

TEST_F(PlateEditorTest, TypingPreviewsOnTheCarAndBuyFollowsTheDifference) {
  Type("ST 2026");
  EXPECT_EQ(Texts(), "ST 2026|ST 2026|ST 2026|ST 2026|");
  EXPECT_TRUE(Shown("PlateBuyButton"));
  Type("ZENTORIVAX");
  EXPECT_FALSE(Shown("PlateBuyButton")) << "typing the stored text back";
  // A style alone shows its plates and Buy; Buy stores the style with the same text.
  field->SubmitEdit();
  ASSERT_TRUE(Click("PlateUSAButton"));
  EXPECT_TRUE(Usa());
  EXPECT_TRUE(Shown("PlateBuyButton"));
  ASSERT_TRUE(Click("PlateBuyButton"));
  EXPECT_EQ(Prefs::GetInt("PlateType"), 1);
  EXPECT_EQ(Prefs::GetString("Plate"), "ZENTORIVAX");
  // One Buy costs 500 even when just the style changed: 2000 - 500 = 1500.
  EXPECT_EQ(game::KX_API::GetCurrency(), 1500);
  EXPECT_FALSE(Shown("PlateBuyButton"));
}

TEST_F(PlateEditorTest, CancelPutsTheStoredPlateBackOnTheCarAndInTheField) {
  Type("NEW");
  ASSERT_TRUE(Click("PlateUSAButton"));
  ASSERT_TRUE(Click("WheelsTab"));  // leaving the panel
  EXPECT_EQ(Texts(), "ZENTORIVAX|ZENTORIVAX|ZENTORIVAX|ZENTORIVAX|");
  EXPECT_FALSE(Usa());
  EXPECT_EQ(field->text(), "ZENTORIVAX");
  EXPECT_EQ(Prefs::GetString("Plate"), "ZENTORIVAX");
}

TEST_F(PlateEditorTest, TheStoredPlateIsCutToTheFieldsLimitWithoutControlCharacters) {
  field->characterLimit = 0;  // text that reached the field some other way
  // The literal is split because a hex escape takes in each hex digit that follows, and D, E and F
  // are hex digits. Control characters must go before the cut: cutting to ten first would keep the
  // tab and \x01 and leave just "ABCDEFGH".
  field->SetTextWithoutNotify("AB\tC\x01" "DEFGHIJKLMNOP");
  field->characterLimit = 10;
  w.Frames(1);
  ASSERT_TRUE(Click("PlateBuyButton"));
  EXPECT_EQ(Prefs::GetString("Plate"), "ABCDEFGHIJ");
  EXPECT_EQ(plates->plate->text, "ABCDEFGHIJ");
  // The limit counts characters, not bytes: each umlaut takes two bytes in UTF-8, so a byte limit
  // of 2 would leave "Ä" alone.
  EXPECT_EQ(game::CleanPlateText("Ä\nÖ1", 2), "ÄÖ");
}

TEST_F(PlateEditorTest, AShortfallShowsTheNoticeAndStoresNothing) {
  // One short of the 500 price.
  Prefs::SetInt("Currency", 499);
  Type("BROKE");
  ASSERT_TRUE(Click("PlateBuyButton"));
  EXPECT_TRUE(Shown("PlateNotEnoughCash"));
  EXPECT_EQ(Prefs::GetString("Plate"), "ZENTORIVAX");
  EXPECT_EQ(game::KX_API::GetCurrency(), 499);
  w.Advance(5.1);
  EXPECT_FALSE(Shown("PlateNotEnoughCash"));
}

class OddPlateTypeTest : public PlateEditorTest {
 protected:
  void SetUp() override {
    // Stored before the base set-up shows the car and opens the panel, so both start from style 2.
    Prefs::SetInt("PlateType", 2);
    PlateEditorTest::SetUp();
  }
};

TEST_F(OddPlateTypeTest, AnyStyleOtherThanZeroShowsTheUsaPlateAndMarksNoButton) {
  EXPECT_TRUE(Usa());
  EXPECT_FALSE(Shown("PlateEUButtonMark"));
  EXPECT_FALSE(Shown("PlateUSAButtonMark"));
  EXPECT_FALSE(Shown("PlateBuyButton"));
}

TEST(PlateWithoutCar, StyleButtonsDoNothingUntilACarIsBound) {
  engine::testing::World w;
  auto* o = w->CreateObject("Panel");
  auto* panel = o->AddComponent<game::CarPlateSystem_UI>();
  auto* b1 = w->CreateObject("EU")->AddComponent<ui::Button>();
  panel->type1 = b1;
  w.Frames(1);
  panel->Type1();
  EXPECT_TRUE(b1->interactable);
  // The default text is in the store although this world has no car.
  EXPECT_EQ(Prefs::GetString("Plate"), "ZENTORIVAX");
}

}  // namespace
