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

// A canvas rect: x, y of the bottom-left corner inside the parent, width, height.
struct Box {
  float x, y, w, h;
};

engine::GameObject* Node(engine::World& w, engine::Transform* parent, const std::string& name);
engine::GameObject* Canvas(engine::World& w, const std::string& name);
// A UI object with its rect (children of other UI objects are placed inside them).
engine::GameObject* UiNode(engine::World& w, engine::GameObject* parent, const std::string& name, Box box);
ui::Image* Panel(engine::World& w, engine::GameObject* parent, const std::string& name, Box box, engine::Color color);
ui::Text* Label(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& text, Box box,
                int fontSize = 36, engine::Color color = engine::Color::White);
// A button with a caption child "<name>Text"; handlers run in the order given.
ui::Button* MakeButton(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& caption,
                       Box box, std::function<void()> onClick, engine::Color color = {0.15f, 0.45f, 0.85f, 1});
ui::Slider* MakeSlider(engine::World& w, engine::GameObject* parent, const std::string& name, Box box);

}  // namespace scenes
