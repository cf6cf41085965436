#pragma once
// Small worlds for the window's tests: a camera, lit primitives and UI widgets placed by hand.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>
#include <string>

#include "app/desktop/window.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"

namespace desktop_test {

inline std::shared_ptr<engine::Material> Paint(engine::Color c, const std::string& name = "Paint") {
  auto m = std::make_shared<engine::Material>(name);
  m->SetColor(c);
  return m;
}

inline engine::Camera* AddCamera(engine::World& w, engine::Vec3 at, engine::Vec3 lookAt, const std::string& tag = "MainCamera") {
  auto* o = w.CreateObject("Camera");
  o->tag = tag;
  o->transform().SetPosition(at);
  o->transform().LookAt(lookAt);
  return o->AddComponent<engine::Camera>();
}

inline engine::Renderer* AddShape(engine::World& w, engine::Shape shape, engine::Vec3 at, std::shared_ptr<engine::Material> m,
                                  engine::Vec3 size = {1, 1, 1}) {
  auto* o = w.CreateObject("Shape");
  o->transform().SetPosition(at);
  auto* r = o->AddComponent<engine::Renderer>();
  r->shape = shape;
  r->size = size;
  if (m) r->sharedMaterials = {std::move(m)};
  return r;
}

inline engine::GameObject* AddCanvas(engine::World& w, int sortingOrder = 0) {
  auto* o = w.CreateObject("Canvas");
  o->AddComponent<ui::Canvas>()->sortingOrder = sortingOrder;
  o->AddComponent<ui::RectTransform>()->StretchToParent();
  return o;
}

// A widget object with its rect given by the bottom-left corner and size, in canvas units.
inline engine::GameObject* AddWidget(engine::World& w, engine::GameObject* parent, const std::string& name, ui::Rect r) {
  auto* o = w.CreateObject(name, &parent->transform());
  auto* rt = o->AddComponent<ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = {r.x, r.y};
  rt->size = {r.width, r.height};
  return o;
}

// A PNG read back (RGBA).
struct Png {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  bool Load(const std::filesystem::path& f) {
    int n = 0;
    unsigned char* data = stbi_load(f.c_str(), &w, &h, &n, 4);
    if (!data) return false;
    px.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
  }
  // Pixel at x from the left, y from the top.
  const unsigned char* At(int x, int y) const { return &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]; }
};

inline std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("st-" + std::to_string(::getpid()) + "-" + name);
}

// Draws `frames` frames of the world in a silent window of that size and reads the picture back. With
// ST_KEEP_SHOTS set the PNG stays as /tmp/<name>.png to be looked at.
inline Png Shoot(engine::World& world, const std::string& name, int frames = 3, int width = 1280, int height = 720) {
  desktop::WindowOptions o;
  o.width = width;
  o.height = height;
  o.frames = frames;
  o.audio = false;
  const bool keep = std::getenv("ST_KEEP_SHOTS") != nullptr;
  o.screenshot = keep ? std::filesystem::path("/tmp") / (name + ".png") : TempFile(name + ".png");
  Png png;
  EXPECT_EQ(desktop::RunWindow(world, o), desktop::kWindowOk) << name;
  EXPECT_TRUE(png.Load(o.screenshot)) << name;
  if (!keep) std::filesystem::remove(o.screenshot);
  return png;
}

}  // namespace desktop_test
