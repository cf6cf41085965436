// The window's UI: where the canvas sits, the colours widgets are drawn in, and what pointers do to them.
#include <gtest/gtest.h>
#include <imgui.h>

#include "app/desktop/canvas_view.h"
#include "app/desktop/pointer_input.h"
#include "app/desktop/ui_painter.h"
#include "platform/engine/input.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/color_picker.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"
#include "desktop_scene.h"

namespace {

using namespace desktop_test;
using desktop::CanvasView;
using engine::Color;

// The scale is the smaller of the two window-to-canvas ratios for a 1920x1080 canvas, and the
// spare room is split evenly. At 1024x768 the scale is 1024/1920, the canvas is 576 high, and (768
// - 576) / 2 leaves 96 above and below. The 0x0 case expects the result of a 1x1 window.
TEST(CanvasView, KeepsTheCanvasShapeInAnyWindow) {
  struct Case {
    float w, h;
    float left, top, scale;
  } cases[] = {
      {1920, 1080, 0, 0, 1},        // exact
      {1280, 720, 0, 0, 2.f / 3},   // same shape, smaller
      {2560, 1080, 320, 0, 1},      // wider: bars left and right
      {1024, 768, 0, 96, 1024.f / 1920},  // taller: bars above and below
      {0, 0, 0, (1 - 1080.f / 1920) / 2, 1.f / 1920},  // a minimised window does not divide by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    CanvasView v = CanvasView::Fit(c.w, c.h);
    EXPECT_NEAR(v.scale, c.scale, 1e-5);
    EXPECT_NEAR(v.left, c.left, 1e-3);
    EXPECT_NEAR(v.top, c.top, 1e-3);
    // The canvas's bottom-left corner is at the bottom-left of the view, y flipped.
    EXPECT_NEAR(v.ScreenX(0), v.left, 1e-3);
    // Screen y grows downwards and canvas y upwards, so canvas y 0 lands at the top offset plus
    // the drawn height.
    EXPECT_NEAR(v.ScreenY(0), v.top + v.height(), 1e-3);
    // The round trip fails if only one direction flips y. Its tolerance is wider because going
    // back divides by the scale: at 1/1920, a rounding error on screen grows 1920 times.
    ui::Vec2 back = v.ToCanvas(v.ScreenX(300), v.ScreenY(200));
    EXPECT_NEAR(back.x, 300, 1e-2);
    EXPECT_NEAR(back.y, 200, 1e-2);
  }
}

// The painter works the tint out itself (without the engine's allocations): it must agree with the engine.
// A needle: a bar turned about its bottom middle, inside a node turned about its centre.
TEST(TurnedCorners, ComposeEachRotationAboutItsOwnPivot) {
  // Traced by hand: the upright bar runs from (110, 110) to (110, 160). Turning it 90 degrees
  // about its foot puts the tip at (60, 110), and the node's half turn about (110, 110) carries it
  // to (160, 110). Turning the bar about its middle instead would miss that point.
  engine::World world;
  auto* node = world.CreateObject("Needle");
  auto* nr = node->AddComponent<ui::RectTransform>();
  nr->anchorMin = nr->anchorMax = {0, 0};
  nr->pivot = {0.5f, 0.5f};
  nr->anchoredPosition = {110, 110};  // the rect 100..120 each way, turning about its centre
  nr->size = {20, 20};
  auto* bar = world.CreateObject("Tip", &node->transform());
  auto* br = bar->AddComponent<ui::RectTransform>();
  br->anchorMin = br->anchorMax = {0, 0};
  br->pivot = {0.5f, 0};
  br->anchoredPosition = {10, 10};  // the bar's foot on the node's centre (110, 110)
  br->size = {2, 50};
  ui::Vec2 q[4];
  // With no rotation on the bar or its parent the function returns false, which tells the caller
  // that there are no turned corners to use.
  EXPECT_FALSE(desktop::TurnedCorners(*bar, br->WorldRect(), q));
  bar->transform().SetLocalEulerAngles({0, 0, 90});  // points left
  node->transform().SetLocalEulerAngles({0, 0, -180});  // then half a turn: points right
  ASSERT_TRUE(desktop::TurnedCorners(*bar, br->WorldRect(), q));
  // Corners 2 and 3 are the bar's far end. Their midpoint cancels the bar's width of 2, leaving
  // the tip on its axis.
  const ui::Vec2 top{(q[2].x + q[3].x) / 2, (q[2].y + q[3].y) / 2};
  EXPECT_NEAR(top.x, 160, 1e-3);
  EXPECT_NEAR(top.y, 110, 1e-3);
}

// Compares the painter's colour with the engine's for three graphics: a button's own image, a
// label below that button, and an image tinted by a toggle on its parent.
TEST(GraphicColor, AgreesWithTheEnginesDrawColor) {
  engine::World w;
  auto* canvas = AddCanvas(w);
  auto* group = AddWidget(w, canvas, "Group", {0, 0, 500, 500});
  auto* cg = group->AddComponent<ui::CanvasGroup>();
  auto* btnObj = AddWidget(w, group, "Button", {10, 10, 100, 50});
  auto* img = btnObj->AddComponent<ui::Image>();
  img->color = {0.2f, 0.6f, 1, 1};
  auto* btn = btnObj->AddComponent<ui::Button>();
  auto* label = AddWidget(w, btnObj, "Label", {0, 0, 100, 50})->AddComponent<ui::Text>();
  label->color = {1, 1, 0, 1};
  // A toggle tinting its child's image rather than a graphic of its own.
  auto* remoteObj = AddWidget(w, group, "Remote", {10, 200, 100, 50});
  auto* remote = remoteObj->AddComponent<ui::Toggle>();
  auto* other = AddWidget(w, remoteObj, "Background", {0, 0, 100, 50})->AddComponent<ui::Image>();
  // The tint's owner is not on the image's own object here, so looking only there would miss it.
  remote->targetGraphic = other;

  // The steps build on each other, so their order matters. The button stays pressed from the
  // second step on, the faded step makes it interactable again, and the last step unlocks the
  // group but leaves its alpha at 0.4. The lambdas capture nothing, which lets them convert to
  // plain function pointers; the widgets come in as arguments.
  struct Step {
    const char* what;
    void (*apply)(ui::CanvasGroup*, ui::Button*, ui::Toggle*);
  } steps[] = {
      {"normal", [](ui::CanvasGroup*, ui::Button*, ui::Toggle*) {}},
      {"pressed", [](ui::CanvasGroup*, ui::Button* b, ui::Toggle*) { b->SetPressed(true); }},
      {"not interactable", [](ui::CanvasGroup*, ui::Button* b, ui::Toggle*) { b->interactable = false; }},
      {"faded group", [](ui::CanvasGroup* g, ui::Button* b, ui::Toggle*) { b->interactable = true, g->SetAlpha(0.4f); }},
      {"group locks", [](ui::CanvasGroup* g, ui::Button*, ui::Toggle*) { g->interactable = false; }},
      {"remote target highlighted", [](ui::CanvasGroup* g, ui::Button*, ui::Toggle* t) {
         g->interactable = true;
         t->colors.highlightedColor = {1, 0, 0, 1};
         t->SetHighlighted(true);
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.apply(cg, btn, remote);
    // The casts give the braced list a single element type, which the range-for needs to deduce
    // it.
    for (const ui::Graphic* g : {static_cast<const ui::Graphic*>(img), static_cast<const ui::Graphic*>(label),
                                 static_cast<const ui::Graphic*>(other)})
      EXPECT_EQ(desktop::GraphicColor(*g), g->DrawColor());
  }
}

// A UI drawn for real into a draw list (the GUI library's context works without a GL context).
class UiFixture : public testing::Test {
 protected:
  // Prefs and Input are static, so they are set up afresh for each test. A null IniFilename keeps
  // ImGui from reading or writing a settings file. Asking for the texture data builds the font
  // atlas, which NewFrame needs and no renderer backend does here; the pixels themselves go
  // unused. The display has the canvas's size, so the view's scale is 1.
  void SetUp() override {
    engine::Prefs::UseMemory();
    engine::Input::Reset();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {1920, 1080};
    unsigned char* px = nullptr;
    int tw = 0, th = 0;
    io.Fonts->GetTexDataAsRGBA32(&px, &tw, &th);
    canvas = AddCanvas(world);
  }
  void TearDown() override {
    ImGui::DestroyContext();
    engine::Input::Reset();
  }
  // Draws one frame of the UI; returns the number of widget objects drawn.
  int Paint() {
    cache.Update(world);
    ImGui::NewFrame();
    ImGui::Begin("##t", nullptr, ImGuiWindowFlags_NoDecoration);
    painter.Paint(*ImGui::GetWindowDrawList(), cache, CanvasView::Fit(1920, 1080), fonts, 0);
    ImGui::End();
    ImGui::Render();
    return painter.objectsDrawn();
  }
  // The listener keeps a copy of the pointer, so the counter must live as long as the button can
  // be clicked.
  ui::Button* AddButton(const std::string& name, ui::Rect r, int* clicks) {
    auto* o = AddWidget(world, canvas, name, r);
    o->AddComponent<ui::Image>();
    auto* b = o->AddComponent<ui::Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  engine::World world;
  engine::GameObject* canvas = nullptr;
  desktop::SceneCache cache;
  desktop::UiPainter painter;
  desktop::UiFonts fonts;
  desktop::PointerInput pointers;
};

TEST_F(UiFixture, PaintsActiveCanvasesOnly) {
  AddWidget(world, canvas, "Panel", {0, 0, 100, 100})->AddComponent<ui::Image>();
  AddWidget(world, canvas, "Hidden", {0, 0, 100, 100})->SetActive(false);
  auto* nested = AddWidget(world, canvas, "Nested", {0, 0, 100, 100});
  nested->AddComponent<ui::Canvas>()->sortingOrder = 5;  // part of its parent's tree, drawn once
  AddWidget(world, nested, "Label", {0, 0, 100, 30})->AddComponent<ui::Text>()->text = "a fairly long label that wraps";
  auto* off = AddCanvas(world, 3);
  AddWidget(world, off, "Unseen", {0, 0, 10, 10});
  // Only the component is disabled while its object stays active, so the painter has to check the
  // canvas itself and leave out the child with it.
  off->GetComponent<ui::Canvas>()->SetEnabled(false);
  EXPECT_EQ(Paint(), 4);  // root canvas, panel, nested canvas, label; nothing of the hidden object or the disabled canvas
}

// Buy covers x 100 to 300 and y 100 to 180, and Other starts at x 600. The first release is a
// little away from the press but still on Buy, so it counts as a click.
TEST_F(UiFixture, AClickIsPressThenReleaseOverTheSameWidget) {
  int clicks = 0, other = 0;
  auto* b = AddButton("Buy", {100, 100, 200, 80}, &clicks);
  AddButton("Other", {600, 100, 200, 80}, &other);
  pointers.Down(world, 0, {150, 130}, nullptr);
  EXPECT_TRUE(b->pressed()) << "pressed tint while held";
  EXPECT_EQ(clicks, 0) << "nothing fires on press";
  pointers.Up(world, 0, {160, 140}, nullptr);
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(clicks, 1);

  // Pressed on one, released over another: neither clicks.
  pointers.Down(world, 0, {150, 130}, nullptr);
  // x 650 is over Other, so a click decided by the release position alone would go to the wrong
  // button.
  pointers.Move(world, 0, {650, 130});
  pointers.Up(world, 0, {650, 130}, nullptr);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 0);

  b->interactable = false;
  pointers.Down(world, 0, {150, 130}, nullptr);
  pointers.Up(world, 0, {150, 130}, nullptr);
  EXPECT_EQ(clicks, 1) << "a non-interactable widget ignores the pointer";
  EXPECT_FALSE(b->pressed());
}

// The log is never cleared, so each expected string repeats the whole history and shows order as
// well as count: up comes before click.
TEST_F(UiFixture, PedalsHearPressAndReleaseAsTheyHappen) {
  auto* o = AddWidget(world, canvas, "Gas", {1600, 50, 200, 300});
  o->AddComponent<ui::Image>();
  auto* ph = o->AddComponent<ui::PointerHandlers>();
  std::string log;
  ph->onPointerDown.AddListener([&] { log += "down "; });
  ph->onPointerUp.AddListener([&] { log += "up "; });
  ph->onPointerClick.AddListener([&] { log += "click "; });
  pointers.Down(world, 3, {1700, 200}, nullptr);  // a finger
  EXPECT_EQ(log, "down ");
  pointers.Move(world, 3, {1000, 200});  // slid off the pedal
  // The up goes to the pedal that was pressed, not to what is under the finger now, otherwise the
  // gas would stay down. Having left the pedal, the finger makes no click.
  pointers.Up(world, 3, {1000, 200}, nullptr);
  EXPECT_EQ(log, "down up ");
  pointers.Down(world, 3, {1700, 200}, nullptr);
  pointers.Up(world, 3, {1700, 200}, nullptr);
  EXPECT_EQ(log, "down up down up click ");
  pointers.Down(world, 3, {1700, 200}, nullptr);
  // Cancelling sends the up without a click, even though the finger never left the pedal.
  pointers.CancelAll();
  EXPECT_EQ(log, "down up down up click down up ") << "losing focus lifts the pedal";
}

// Each PublishTouches stands for one frame: it turns what the pointers did since the previous call
// into phases. With nothing done in between, a held finger becomes Stationary.
TEST_F(UiFixture, TouchesReachInputWithTheirPhases) {
  using Phase = engine::Touch::Phase;
  pointers.Down(world, 0, {100, 100}, nullptr);
  pointers.PublishTouches();
  ASSERT_EQ(engine::Input::Touches().size(), 1u);
  EXPECT_EQ(engine::Input::Touches()[0].phase, Phase::Began);
  pointers.PublishTouches();
  EXPECT_EQ(engine::Input::Touches()[0].phase, Phase::Stationary);
  pointers.Move(world, 0, {130, 90});
  pointers.PublishTouches();
  EXPECT_EQ(engine::Input::Touches()[0].phase, Phase::Moved);
  // Deltas count from the position last published: 130 - 100 is 30 and 90 - 100 is -10.
  EXPECT_FLOAT_EQ(engine::Input::Touches()[0].dx, 30);
  EXPECT_FLOAT_EQ(engine::Input::Touches()[0].dy, -10);
  // A second finger taps within one frame: it begins, then ends the frame after.
  pointers.Down(world, 1, {500, 500}, nullptr);
  // Both calls come before a single publish. The touch must still show as Began for one frame, or
  // code that polls Input would never see the tap.
  pointers.Up(world, 1, {500, 500}, nullptr);
  pointers.PublishTouches();
  ASSERT_EQ(engine::Input::Touches().size(), 2u);
  EXPECT_EQ(engine::Input::Touches()[1].phase, Phase::Began);
  pointers.Up(world, 0, {130, 90}, nullptr);
  pointers.PublishTouches();
  ASSERT_EQ(engine::Input::Touches().size(), 2u);
  EXPECT_EQ(engine::Input::Touches()[0].phase, Phase::Ended);
  EXPECT_EQ(engine::Input::Touches()[1].phase, Phase::Ended);
  // An ended touch is published once and then dropped, which also frees its pointer.
  pointers.PublishTouches();
  EXPECT_TRUE(engine::Input::Touches().empty());
  EXPECT_EQ(pointers.activeCount(), 0);
}

TEST_F(UiFixture, SlidersFollowTheDragAlongTheirDirection) {
  struct Case {
    ui::Slider::Direction dir;
    ui::Vec2 at;
    float expect;
  } cases[] = {
      {ui::Slider::Direction::LeftToRight, {175, 120}, 0.25f},
      {ui::Slider::Direction::RightToLeft, {175, 120}, 0.75f},
      {ui::Slider::Direction::BottomToTop, {150, 130}, 0.75f},
      {ui::Slider::Direction::LeftToRight, {9999, 120}, 1.f},  // dragged past the end
  };
  auto* o = AddWidget(world, canvas, "Volume", {100, 100, 300, 40});
  o->AddComponent<ui::Image>();
  auto* s = o->AddComponent<ui::Slider>();
  for (const Case& c : cases) {
    s->direction = c.dir;
    // Resets the result of the previous case. The second and third both expect 0.75, so without
    // this a slider that ignored the later drag would still pass.
    s->SetValue(0.5f);
    // The press is at the slider's centre, which is 0.5 in each direction, so the expected value
    // can only come from the drag.
    pointers.Down(world, 0, {250, 120}, nullptr);
    pointers.Move(world, 0, c.at);
    pointers.Up(world, 0, c.at, nullptr);
    EXPECT_NEAR(s->value(), c.expect, 1e-4) << static_cast<int>(c.dir);
  }
}

// The picker covers x 100 to 1100 and y 100 to 500. With a share of 0.1 and no gap, the hue strip
// takes x 1000 to 1100 and the square the 900 to its left.
TEST_F(UiFixture, AColourPickerFollowsTheDragOfThePartItWasPressedIn) {
  auto* o = AddWidget(world, canvas, "Paint", {100, 100, 1000, 400});
  auto* picker = o->AddComponent<ui::ColorPicker>();
  picker->stripShare = 0.1f;
  picker->gap = 0;
  int changes = 0;
  picker->onValueChanged.AddListener([&](engine::Color) { ++changes; });
  pointers.Down(world, 0, {100 + 900, 100 + 400}, nullptr);  // the square's top-right corner: full colour
  EXPECT_FLOAT_EQ(picker->saturation(), 1);
  EXPECT_FLOAT_EQ(picker->brightness(), 1);
  // The part is chosen at the press and kept until release, so the hue stays 0 although the
  // pointer is over the strip.
  pointers.Move(world, 0, {1050, 300});  // over the strip, still dragging in the square
  EXPECT_FLOAT_EQ(picker->hue(), 0);
  pointers.Up(world, 0, {1050, 300}, nullptr);
  // A new press, now in the strip: (300 - 100) / 400 gives hue 0.5. Dragging far above it then
  // stops at 1.
  pointers.Down(world, 0, {1050, 100 + 200}, nullptr);
  EXPECT_NEAR(picker->hue(), 0.5f, 1e-4f);
  pointers.Move(world, 0, {1050, 9999});
  EXPECT_FLOAT_EQ(picker->hue(), 1);
  pointers.Up(world, 0, {1050, 9999}, nullptr);
  pointers.Move(world, 0, {300, 300});  // released: moving changes nothing
  EXPECT_FLOAT_EQ(picker->hue(), 1);
  // At least one change each for the corner press, the strip press and the drag to the top.
  EXPECT_GE(changes, 3);
  EXPECT_GT(Paint(), 0);
}

// The pointer calls get the painter because the open list's rows are known only from its last
// Paint. A test must therefore paint after opening the list and before pressing a row.
TEST_F(UiFixture, AnOpenDropdownTakesThePointer) {
  auto* o = AddWidget(world, canvas, "Quality", {800, 600, 300, 60});
  o->AddComponent<ui::Image>();
  auto* dd = o->AddComponent<ui::Dropdown>();
  dd->SetOptions({"Low", "Medium", "High"});
  int clicks = 0;
  AddButton("Under", {800, 400, 300, 150}, &clicks);  // lies under the open list
  pointers.Down(world, 0, {900, 630}, &painter);
  pointers.Up(world, 0, {900, 630}, &painter);
  ASSERT_TRUE(dd->expanded());
  Paint();
  ASSERT_EQ(painter.dropdownRows().size(), 3u);
  // Copied, so the rectangle stays valid whatever the painter does with its rows later. Canvas y
  // grows upwards, so "below the field" means that the row's top edge is no higher than the
  // field's bottom at 600, with a little slack for rounding.
  const ui::Rect row2 = painter.dropdownRows()[2].rect;
  EXPECT_LT(row2.yMax(), 600.1f) << "the list opens below the field";
  pointers.Down(world, 0, row2.center(), &painter);
  pointers.Up(world, 0, row2.center(), &painter);
  EXPECT_EQ(dd->value(), 2);
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(clicks, 0) << "the row, not the button under it, got the click";

  // Pressing anywhere else closes the list and clicks nothing.
  dd->Show();
  Paint();
  pointers.Down(world, 0, {100, 100}, &painter);
  pointers.Up(world, 0, {100, 100}, &painter);
  EXPECT_FALSE(dd->expanded());
  // Closing from outside picks no row, so the earlier choice of 2 stays.
  EXPECT_EQ(dd->value(), 2);
}

// The field covers x 100 to 500 and y 500 to 560. A press and release inside focuses it, and the
// world-wide lookup must name the same field.
TEST_F(UiFixture, TypingGoesToTheFocusedFieldUntilThePointerLeavesIt) {
  auto* o = AddWidget(world, canvas, "Name", {100, 500, 400, 60});
  o->AddComponent<ui::Image>();
  auto* field = o->AddComponent<ui::InputField>();
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  pointers.Down(world, 0, {200, 530}, nullptr);
  pointers.Up(world, 0, {200, 530}, nullptr);
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(ui::InputField::Focused(world), field);
  field->AppendInput("Ace");
  Paint();  // the caret draws without trouble
  // The press alone, with no release, takes the focus away and hands the typed text to onEndEdit.
  pointers.Down(world, 0, {1500, 100}, nullptr);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "Ace");
}

}  // namespace
