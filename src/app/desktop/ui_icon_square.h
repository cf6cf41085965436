#pragma once
// The frame the icons and pictures draw in: points in 0..1 across and down, line widths as shares of its side.
#include <algorithm>

#include <imgui.h>

namespace desktop {

constexpr float kPi = 3.14159265f;

// An icon's square (side == sideY), or a picture's whole rect; round things keep the shorter side's scale.
struct Square {
  ImDrawList& dl;
  ImVec2 origin;
  float side;
  ImU32 col;
  float sideY = side;
  ImVec2 P(float x, float y) const { return {origin.x + x * side, origin.y + y * sideY}; }
  float Unit() const { return std::min(side, sideY); }
  float W(float share) const { return std::max(1.f, share * Unit()); }
  // The same colour, darker (k < 1) or lighter: the cut-outs and details drawn over a filled shape.
  ImU32 Shade(float k) const {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(col);
    return ImGui::ColorConvertFloat4ToU32({c.x * k, c.y * k, c.z * k, c.w});
  }
  // A colour of its own, with the icon's alpha (so a fading picture fades whole).
  ImU32 Tint(float r, float g, float b, float a = 1) const {
    return ImGui::ColorConvertFloat4ToU32({r, g, b, a * ImGui::ColorConvertU32ToFloat4(col).w});
  }
  // The icon's colour moved toward (r, g, b) by t.
  ImU32 Mix(float r, float g, float b, float t) const {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(col);
    return ImGui::ColorConvertFloat4ToU32({c.x + (r - c.x) * t, c.y + (g - c.y) * t, c.z + (b - c.z) * t, c.w});
  }
  void Disc(float x, float y, float r, ImU32 c) const { dl.AddCircleFilled(P(x, y), r * Unit(), c, 40); }
  void Ring(float x, float y, float r, float w) const { dl.AddCircle(P(x, y), r * Unit(), col, 40, W(w)); }
  void RingIn(float x, float y, float r, float w, ImU32 c) const { dl.AddCircle(P(x, y), r * Unit(), c, 40, W(w)); }
  void Box(float x0, float y0, float x1, float y1, float round, ImU32 c, ImDrawFlags flags = 0) const {
    dl.AddRectFilled(P(x0, y0), P(x1, y1), c, round * Unit(), flags);
  }
  void Frame(float x0, float y0, float x1, float y1, float round, float w, ImU32 c) const {
    dl.AddRect(P(x0, y0), P(x1, y1), c, round * Unit(), 0, W(w));
  }
  void Line(float x0, float y0, float x1, float y1, float w) const { dl.AddLine(P(x0, y0), P(x1, y1), col, W(w)); }
  void LineIn(float x0, float y0, float x1, float y1, float w, ImU32 c) const { dl.AddLine(P(x0, y0), P(x1, y1), c, W(w)); }
  void Tri(float ax, float ay, float bx, float by, float cx, float cy, ImU32 c) const {
    dl.AddTriangleFilled(P(ax, ay), P(bx, by), P(cx, cy), c);
  }
  void Quad(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy, ImU32 c) const {
    dl.AddQuadFilled(P(ax, ay), P(bx, by), P(cx, cy), P(dx, dy), c);
  }
  // An arc about (x, y) from angle a0 to a1 (radians, 0 to the right, growing clockwise on screen).
  void Arc(float x, float y, float r, float a0, float a1, float w) const { ArcIn(x, y, r, a0, a1, w, col); }
  void ArcIn(float x, float y, float r, float a0, float a1, float w, ImU32 c) const {
    dl.PathArcTo(P(x, y), r * Unit(), a0, a1, 32);
    dl.PathStroke(c, 0, W(w));
  }
  // A top-to-bottom gradient over a box.
  void Gradient(float x0, float y0, float x1, float y1, ImU32 top, ImU32 bottom) const {
    dl.AddRectFilledMultiColor(P(x0, y0), P(x1, y1), top, top, bottom, bottom);
  }
};

}  // namespace desktop
