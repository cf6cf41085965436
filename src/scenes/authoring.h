#pragma once
// Small helpers for scene builders: objects and UI widgets placed on the 1920x1080 canvas.
#include <functional>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/world.h"

namespace ui {
class Text;
class Button;
class Image;
class Slider;
}  // namespace ui

namespace scenes {

// The race HUD's palette, shared by every panel drawn over the road.
namespace hud {
inline const engine::Color kGlass{0.03f, 0.04f, 0.07f, 0.72f};
inline const engine::Color kGlassDark{0.02f, 0.02f, 0.04f, 0.9f};
inline const engine::Color kAccent{1.0f, 0.55f, 0.08f, 1};
inline const engine::Color kCaption{0.68f, 0.72f, 0.8f, 1};
}  // namespace hud

// The menu's palette, shared by its pages.
namespace menu {
inline const engine::Color kBar{0.05f, 0.06f, 0.09f, 0.85f};
inline const engine::Color kScreen{0.04f, 0.05f, 0.08f, 0.96f};
inline const engine::Color kCard{0.1f, 0.12f, 0.2f, 0.95f};
inline const engine::Color kGold{1.0f, 0.8f, 0.2f, 1};
inline const engine::Color kCash{0.45f, 0.95f, 0.45f, 1};
inline const engine::Color kDim{0.7f, 0.72f, 0.78f, 1};
inline const engine::Color kGo{0.1f, 0.6f, 0.25f, 1};
inline const engine::Color kTab{0.12f, 0.16f, 0.26f, 1};
inline const engine::Color kField{0.03f, 0.04f, 0.07f, 1};
}  // namespace menu

// The object of a component (null for none).
inline engine::GameObject* ObjectOf(engine::Component* c) { return c ? &c->gameObject() : nullptr; }
// A descendant by name or slash path, inactive ones included (null for none or a null parent).
engine::GameObject* Child(engine::GameObject* parent, const std::string& path);

// `o`, switched off (a widget shown when its moment comes).
engine::GameObject* Hidden(engine::GameObject* o);

// A canvas rect: x, y of the bottom-left corner inside the parent, width, height.
struct Box {
  float x, y, w, h;
};

engine::GameObject* Node(engine::World& w, engine::Transform* parent, const std::string& name);
engine::GameObject* Canvas(engine::World& w, const std::string& name);
// A UI object with its rect (children of other UI objects are placed inside them).
engine::GameObject* UiNode(engine::World& w, engine::GameObject* parent, const std::string& name, Box box);
ui::Image* Panel(engine::World& w, engine::GameObject* parent, const std::string& name, Box box, engine::Color color);
// An icon the window draws by name ("cash", "gold", "key", "padlock", "headlights", ...), in `color`.
ui::Image* Icon(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& icon, Box box,
                engine::Color color = engine::Color::White);
ui::Text* Label(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& text, Box box,
                int fontSize = 36, engine::Color color = engine::Color::White);
// A static caption saying what a figure is: a child of `figure`, so it shows and hides with it; `box` is in the
// figure's rect (a negative x puts it to the left), the text right-aligned towards the figure.
ui::Text* FigureCaption(engine::World& w, engine::GameObject* figure, const std::string& name, const std::string& text, Box box,
                        int fontSize, engine::Color color = hud::kCaption);
// A button with a caption child "<name>Text"; handlers run in the order given.
ui::Button* MakeButton(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& caption,
                       Box box, std::function<void()> onClick, engine::Color color = {0.15f, 0.45f, 0.85f, 1});
ui::Slider* MakeSlider(engine::World& w, engine::GameObject* parent, const std::string& name, Box box);
// A press on `button` while it is not interactable (it looks dimmed) runs `why`, which tells the player why.
void SayWhyRefused(ui::Button* button, std::function<void()> why);

}  // namespace scenes
