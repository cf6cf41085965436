/*
 * Builds widgets on a canvas in a World and drives them from code and by simulated clicks, with no
 * window or real pointer. Layout comes first, since hit tests rest on each widget's world
 * rectangle. Next come the rules for values and their notifications, then buttons, hit testing and
 * text input. Listeners append to local vectors or counters, so the tests check the order and
 * number of calls as well as the final state. The fixture's canvas is the default parent for
 * whatever Place creates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/log.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/pointer.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"
#include "platform/engine/world.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class UiWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = w.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::RectTransform>();
  }
  // An object with a RectTransform placed by its bottom-left corner in the parent (the canvas by default).
  GameObject* Place(const std::string& name, ui::Rect r, GameObject* parent = nullptr) {
    GameObject* o = w.CreateObject(name, &(parent ? parent : canvas)->transform());
    auto* rt = o->AddComponent<ui::RectTransform>();
    // With anchors and pivot all at zero, the position below is simply the offset from the
    // parent's bottom-left corner.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->size = {r.width, r.height};
    return o;
  }
  ui::Button* MakeButton(const std::string& name, ui::Rect r, GameObject* parent = nullptr) {
    GameObject* o = Place(name, r, parent);
    // The image gives the button something to be hit on and to tint; the button takes it as its
    // target.
    o->AddComponent<ui::Image>();
    return o->AddComponent<ui::Button>();
  }

  engine::World w;
  GameObject* canvas = nullptr;
};

// ---------------------------------------------------------------- layout

TEST_F(UiWidgetTest, WorldRectFollowsAnchorsPivotParentAndScale) {
  // Anchors are fractions of the parent's rectangle, and size is added to the span between them.
  // With a margin of -20 on a 400 x 200 parent, 380 x 180 remains, centred at (770, 450). For the
  // top-right row the pivot lands at (1155, 635), and taking off 40 each way gives (1115, 595).
  struct Case {
    const char* what;
    ui::Vec2 anchorMin, anchorMax, pivot, pos, size;
    float scale, parentScale;
    ui::Rect expected;
  };
  // The parent panel is 400 x 200 in the middle of the canvas: (760, 440) to (1160, 640).
  const Case cases[] = {
      {"centred default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, 1, 1, {910, 490, 100, 100}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, 1, 1, {770, 460, 50, 30}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, 1, 1, {1115, 595, 40, 40}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, 1, 1, {770, 450, 380, 180}},
      {"stretched across only", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 50}, 1, 1, {760, 515, 400, 50}},
      {"own scale about the pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, 2, 1, {860, 440, 200, 200}},
      {"parent scaled about its pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, 1, 0.5f, {865, 500, 25, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* panel = w.CreateObject("Panel", &canvas->transform());
    auto* prt = panel->AddComponent<ui::RectTransform>();
    prt->size = {400, 200};
    // Scale comes from the object's ordinary transform. At 0.5 about its centre (960, 540) the
    // panel's corner moves to (860, 490), and the child's offset (10, 20) shrinks to (5, 10),
    // which gives (865, 500).
    panel->transform().SetLocalScale({c.parentScale, c.parentScale, 1});
    GameObject* child = w.CreateObject("Child", &panel->transform());
    auto* rt = child->AddComponent<ui::RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.pos;
    rt->size = c.size;
    child->transform().SetLocalScale({c.scale, c.scale, 1});
    ui::Rect r = rt->WorldRect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
    panel->SetActive(false);  // keep the next case's hierarchy alone
  }
  // The canvas object itself covers the whole canvas whatever its own fields say.
  EXPECT_EQ(canvas->GetComponent<ui::RectTransform>()->WorldRect(), ui::kCanvasRect);
}

// ---------------------------------------------------------------- values

// How one widget is driven by the shared table below.
struct Probe {
  std::function<void(int step, bool notify)> set;  // sets the case's value number `step`
  std::function<std::string()> read;
};

TEST_F(UiWidgetTest, SettingFromCodeNotifiesOnlyWhenTheStoredValueChanges) {
  struct Case {
    const char* what;
    // Adds the widget to the given object, hooks a listener that counts into `calls`, and returns
    // closures to set and read it. The counter is held by reference, so it must outlive the steps.
    std::function<Probe(GameObject&, int& calls)> make;
    std::vector<std::string> stored;  // value after each of the 5 steps
  };
  // Steps: set, set (stores the same), set (a change), set without notify, set (stores the same).
  const std::vector<int> expectedCalls = {1, 1, 2, 2, 2};
  const Case cases[] = {
      {"slider clamps to its range",
       [](GameObject& o, int& calls) {
         auto* s = o.AddComponent<ui::Slider>();
         s->onValueChanged.AddListener([&calls](float) { ++calls; });
         // Static because the returned closure runs after this function has ended and uses the
         // array without capturing it. The same holds for the other rows.
         static const float v[] = {2, 5, 0.5f, -1, -3};
         return Probe{[s](int i, bool n) { n ? s->SetValue(v[i]) : s->SetValueWithoutNotify(v[i]); },
                      [s] { return fmt::format("{}", s->value()); }};
       },
       {"1", "1", "0.5", "0", "0"}},
      {"whole-number slider rounds",
       [](GameObject& o, int& calls) {
         auto* s = o.AddComponent<ui::Slider>();
         // The range is set before the listener is added, so setup cannot add to the count.
         s->SetMaxValue(10);
         s->SetWholeNumbers(true);
         s->onValueChanged.AddListener([&calls](float) { ++calls; });
         // 2.2 and 1.8 both round to 2, so the second step is no change although the inputs
         // differ.
         static const float v[] = {2.2f, 1.8f, 4, 7, 6.6f};
         return Probe{[s](int i, bool n) { n ? s->SetValue(v[i]) : s->SetValueWithoutNotify(v[i]); },
                      [s] { return fmt::format("{}", s->value()); }};
       },
       {"2", "2", "4", "7", "7"}},
      {"toggle",
       [](GameObject& o, int& calls) {
         auto* t = o.AddComponent<ui::Toggle>();
         t->onValueChanged.AddListener([&calls](bool) { ++calls; });
         static const bool v[] = {true, true, false, true, true};
         return Probe{[t](int i, bool n) { n ? t->SetIsOn(v[i]) : t->SetIsOnWithoutNotify(v[i]); },
                      [t] { return std::string(t->isOn() ? "on" : "off"); }};
       },
       {"on", "on", "off", "on", "on"}},
      {"dropdown clamps to its options",
       [](GameObject& o, int& calls) {
         auto* d = o.AddComponent<ui::Dropdown>();
         // Four options make 3 the last valid index, so 9 and 12 both store 3 and only the first
         // one notifies.
         d->SetOptions({"a", "b", "c", "d"});
         d->onValueChanged.AddListener([&calls](int) { ++calls; });
         static const int v[] = {9, 12, 1, 0, -4};
         return Probe{[d](int i, bool n) { n ? d->SetValue(v[i]) : d->SetValueWithoutNotify(v[i]); },
                      [d] { return std::to_string(d->value()); }};
       },
       {"3", "3", "1", "0", "0"}},
      {"input field filters by content type",
       [](GameObject& o, int& calls) {
         auto* f = o.AddComponent<ui::InputField>();
         // Filtering comes before the comparison: "1a2" becomes "12", equals the stored text and
         // stays silent.
         f->contentType = ui::ContentType::IntegerNumber;
         f->onValueChanged.AddListener([&calls](const std::string&) { ++calls; });
         static const char* v[] = {"12", "1a2", "7", "8", "8x"};
         return Probe{[f](int i, bool n) { n ? f->SetText(v[i]) : f->SetTextWithoutNotify(v[i]); },
                      [f] { return f->text(); }};
       },
       {"12", "12", "7", "8", "8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    Probe p = c.make(*Place(c.what, {0, 0, 100, 100}), calls);
    for (int step = 0; step < 5; ++step) {
      // Only step 3 uses the setter that does not notify.
      p.set(step, step != 3);
      EXPECT_EQ(p.read(), c.stored[static_cast<size_t>(step)]) << "step " << step;
      EXPECT_EQ(calls, expectedCalls[static_cast<size_t>(step)]) << "step " << step;
    }
  }
}

TEST_F(UiWidgetTest, SliderRangeChangesReclampAndNotify) {
  auto* s = Place("S", {0, 0, 10, 10})->AddComponent<ui::Slider>();
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetValue(0.8f);
  s->SetMaxValue(0.5f);  // pulls the value down
  s->SetMinValue(0.2f);  // value 0.5 still inside: no call
  // NaN is ignored: clamping could not place it, and storing it would spoil later comparisons.
  s->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(seen, (std::vector<float>{0.8f, 0.5f}));
  EXPECT_FLOAT_EQ(s->value(), 0.5f);
  // The value sits at the top of the range: (0.5 - 0.2) / (0.5 - 0.2) = 1.
  EXPECT_FLOAT_EQ(s->normalizedValue(), 1.f);
}

TEST_F(UiWidgetTest, ToggleGroupKeepsOneOn) {
  auto* g = Place("Group", {0, 0, 10, 10})->AddComponent<ui::ToggleGroup>();
  ui::Toggle* t[3];
  std::vector<std::string> events;
  for (int i = 0; i < 3; ++i) {
    t[i] = Place("T" + std::to_string(i), {0, 0, 10, 10})->AddComponent<ui::Toggle>();
    t[i]->SetGroup(g);
    // The index is captured by value, because the loop variable is gone by the time the listener
    // runs.
    t[i]->onValueChanged.AddListener([&events, i](bool on) { events.push_back(fmt::format("{}{}", i, on ? "+" : "-")); });
  }
  t[0]->SetIsOn(true);
  t[2]->SetIsOn(true);
  EXPECT_EQ(events, (std::vector<std::string>{"0+", "0-", "2+"}));  // the old one reports off first
  // Refused while allowSwitchOff is false, its default. Switching on another toggle is then the
  // only way to turn this one off.
  t[2]->SetIsOn(false);  // the group needs one on
  EXPECT_TRUE(t[2]->isOn());
  g->allowSwitchOff = true;
  t[2]->SetIsOn(false);
  EXPECT_FALSE(g->AnyTogglesOn());
}

TEST_F(UiWidgetTest, DropdownCaptionFollowsTheChosenOption) {
  GameObject* o = Place("Quality", {0, 0, 300, 60});
  auto* caption = Place("Label", {0, 0, 300, 60}, o)->AddComponent<ui::Text>();
  auto* d = o->AddComponent<ui::Dropdown>();
  d->captionText = caption;
  std::vector<int> seen;
  d->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
  // The value stays 0, so the caption is filled in without a notification; that is why the list of
  // calls below begins with 2.
  d->SetOptions({"Low", "Medium", "High"});
  EXPECT_EQ(caption->text, "Low");
  d->SetValue(2);
  EXPECT_EQ(caption->text, "High");
  // Index 2 no longer exists and is pulled down to 1, which counts as a change and notifies.
  d->SetOptions({"Low", "Medium"});  // the chosen option went away
  EXPECT_EQ(d->value(), 1);
  EXPECT_EQ(caption->text, "Medium");
  // Clearing puts the value back to 0 with a notification and empties the caption, since there is
  // no option to show.
  d->ClearOptions();
  EXPECT_EQ(caption->text, "");
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
}

TEST_F(UiWidgetTest, ImageFillAmountIsClampedAndNaNReadsAsEmpty) {
  struct Case {
    float in, out;
  };
  // NaN needs its own row because it compares false with both limits, so an ordinary clamp may
  // pass it through. The infinities go to the nearest end.
  const Case cases[] = {{0.25f, 0.25f}, {-1, 0}, {3, 1}, {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), 1}, {-std::numeric_limits<float>::infinity(), 0}};
  auto* img = Place("Bar", {0, 0, 10, 10})->AddComponent<ui::Image>();
  // Added once and reused, so each row overwrites the alpha of the row before.
  auto* group = canvas->AddComponent<ui::CanvasGroup>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    img->SetFillAmount(c.in);
    EXPECT_EQ(img->fillAmount(), c.out);
    group->SetAlpha(c.in);  // the same rule for a group's alpha
    EXPECT_EQ(group->alpha(), c.out);
  }
}

// ---------------------------------------------------------------- buttons

TEST_F(UiWidgetTest, ButtonIgnoresClickWhenItCannotInteract) {
  struct Case {
    const char* what;
    std::function<void(GameObject& panel, ui::Button&)> block;
  };
  // Each row blocks the button from a different level: its own flag, a group above it, its object,
  // its parent or the component itself.
  const Case cases[] = {
      {"interactable off", [](GameObject&, ui::Button& b) { b.interactable = false; }},
      {"group above not interactable", [](GameObject& panel, ui::Button&) { panel.AddComponent<ui::CanvasGroup>()->interactable = false; }},
      {"object inactive", [](GameObject&, ui::Button& b) { b.gameObject().SetActive(false); }},
      {"parent inactive", [](GameObject& panel, ui::Button&) { panel.SetActive(false); }},
      {"component disabled", [](GameObject&, ui::Button& b) { b.SetEnabled(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* panel = Place("Panel", {0, 0, 500, 500});
    ui::Button* b = MakeButton("Buy", {10, 10, 100, 50}, panel);
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // Checked before blocking, so that the refusals below can only come from the row's own change.
    ASSERT_TRUE(b->IsInteractable());
    c.block(*panel, *b);
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_FALSE(b->Click());
    // The pointer route has to refuse just as the direct call does, without running the listener.
    EXPECT_FALSE(ui::ClickObject(b->gameObject()));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->CurrentColor(), b->colors.disabledColor);
    // Hides this row's widgets, which lie in the same place as those of the next row.
    panel->SetActive(false);
  }
}

TEST_F(UiWidgetTest, ClickRunsHandlersInOrderFromASnapshotAndSurvivesAThrow) {
  ui::Button* b = MakeButton("Go", {0, 0, 100, 50});
  std::vector<int> order;
  // Declared early because the second listener refers to it, though it gets its token only after
  // that listener has been added.
  engine::EventToken third = 0;
  b->onClick.AddListener([&] { order.push_back(1); });
  // Removes the third listener and then throws, both in the middle of a click. The third still
  // runs this time, as the click works from a list taken at its start and an exception ends only
  // the listener that threw.
  b->onClick.AddListener([&] {
    order.push_back(2);
    b->onClick.RemoveListener(third);  // takes effect on the next click
    throw std::runtime_error("wallet offline");
  });
  third = b->onClick.AddListener([&] { order.push_back(3); });
  LogCapture log;
  // True means that the click was accepted; a failing listener goes to the error log and not into
  // the result.
  EXPECT_TRUE(b->Click());
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(log.Contains("wallet offline", LogLevel::Error));
  order.clear();
  // The removal now shows. This listener removes the same token again and throws again, and
  // neither disturbs the click.
  b->Click();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  b->onClick.RemoveAllListeners();
  // Still accepted with no listeners left, so the result says nothing about whether anything ran.
  EXPECT_TRUE(b->Click());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(UiWidgetTest, ClickObjectRaisesPointerEventsAroundTheWidgetAction) {
  ui::Button* b = MakeButton("Go", {0, 0, 100, 50});
  auto* ph = b->gameObject().AddComponent<ui::PointerHandlers>();
  std::vector<std::string> order;
  ph->onPointerDown.AddListener([&] { order.push_back("down"); });
  ph->onPointerUp.AddListener([&] { order.push_back("up"); });
  ph->onPointerClick.AddListener([&] { order.push_back("pointer-click"); });
  b->onClick.AddListener([&] { order.push_back("click"); });
  EXPECT_TRUE(ui::ClickObject(b->gameObject()));
  // The widget's own action comes between the release and the pointer click, so an onPointerClick
  // listener already sees its effect.
  EXPECT_EQ(order, (std::vector<std::string>{"down", "up", "click", "pointer-click"}));

  auto* t = Place("Sound", {0, 200, 50, 50})->AddComponent<ui::Toggle>();
  EXPECT_TRUE(ui::ClickObject(t->gameObject()));
  EXPECT_TRUE(t->isOn());
  // An object without a widget or pointer handlers reports false.
  EXPECT_FALSE(ui::ClickObject(*Place("Label", {0, 300, 50, 50})));  // nothing to click
}

TEST_F(UiWidgetTest, CurrentColorShowsPressedAndTheDrawColorCarriesGroupAlpha) {
  ui::Button* b = MakeButton("Go", {0, 0, 100, 50});
  auto* img = b->GetComponent<ui::Image>();
  img->color = {1, 0, 0, 1};
  EXPECT_EQ(b->target(), img);
  EXPECT_EQ(b->CurrentColor(), b->colors.normalColor);
  b->SetPressed(true);
  EXPECT_EQ(b->CurrentColor(), b->colors.pressedColor);
  // The group sits on the canvas, above the button, so its alpha has to come down through the
  // hierarchy.
  canvas->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
  // Image colour times the button's state colour, channel by channel, with alpha also multiplied
  // by the group's. Red 1 leaves the pressed colour's red, green 0 stays 0 and alpha becomes 0.5.
  engine::Color c = img->DrawColor();
  EXPECT_FLOAT_EQ(c.r, b->colors.pressedColor.r);
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  b->gameObject().SetActive(false);
  b->gameObject().SetActive(true);
  EXPECT_FALSE(b->pressed());  // a press does not survive deactivation
}

// ---------------------------------------------------------------- hit

TEST_F(UiWidgetTest, HitPicksTheTopMostInteractableWidget) {
  // Each overlap stands apart from the others, so one point below tests one rule. Siblings made
  // later are drawn on top and are asked first.
  MakeButton("Under", {100, 100, 200, 200});
  MakeButton("Over", {150, 150, 200, 200});  // later sibling: on top
  // A child of Over, covering (160, 160) to (210, 210) in canvas space. A hit on it is passed up
  // to the button that owns it.
  Place("Label", {10, 10, 50, 50}, w.Find("Over"))->AddComponent<ui::Text>();
  MakeButton("Blocked", {500, 100, 100, 100});
  // An image without a widget still takes the hit, so the button under it cannot be reached and
  // the result is null.
  Place("Blocker", {500, 100, 100, 100})->AddComponent<ui::Image>();  // a plain panel on top
  MakeButton("BelowGlass", {700, 100, 100, 100});
  // Turning off raycastTarget lets the pointer through this one image; the group on Ghost further
  // down does so for its whole object.
  Place("Glass", {700, 100, 100, 100})->AddComponent<ui::Image>()->raycastTarget = false;
  MakeButton("BelowGhost", {900, 100, 100, 100});
  GameObject* ghost = Place("Ghost", {900, 100, 100, 100});
  ghost->AddComponent<ui::Image>();
  ghost->AddComponent<ui::CanvasGroup>()->blocksRaycasts = false;
  MakeButton("Loose", {1100, 100, 100, 100})->gameObject().transform().SetParent(nullptr);  // under no canvas: not UI
  MakeButton("DisabledUnder", {100, 600, 100, 100});
  // Kept so that it can be switched off after the table has run, when the same point must then
  // give nothing.
  ui::Button* disabledTop = MakeButton("DisabledTop", {100, 600, 100, 100});
  // A canvas made after the main one; its sorting order, not the making order, puts it on top.
  GameObject* popupCanvas = w.CreateObject("Popup");
  popupCanvas->AddComponent<ui::Canvas>()->sortingOrder = 5;
  popupCanvas->AddComponent<ui::RectTransform>();
  MakeButton("PopupOk", {1500, 800, 200, 100}, popupCanvas);
  // Made after the popup but on the main canvas, so creation order alone would put it in front.
  MakeButton("BehindPopup", {1500, 800, 200, 100});

  struct Case {
    ui::Vec2 at;
    const char* expected;  // nullptr: nothing
  };
  const Case cases[] = {
      {{120, 120}, "Under"},        {{200, 200}, "Over"},    {{170, 170}, "Over"},  // the label answers for its button
      {{550, 150}, nullptr},        {{750, 150}, "BelowGlass"}, {{950, 150}, "BelowGhost"},
      {{1150, 150}, nullptr},       {{150, 650}, "DisabledTop"}, {{1600, 850}, "PopupOk"},
      {{1900, 1000}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("({}, {})", c.at.x, c.at.y));
    GameObject* h = ui::Hit(w, c.at);
    if (!c.expected) {
      // The message is built only when the check fails, and then h is not null, so reading its
      // name is fine.
      EXPECT_EQ(h, nullptr) << h->name;
    } else {
      // Has to stop the test on failure, because the next line reads through h.
      ASSERT_NE(h, nullptr) << "expected " << c.expected;
      EXPECT_EQ(h->name, c.expected);
    }
  }
  disabledTop->interactable = false;  // still on top: it blocks the one below
  EXPECT_EQ(ui::Hit(w, {150, 650}), nullptr);
  // Below the main canvas now, so the same point finds the button that the popup covered before.
  popupCanvas->GetComponent<ui::Canvas>()->sortingOrder = -1;
  GameObject* h = ui::Hit(w, {1600, 850});
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->name, "BehindPopup");
}

// ---------------------------------------------------------------- input

TEST_F(UiWidgetTest, InputFieldKeepsWhatItsContentTypeAndLimitAllow) {
  struct Case {
    ui::ContentType type;
    int limit;
    const char* typed;
    const char* kept;
  };
  using CT = ui::ContentType;
  // Integers keep a minus only at the start, and decimals keep just the first point. Names lose
  // leading and doubled spaces, get a capital at each word start and keep one apostrophe. The
  // literal with broken bytes is split before b, because b is a hex digit and would be read as
  // part of the escape.
  const Case cases[] = {
      {CT::Standard, 0, "Hello, World!", "Hello, World!"},
      {CT::Standard, 5, "Hello, World!", "Hello"},
      {CT::Standard, 3, "h\xC3\xA9llo", "h\xC3\xA9l"},  // the limit counts characters, not bytes
      {CT::Standard, 0, "a\nb\tc", "abc"},               // one line, no control characters
      {CT::Standard, 0, "a\xFF\xC3" "b", "ab"},          // broken UTF-8 is dropped
      {CT::IntegerNumber, 0, "-12a3-4", "-1234"},
      {CT::IntegerNumber, 3, "12345", "123"},
      {CT::DecimalNumber, 0, "-3.1.4x5", "-3.145"},
      {CT::Alphanumeric, 0, "ab_c 12!\xC3\xA9", "abc12"},
      {CT::Name, 0, "  jOHN  o'neil's", "John O'neils"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto* f = Place("Field", {0, 0, 300, 60})->AddComponent<ui::InputField>();
    // Type and limit come before the typing, since text is filtered as it is appended.
    f->contentType = c.type;
    f->characterLimit = c.limit;
    f->AppendInput(c.typed);
    EXPECT_EQ(f->text(), c.kept);
    f->gameObject().SetActive(false);
  }
}

TEST_F(UiWidgetTest, InputFieldTypingEditsAndEndsAsTheWindowDrivesIt) {
  GameObject* o = Place("Plate", {0, 0, 300, 60});
  auto* shown = Place("Text", {0, 0, 300, 60}, o)->AddComponent<ui::Text>();
  auto* f = o->AddComponent<ui::InputField>();
  f->textComponent = shown;
  f->characterLimit = 4;
  std::vector<std::string> changes, ends;
  f->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  f->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

  // Clicking an input field gives it the keyboard focus, which is looked up per world.
  EXPECT_TRUE(ui::ClickObject(*o));
  EXPECT_EQ(ui::InputField::Focused(w), f);
  f->AppendInput("ab");
  // "ab" has used two of the four characters, so the accented letter and x fit and y and z are
  // cut. The text is then four characters in five bytes.
  f->AppendInput("\xC3\xA9xyz");  // only two more fit
  // The field is full, so nothing is stored: it returns false and raises no change event.
  EXPECT_FALSE(f->AppendInput("q"));
  EXPECT_TRUE(f->Backspace());  // removes the whole two-byte character
  // Ends the edit: reports the final text once through onEndEdit and gives up the focus.
  f->SubmitEdit();
  // Three entries for five edit calls: the refused "q" and the submit add none.
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "ab\xC3\xA9x", "ab\xC3\xA9"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"ab\xC3\xA9"}));
  EXPECT_EQ(shown->text, "ab\xC3\xA9");
  EXPECT_EQ(ui::InputField::Focused(w), nullptr);
  f->interactable = false;
  // A field that is not interactable refuses text from code as well as focus.
  EXPECT_FALSE(f->AppendInput("1"));
  EXPECT_FALSE(f->Focus());
}

}  // namespace
