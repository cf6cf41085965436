/*
 * Plays the consent gate through the menu's real service objects: type an age, press agree or
 * decline, then read the stored answer and the flags that reached the scripted ad service. Until
 * an answer is stored there is no hub and the name entry stays off; either answer releases both.
 * Relaunch acts out a new start of the game on the same stored state, which is how the tests check
 * that a given answer still holds.
 */
#include <algorithm>
#include <optional>

#include "ads_fixture.h"
#include "platform/engine/render/application.h"
#include "platform/engine/ui/input_field.h"
#include "scenes/menu/menu_pages.h"
#include "services/PrivacyFlags.h"
#include "services/PrivacyPolicy.h"

using engine::Prefs;
using game::AdsHub;
using game::PrivacyPolicy;

namespace {

// Stands in for the player-name entry that the gate holds back.
class NameEntry : public engine::Component {};

class PrivacyPolicyTest : public adstest::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // The menu's own service objects, as the menu builds them.
    builders[0] = [](engine::World& world) {
      world.CreateObject("UI_Manager")->AddComponent<NameEntry>();
      scenes::MenuPage page{world, nullptr, nullptr, nullptr, nullptr};
      scenes::BuildMenuServices(page);
      // The search includes inactive objects, so the gate is found whatever state the builder left
      // it in.
      auto* gate = world.FindObjectOfType<PrivacyPolicy>(true);
      gate->nameEntry = world.FindObjectOfType<NameEntry>(true);
    };
    engine::Application::TakeOpenedUrls();
  }
  // The game closes and starts again on the same stored state, with a fresh ad service.
  void Relaunch() {
    // The hub survives a scene load, so without this the old one would stay and never start the
    // new service.
    if (AdsHub* hub = AdsHub::Instance()) w->Destroy(&hub->gameObject());
    w.Frames(1);
    // The new service begins with an empty record and no flags; whatever it shows after the load
    // was sent during this launch.
    ads = std::make_shared<ads::ScriptedAdService>();
    ads::Sdk::Install(w.world(), ads);
    Load(0);
  }
  void Answer(bool agree, const std::string& age) {
    auto* field = w->FindIncludingInactive("AgeInput")->GetComponent<ui::InputField>();
    field->contentType = ui::ContentType::Standard;  // scene data: the gate copes with any text
    field->SetText(age);
    ASSERT_TRUE(w.Click(agree ? "AgreeButton" : "DeclineButton"));
    w.Frames(1);
  }
  bool NameEntryOn() { return w->FindObjectOfType<NameEntry>(true)->enabled(); }
};

TEST_F(PrivacyPolicyTest, FirstLaunchAsksAndHoldsTheMenuBack) {
  Load(0);
  // Longer than the hub's 3 s first-load delay, so a hub running unseen would have left calls
  // behind.
  w.Advance(4);
  EXPECT_TRUE(w.Active("PrivacyPanel"));
  EXPECT_FALSE(Prefs::HasKey("UserAgreement"));
  EXPECT_EQ(AdsHub::Instance(), nullptr);
  EXPECT_TRUE(ads->calls().empty());  // the ad service is not even configured
  EXPECT_FALSE(NameEntryOn());
}

// An empty optional means the flag was never sent. Below 13 coppa is true (12 yes, 13 no);
// agreement gives gdpr consent from 16 (15 no, 16 yes). Text that is no age leaves coppa unset,
// and gdpr too after an agreement, while a decline sets gdpr to false at any age. The ccpa flag
// follows the answer alone.
TEST_F(PrivacyPolicyTest, TheAnswerAndTheAgeSetThePrivacyFlags) {
  using O = std::optional<bool>;
  struct Case {
    bool agree;
    const char* age;
    O coppa, gdpr, ccpa;
  };
  const Case cases[] = {
      {true, "12", true, false, false},    {true, "13", false, false, false},  {true, "15", false, false, false},
      {true, "16", false, true, false},    {true, "", {}, {}, false},          {true, "twelve", {}, {}, false},
      {true, "-4", {}, {}, false},         {true, " 16 ", false, true, false}, {false, "12", true, false, true},
      {false, "16", false, false, true},   {false, "", {}, false, true},       {false, "1x", {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.agree ? "agree " : "decline ") + c.age);
    // Clears the stored answer first, or the relaunch would skip the panel and leave nothing to
    // click.
    Prefs::DeleteAll();
    Relaunch();
    ASSERT_TRUE(w.Active("PrivacyPanel"));
    Answer(c.agree, c.age);
    // The default of -1 tells a missing answer from a stored decline, which is 0.
    EXPECT_EQ(Prefs::GetInt("UserAgreement", -1), c.agree ? 1 : 0);
    EXPECT_EQ(ads->coppa(), c.coppa);
    EXPECT_EQ(ads->gdprConsent(), c.gdpr);
    EXPECT_EQ(ads->ccpaDoNotSell(), c.ccpa);
    // Both answers release the menu.
    EXPECT_FALSE(w.Active("PrivacyPanel"));
    EXPECT_NE(AdsHub::Instance(), nullptr);
    EXPECT_TRUE(NameEntryOn());
  }
}

TEST_F(PrivacyPolicyTest, FlagsReachTheAdServiceBeforeItStartsOnEveryLaunch) {
  Load(0);
  Answer(true, "16");
  // at gives a call's position, or the size of the list when it is absent. A missing flag
  // therefore fails its comparison, and the last condition catches a missing "initialize", which
  // would otherwise make the others pass.
  auto order = [&] {
    const auto& calls = ads->calls();
    auto at = [&](const char* call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
    return at("coppa false") < at("initialize") && at("gdpr true") < at("initialize") && at("ccpa false") < at("initialize") &&
           at("initialize") < static_cast<long>(calls.size());
  };
  EXPECT_TRUE(order());
  Relaunch();
  // No panel, the hub and the name entry at once, and the stored flags again before the start.
  EXPECT_FALSE(w.Active("PrivacyPanel"));
  EXPECT_FALSE(w.Active("PrivacyPolicy"));
  EXPECT_NE(AdsHub::Instance(), nullptr);
  EXPECT_TRUE(NameEntryOn());
  EXPECT_TRUE(order());
}

TEST_F(PrivacyPolicyTest, TheAdServiceKnowsOnlyARandomInstallIdAndNoneForAChildOrADecline) {
  struct Case {
    bool agree;
    const char* age;
    bool id;
  };
  // A missing age does not withhold the id; only an age known to be a child's, or a decline, does.
  for (const Case& c : {Case{true, "30", true}, Case{true, "", true}, Case{true, "9", false}, Case{false, "30", false}}) {
    SCOPED_TRACE(std::string(c.agree ? "agree " : "decline ") + c.age);
    Prefs::DeleteAll();
    Relaunch();
    Answer(c.agree, c.age);
    w.Frames(2);
    EXPECT_EQ(!ads->userId().empty(), c.id);
    if (!c.id) continue;
    EXPECT_EQ(ads->userId().size(), 32u);
    EXPECT_EQ(ads->userId(), Prefs::GetString(game::PrivacyFlags::kInstallIdKey));
    // Copied, because Relaunch replaces the service it was read from.
    const std::string id = ads->userId();
    Relaunch();
    w.Frames(2);
    EXPECT_EQ(ads->userId(), id);  // one id per install
  }
}

TEST_F(PrivacyPolicyTest, LinkButtonsOpenTheirPagesWhenAnAddressIsSet) {
  Load(0);
  // The button can be clicked with no address set; it just opens nothing.
  ASSERT_TRUE(w.Click("UserAgreementButton"));
  EXPECT_TRUE(engine::Application::TakeOpenedUrls().empty());
  auto* gate = w->FindObjectOfType<PrivacyPolicy>();
  gate->privacyPolicyUrl = "https://example.org/privacy";
  ASSERT_TRUE(w.Click("PrivacyPolicyButton"));
  EXPECT_EQ(engine::Application::TakeOpenedUrls(), std::vector<std::string>{"https://example.org/privacy"});
  EXPECT_TRUE(w.Active("PrivacyPanel"));  // reading a page is no answer
}

TEST(ConsentAge, OnlyAWholeNumberOfAtLeastZeroIsAnAge) {
  struct Case {
    const char* text;
    std::optional<int> age;
  };
  // Blanks around the digits are dropped, but a sign, a fraction or letters make it no age. The
  // eleven-digit number does not fit an int and must give no age, not a wrapped value.
  for (const Case& c : {Case{"0", 0}, Case{"13", 13}, Case{" 7\t", 7}, Case{"", {}}, Case{"   ", {}}, Case{"-1", {}},
                        Case{"+5", {}}, Case{"12.5", {}}, Case{"abc", {}}, Case{"99999999999", {}}})
    EXPECT_EQ(game::ParseAge(c.text), c.age) << c.text;
}

}  // namespace
