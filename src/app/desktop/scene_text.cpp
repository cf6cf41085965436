/*
 * Paints world-space texts as flat, upright window text. ProjectToWindow maps a point through the
 * camera into the canvas view, and PaintSceneText uses it for the centre, the height and, where a
 * limit is set, the width of each text. Only position and size follow the perspective; the glyphs
 * are not slanted with the object.
 */
#include "app/desktop/scene_text.h"

#include <cfloat>
#include <cmath>

#include "platform/engine/game_object.h"

namespace desktop {

bool ProjectToWindow(const FrameView& frame, const CanvasView& view, engine::Vec3 p, ImVec2& out) {
  float c[4];
  TransformPoint(frame.viewProjection, p, c);
  // At or behind the camera plane the division would blow up or mirror the point; `out` is then
  // left unwritten.
  if (c[3] <= 1e-4f) return false;
  const float x = c[0] / c[3], y = c[1] / c[3];
  // Clip space grows upward and the window downward, so y is flipped: y = 1 lands on view.top and
  // y = -1 on the bottom edge.
  out = {view.left + (x * 0.5f + 0.5f) * view.width(), view.top + (0.5f - y * 0.5f) * view.height()};
  return true;
}

int PaintSceneText(ImDrawList& dl, const SceneCache& cache, const FrameView& frame, const CanvasView& view,
                   const UiFonts& fonts) {
  if (!frame.hasCamera) return 0;
  int drawn = 0;
  for (const auto& ref : cache.texts()) {
    const engine::TextMesh* t = ref.get();
    if (!t || !t->isActiveAndEnabled() || t->text.empty() || t->characterSize <= 0) continue;
    const engine::Transform& tr = t->transform();
    const engine::Vec3 at = tr.position();
    const engine::Vec3 facing = tr.rotation() * engine::Vec3::Forward();
    if (engine::Dot(facing, frame.cameraPosition - at) <= 0) continue;  // seen from behind
    const engine::Vec3 up = tr.rotation() * engine::Vec3::Up() * (t->characterSize * 0.5f);
    ImVec2 mid, top, bottom;
    if (!ProjectToWindow(frame, view, at, mid) || !ProjectToWindow(frame, view, at + up, top) ||
        !ProjectToWindow(frame, view, at - up, bottom))
      continue;
    // The two points lie characterSize apart in the world, so their distance on screen is the font
    // size in pixels.
    float px = std::hypot(top.x - bottom.x, top.y - bottom.y);
    if (px < 4 || px > 400) continue;
    ImFont* font = fonts.Pick(t->bold, px);
    if (!font) font = ImGui::GetFont();
    if (!font) continue;
    const char* b = t->text.data();
    const char* e = b + t->text.size();
    ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0, b, e);
    if (t->maxWidth > 0) {
      // The width the text may take, as seen: a long plate text shrinks to stay on its plate.
      const engine::Vec3 side = tr.rotation() * engine::Vec3::Right() * (t->maxWidth * 0.5f);
      ImVec2 l, r;
      if (ProjectToWindow(frame, view, at - side, l) && ProjectToWindow(frame, view, at + side, r)) {
        const float room = std::hypot(r.x - l.x, r.y - l.y);
        if (size.x > room && size.x > 0) {
          // A text 200 pixels wide with room for 150 drops from size 40 to 30, and is measured
          // again so that it stays centred.
          px *= room / size.x;
          size = font->CalcTextSizeA(px, FLT_MAX, 0, b, e);
        }
      }
    }
    const engine::Color c = t->color.Clamped();
    // Clamping comes first because a channel above 255 would spill into its neighbour's bits.
    const ImU32 col = IM_COL32(static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255),
                               static_cast<int>(c.a * 255));
    dl.AddText(font, px, {mid.x - size.x * 0.5f, mid.y - size.y * 0.5f}, col, b, e);
    ++drawn;
  }
  return drawn;
}

}  // namespace desktop
