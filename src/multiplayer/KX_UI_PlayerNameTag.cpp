/*
 * Keeps a tag on the screen over a car: Initialize sets the car and the name, Start begins the
 * Follow coroutine, and Follow calls Place once a frame. Place projects the car's position with
 * WorldToScreenPoint, whose z decides both parking and opacity.
 */
#include "multiplayer/KX_UI_PlayerNameTag.h"

#include <algorithm>
#include <cmath>

#include "driving/KX_PlayerHandler.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace game {

void KX_UI_PlayerNameTag::Initialize(KX_PlayerHandler* who, const std::string& nickName) {
  player = who;
  if (playerName) playerName->SetText(nickName);
}

void KX_UI_PlayerNameTag::Start() { StartCoroutine(Follow()); }

engine::Routine KX_UI_PlayerNameTag::Follow() {
  for (;;) {
    co_await engine::EndOfFrame{};  // after the cameras have moved
    Place();
  }
}

engine::Vec3 KX_UI_PlayerNameTag::WorldToScreenPoint(const engine::Camera& cam, engine::Vec3 world) {
  const engine::Vec3 local = cam.transform().rotation().Inverse() * (world - cam.transform().position());
  const float w = ui::kCanvasWidth, h = ui::kCanvasHeight;
  // With a 90 degree field of view t is 1, so a point 5 up and 10 ahead lands at h/2 + 0.5 * h/2,
  // three quarters up the canvas. x is scaled by h too, as the angle is the vertical one.
  const float t = std::tan(cam.fieldOfView * 0.5f * engine::kDeg2Rad);
  // Keeps the division finite for a point in the camera's own plane; the z returned is the
  // untouched one.
  const float depth = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
  return {w * 0.5f + local.x / (depth * t) * (h * 0.5f), h * 0.5f + local.y / (depth * t) * (h * 0.5f), local.z};
}

void KX_UI_PlayerNameTag::Place() {
  auto* car = player.get();
  auto* cam = engine::Camera::Main(world());
  if (!car || !cam) return;  // gone: the tag stays where it was
  const engine::Vec3 p = WorldToScreenPoint(*cam, car->transform().position() + offset);
  const engine::Vec3 at = p.z > 0 ? p : engine::Vec3{0, -5000, 0};
  transform().SetPosition(at);
  if (auto* rect = GetComponent<ui::RectTransform>()) rect->anchoredPosition = {at.x, at.y};
  // Full up to 40 ahead, gone at 50: z 40 gives 5 - 4 = 1 and 45 gives 0.5. Nearer values exceed 1
  // and are capped below.
  const float opacity = p.z >= 0 ? 5 - 5 * std::min(p.z / 50, 1.f) : 5;
  if (cGroup) cGroup->SetAlpha(std::min(opacity, 1.f));
}

}  // namespace game
