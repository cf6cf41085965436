/*
 * Builds a settings panel out of plain UI nodes and connects its controls to one `UI_Settings`
 * component. `BuildSettingsPanel` makes the category pages, fills each through a `Rows` cursor
 * that hands out positions from the top down, and stores the controls in the component's fields.
 * Listeners are attached only after those fields are filled. `AddRaceSettings` wraps that panel
 * for a race and hooks it into the pause menu, so the pause menu and the pedals must already be
 * built when it runs.
 */
#include "scenes/settings_setup.h"

#include <string>
#include <vector>

#include "driving/PauseMenu_UI.h"
#include "frontend/UI_Settings.h"
#include "platform/engine/render/post_processing.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"
#include "scenes/authoring.h"

namespace scenes {
namespace {

using engine::Color;
using namespace menu;  // the menu palette

// Rows of one category page: a caption on the left, its control on the right.
struct Rows {
  engine::World& w;
  engine::GameObject* page;
  // Bottom edge of the next row, counted up from the page's lower edge. Each row takes 110, so six
  // fit (640 down to 90); a seventh would start at -20, below the page.
  float y = 640;
  // Moves `y` on before returning, so a caller that wants to add something beside the row just
  // made has to add the step back.
  engine::GameObject* Row(const std::string& name, const std::string& caption) {
    Label(w, page, name + "Caption", caption, {40, y, 560, 80}, 34, kDim);
    auto* o = UiNode(w, page, name, {620, y + 5, 520, 70});
    y -= 110;
    return o;
  }
  ui::Dropdown* Choice(const std::string& name, const std::string& caption, std::vector<std::string> options, int authored) {
    auto* o = Row(name, caption);
    o->AddComponent<ui::Image>()->color = kField;
    auto* d = o->AddComponent<ui::Dropdown>();
    d->captionText = Label(w, o, name + "Label", "", {20, 0, 420, 70}, 32);
    // Options go in before the index, which refers to them. The authored choice is set silently,
    // as a starting state and not as a change by the player.
    d->SetOptions(std::move(options));
    d->SetValueWithoutNotify(authored);
    return d;
  }
  ui::Toggle* Switch(const std::string& name, const std::string& caption) {
    auto* o = Row(name, caption);
    // Narrows the 520 wide control node to a 90 wide switch; its left edge stays in line with the
    // other controls.
    o->GetComponent<ui::RectTransform>()->size = {90, 70};
    return o->AddComponent<ui::Toggle>();
  }
  // Does not go through `Row`, since `MakeSlider` creates the control's node itself. The offset of
  // 20 centres the 40 high slider on the 80 high caption: both have their middle at y + 40.
  ui::Slider* Range(const std::string& name, const std::string& caption, float lo, float hi, bool whole) {
    auto* s = MakeSlider(w, page, name, {620, y + 20, 520, 40});
    Label(w, page, name + "Caption", caption, {40, y, 560, 80}, 34, kDim);
    y -= 110;
    s->SetMinValue(lo);
    s->SetMaxValue(hi);
    s->SetWholeNumbers(whole);
    return s;
  }
};

// A template because dropdown, toggle and slider are different control types. The changed value is
// dropped, as the handlers take no argument. The listener keeps a plain pointer to `s`, so the
// component must live as long as the control can fire.
template <typename C>
void Bind(C* control, game::UI_Settings* s, void (game::UI_Settings::*handler)()) {
  control->onValueChanged.AddListener([s, handler](auto) { (s->*handler)(); });
}

}  // namespace

game::UI_Settings* BuildSettingsPanel(engine::World& w, engine::GameObject* host, engine::GameObject* parent,
                                      std::function<void()> back) {
  auto* s = host->AddComponent<game::UI_Settings>();
  const char* titles[] = {"GRAPHICS", "SOUND", "CONTROLS", "DRIVING"};
  std::vector<engine::GameObject*> pages;
  // Page, title and button share the index `i`, so the order of `titles` must match the `pages[0]`
  // to `pages[3]` uses below. The title is a sibling of its page, not a child, and therefore needs
  // its own entry in `texts` and its own SetActive.
  for (int i = 0; i < 4; ++i) {
    auto* page = UiNode(w, parent, std::string("Settings") + titles[i] + "Page", {560, 40, 1320, 780});
    auto* title = &Label(w, parent, std::string("Settings") + titles[i] + "Title", titles[i], {560, 840, 1320, 90}, 60, kGold)
                       ->gameObject();
    page->SetActive(i == 0);
    title->SetActive(i == 0);
    s->categoryList.emplace_back(page);
    s->texts.emplace_back(title);
    pages.push_back(page);
    MakeButton(w, parent, std::string("Settings") + titles[i] + "Button", titles[i], {60, 700.f - i * 130.f, 420, 100},
               [s, i] { s->CategoryList(i); }, kCard);
  }
  MakeButton(w, parent, "SettingsBackButton", "BACK", {60, 40, 240, 90}, [s, back] {
    s->BackButton();
    if (back) back();
  });

  Rows gfx{w, pages[0]};
  s->graphics = gfx.Choice("GraphicsDropdown", "QUALITY", {"LOW", "MEDIUM", "HIGH", "ULTRA"}, 2);
  s->fps = gfx.Choice("FpsDropdown", "FRAME RATE", {"30 FPS", "60 FPS", "120 FPS"}, 1);
  s->antiAliasing = gfx.Switch("AntiAliasingSwitch", "ANTI-ALIASING");
  s->bloom = gfx.Switch("BloomSwitch", "BLOOM");
  // `gfx.y` already points at the next row: BLOOM sits at 310, `y` is then 200, and 200 + 115 =
  // 315 puts the note level with the switch. It must therefore directly follow its `Switch` call.
  s->descriptionTextBloom = &Label(w, pages[0], "BloomNote", "Bloom needs HIGH quality", {620, gfx.y + 115, 680, 70}, 28, kDim)
                                 ->gameObject();
  s->particle = gfx.Switch("ParticleSwitch", "PARTICLE EFFECTS");
  s->descriptionTextParticle =
      &Label(w, pages[0], "ParticleNote", "Particles need HIGH quality", {620, gfx.y + 115, 680, 70}, 28, kDim)->gameObject();

  Rows snd{w, pages[1]};
  s->master = snd.Range("MasterSlider", "MASTER VOLUME", 0, 100, true);
  s->music = snd.Range("MusicSlider", "MUSIC VOLUME", 0, 100, true);

  Rows ctl{w, pages[2]};
  // Tilt needs a motion sensor: on the desktop a controller's, where it has one.
  s->controlType = ctl.Choice("ControlTypeDropdown", "STEERING", {"BUTTONS", "TILT (MOTION SENSOR)", "STEERING WHEEL"}, 0);
  s->gasType = ctl.Choice("GasTypeDropdown", "ACCELERATOR", {"MANUAL", "AUTOMATIC"}, 0);
  s->buttonSensitivity = ctl.Range("ButtonSensitivitySlider", "BUTTON SENSITIVITY", 1, 20, false);
  s->gyroSensitivity = ctl.Range("GyroSensitivitySlider", "TILT SENSITIVITY", 0.5f, 5, false);

  Rows drv{w, pages[3]};
  s->trafficDensity = drv.Choice("TrafficDensityDropdown", "TRAFFIC", {"LOW", "NORMAL", "HIGH"}, 1);
  s->steeringHelper = drv.Switch("SteeringHelperSwitch", "STEERING HELPER");
  s->abs = drv.Switch("AbsSwitch", "ABS");
  s->esp = drv.Switch("EspSwitch", "ESP");
  s->tcs = drv.Switch("TcsSwitch", "TRACTION CONTROL");

  // Bound last, so nothing set during the build can reach a handler while some fields are still
  // empty.
  Bind(s->graphics.get(), s, &game::UI_Settings::Graphics);
  Bind(s->fps.get(), s, &game::UI_Settings::FPS);
  Bind(s->antiAliasing.get(), s, &game::UI_Settings::AntiAliassing);
  Bind(s->bloom.get(), s, &game::UI_Settings::Bloom);
  Bind(s->particle.get(), s, &game::UI_Settings::Particle);
  Bind(s->master.get(), s, &game::UI_Settings::MasterVolume);
  Bind(s->music.get(), s, &game::UI_Settings::MusicVolume);
  Bind(s->controlType.get(), s, &game::UI_Settings::ControlType);
  Bind(s->gasType.get(), s, &game::UI_Settings::GasType);
  Bind(s->buttonSensitivity.get(), s, &game::UI_Settings::ButtonSensitivity);
  Bind(s->gyroSensitivity.get(), s, &game::UI_Settings::GyroSensitivity);
  Bind(s->trafficDensity.get(), s, &game::UI_Settings::TrafficDensity);
  Bind(s->steeringHelper.get(), s, &game::UI_Settings::SteeringHelper);
  Bind(s->abs.get(), s, &game::UI_Settings::ABS);
  Bind(s->esp.get(), s, &game::UI_Settings::ESP);
  Bind(s->tcs.get(), s, &game::UI_Settings::TCS);
  return s;
}

void AddRaceSettings(engine::World& w, engine::GameObject* canvas, game::PauseMenu_UI* menu) {
  if (!canvas || !menu) return;
  // Opaque: the pause box under it must not read through.
  auto* panel = &Panel(w, canvas, "SettingsPanel", {0, 0, 1920, 1080}, {0.04f, 0.05f, 0.08f, 1})->gameObject();
  auto* content = UiNode(w, panel, "SettingsContent", {0, 0, 1920, 980});
  // The component gets an object of its own outside the panel, because the panel is switched off
  // below and a component on it would not run until it is opened.
  auto* s = BuildSettingsPanel(w, w.CreateObject("SettingsController"), content, [panel] { panel->SetActive(false); });
  // Found by object name, so these strings must match the names `BuildPedals` gives its pedals.
  s->brakeButton = w.FindIncludingInactive("Brake");
  s->gasButton = w.FindIncludingInactive("Gas");
  auto* post = w.CreateObject("PostProcessing");  // the bloom of the city at night
  post->AddComponent<engine::PostProcessing>();
  post->SetActive(false);
  s->postProcessing = post;
  panel->SetActive(false);
  menu->settingsPanel = panel;
  if (auto* pause = menu->pausePanel.get()) {
    // Without a box the button goes straight onto the pause panel. Its y of 410 fills the slot
    // left between RESTART at 530 and MAIN MENU at 290.
    engine::GameObject* box = Child(pause, "PauseBox");
    MakeButton(w, box ? box : pause, "SettingsButton", "SETTINGS", {100, 410, 400, 100}, [menu] { menu->SettingsButton(); }, kCard);
  }
}

}  // namespace scenes
