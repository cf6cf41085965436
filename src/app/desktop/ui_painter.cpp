/*
 * Paints the canvas UI of a scene into an ImDrawList. Paint resets the state of the last pass,
 * gathers the root canvases by sorting order and walks each tree parent first, while PaintObject
 * chooses the drawing by component type. An open dropdown is just noted in open_ on the way and
 * its list painted after the trees, so that it covers them; the rows drawn stay in rows_ for RowAt
 * to test points against. Rects are in canvas units with y up, and Screen turns them into pixels
 * with y down, so the upper left corner of a rect is (x, yMax). The drawing helpers use dl_,
 * fonts_ and view_, which Paint sets first.
 */
#include "app/desktop/ui_painter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/desktop/ui_icons.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/color_picker.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/toggle.h"

namespace desktop {
namespace {

using engine::Color;

ImU32 ToU32(Color c) {
  // Clamping comes before packing, since a channel above 1 would round past 255 and spill into its
  // neighbour's bits. 0.5 becomes 128.
  c = c.Clamped();
  auto b = [](float v) { return static_cast<ImU32>(std::lround(v * 255)); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

const Color kAccent{0.98f, 0.74f, 0.16f, 1};
const Color kListBack{0.07f, 0.08f, 0.12f, 1};  // opaque: the rows behind an open list never read through

// Where a ray from `o` at `angle` (radians, counter-clockwise from +x, canvas axes) leaves rect r.
ui::Vec2 EdgePoint(const ui::Rect& r, ui::Vec2 o, float angle) {
  float dx = std::cos(angle), dy = std::sin(angle);
  // t is the distance along the ray to the nearest wall it heads for; an axis it barely moves
  // along is skipped to avoid dividing by almost zero. From the centre (50, 25) of a 100 by 50
  // rect at angle 0, t is 50 and the result (100, 25). The origin must lie in the rect or on its
  // edge.
  float t = FLT_MAX;
  if (dx > 1e-6f) t = std::min(t, (r.xMax() - o.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.x - o.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.yMax() - o.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.y - o.y) / dy);
  if (t == FLT_MAX) t = 0;
  return {o.x + dx * t, o.y + dy * t};
}

// Disabled selectables do not count, so an image beside one is painted as a plain rect without
// rounded corners or sheen.
bool HasSelectable(const engine::GameObject& o) {
  for (auto& c : o.components())
    if (c->enabled() && dynamic_cast<const ui::Selectable*>(c.get())) return true;
  return false;
}

}  // namespace

// Relies on each set being in ascending size: the first font of at least 90 percent of the wanted
// pixels wins, otherwise the last one present. With 16, 32 and 64 loaded, a request for 34 needs
// 30.6 and gets 32. Bold falls back to regular when its first slot is empty, and the result is
// null when the chosen set has no font.
ImFont* UiFonts::Pick(bool isBold, float pixels) const {
  ImFont* const* set = isBold && bold[0] ? bold : regular;
  ImFont* best = nullptr;
  for (int i = 0; i < kSizes; ++i) {
    if (!set[i]) continue;
    best = set[i];
    if (set[i]->FontSize >= pixels * 0.9f) break;
  }
  return best;
}

float GroupAlpha(const engine::GameObject& obj) {
  float a = 1;
  for (const engine::Transform* t = &obj.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* g = dynamic_cast<const ui::CanvasGroup*>(c.get()); g && g->enabled()) a *= g->alpha();
  return a;
}

// Fills out with the corners counter-clockwise from the bottom left and returns whether a turn was
// applied. The corners are written even when it returns false, which PaintRing depends on. Turns
// run from the object outwards, so a parent's turn carries corners its child has already moved.
bool TurnedCorners(const engine::GameObject& o, const ui::Rect& r, ui::Vec2 out[4]) {
  out[0] = {r.x, r.y}, out[1] = {r.xMax(), r.y}, out[2] = {r.xMax(), r.yMax()}, out[3] = {r.x, r.yMax()};
  bool turned = false;
  for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
    auto* rt = t->gameObject().GetComponent<ui::RectTransform>();
    float z = t->localEulerAngles().z;
    // The remainder folds whole turns to zero, so 360 or 719.9999 degrees counts as unturned and
    // keeps the plain drawing path.
    if (!rt || std::fabs(std::remainder(z, 360.f)) < 1e-3f) continue;
    const ui::Rect w = rt->WorldRect();
    const ui::Vec2 pivot{w.x + w.width * rt->pivot.x, w.y + w.height * rt->pivot.y};
    const float a = z * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < 4; ++i) {
      const float dx = out[i].x - pivot.x, dy = out[i].y - pivot.y;
      // Counter-clockwise rotation about the pivot with y up: at 90 degrees an offset of (1, 0)
      // becomes (0, 1).
      out[i] = {pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c};
    }
    turned = true;
  }
  return turned;
}

// The turn of an object on the canvas: its own z and its parents', counter-clockwise degrees.
float CanvasTurn(const engine::GameObject& o) {
  float z = 0;
  // Objects without a RectTransform add nothing, as in TurnedCorners, so a ring's sweep and its
  // centre follow the same turns.
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<ui::RectTransform>()) z += t->localEulerAngles().z;
  return z;
}

// Finds the nearest enabled selectable, on the graphic's object or above it, that targets this
// graphic, and multiplies in its current colour. A button can thus tint an image on a child
// object. Group alpha is already included in the result, so callers must not apply it again.
Color GraphicColor(const ui::Graphic& g) {
  Color c = g.color;
  for (const engine::Transform* t = &g.transform(); t; t = t->parent()) {
    // The inner break leaves just the component loop; this flag ends the climb too, so that a
    // second selectable higher up cannot tint the graphic again.
    bool found = false;
    for (auto& comp : t->gameObject().components()) {
      auto* s = dynamic_cast<const ui::Selectable*>(comp.get());
      if (s && s->enabled() && s->target() == &g) {
        c = c * s->CurrentColor();
        found = true;
        break;
      }
    }
    if (found) break;
  }
  c.a *= GroupAlpha(g.gameObject());
  return c.Clamped();
}

void UiPainter::TurnVertices(int first, const ui::Rect& r, const ui::Vec2 q[4]) const {
  // The drawn rect's corners (bottom-left, bottom-right, top-left) go to the turned ones; what lies
  // between follows them.
  const ImVec2 a0 = Screen(r.x, r.y), a1 = Screen(r.xMax(), r.y), a3 = Screen(r.x, r.yMax());
  const ImVec2 b0 = Screen(q[0].x, q[0].y), b1 = Screen(q[1].x, q[1].y), b3 = Screen(q[3].x, q[3].y);
  // dv is negative on screen, but the sign cancels in the division below. A rect without width or
  // height has no usable fractions, so its vertices stay as they are.
  const float du = a1.x - a0.x, dv = a3.y - a0.y;
  if (std::fabs(du) < 1e-6f || std::fabs(dv) < 1e-6f) return;
  // Starts at the caller's first vertex, leaving earlier shapes in the list alone. Each point is
  // taken as fractions u, v of the old rect and rebuilt on the turned axes: (0.5, 0.5) lands
  // midway between b1 and b3, the turned centre.
  for (int i = first; i < dl_->VtxBuffer.Size; ++i) {
    ImVec2& p = dl_->VtxBuffer[i].pos;
    const float u = (p.x - a0.x) / du, v = (p.y - a0.y) / dv;
    p = {b0.x + u * (b1.x - b0.x) + v * (b3.x - b0.x), b0.y + u * (b1.y - b0.y) + v * (b3.y - b0.y)};
  }
}

void UiPainter::FillRect(const ui::Rect& r, ImU32 col, float rounding) const {
  // ImGui takes the upper left corner first, which is yMax here. Rounding is given in canvas units
  // and scaled with the view.
  ImVec2 a = Screen(r.x, r.yMax()), b = Screen(r.xMax(), r.y);
  dl_->AddRectFilled(a, b, col, rounding * view_.scale);
}

void UiPainter::DrawText(std::string_view text, const ui::Rect& r, float size, ui::TextAnchor anchor, bool bold,
                         ImU32 col) const {
  if (text.empty() || size <= 0 || (col & IM_COL32_A_MASK) == 0) return;
  float px = size * view_.scale;
  ImFont* font = fonts_ ? fonts_->Pick(bold, px) : nullptr;
  // Pick can return null, so ImGui's current font steps in before anything is measured.
  if (!font) font = ImGui::GetFont();
  if (!font) return;
  const float scale = px / font->FontSize;
  // At least one pixel, so a collapsed rect still gives the wrapping a positive width.
  const float width = std::max(r.width * view_.scale, 1.f);
  const float lineHeight = px * 1.08f;
  const char* begin = text.data();
  const char* end = begin + text.size();

  // Lines broken at newlines and wrapped at the rect's width; one pass counts, the next draws.
  auto forEachLine = [&](auto&& fn) {
    const char* s = begin;
    // The test includes end so that a trailing newline yields a last empty line: "a\n" counts as
    // two lines.
    while (s <= end) {
      const char* nl = s;
      while (nl < end && *nl != '\n') ++nl;
      const char* line = s;
      // The body runs at least once, so an empty line between newlines still reaches fn and takes
      // up its height.
      do {
        const char* wrap = line < nl ? font->CalcWordWrapPositionA(scale, line, nl, width) : nl;
        // Moving on by at least one character keeps the loop from standing still. Bytes of the
        // form 10xxxxxx continue a UTF-8 character, so they are taken along and the character is
        // not split.
        if (wrap <= line && line < nl) {  // a word wider than the rect still shows, one character at a time
          wrap = line + 1;
          while (wrap < nl && (static_cast<unsigned char>(*wrap) & 0xC0) == 0x80) ++wrap;
        }
        // Trailing spaces are dropped before measuring, or centred and right-aligned lines would
        // sit too far left.
        const char* shownEnd = wrap;
        while (shownEnd > line && shownEnd[-1] == ' ') --shownEnd;
        fn(line, shownEnd);
        line = wrap;
        while (line < nl && *line == ' ') ++line;
      } while (line < nl);
      if (nl >= end) break;
      s = nl + 1;
    }
  };
  // The count has to come first, because the height of the whole block decides where middle and
  // bottom text starts. Both passes share one lambda and so break the lines alike.
  int lines = 0;
  forEachLine([&](const char*, const char*) { ++lines; });

  const float top = view_.ScreenY(r.yMax()), bottom = view_.ScreenY(r.y);
  const float left = view_.ScreenX(r.x), right = view_.ScreenX(r.xMax());
  const float blockHeight = static_cast<float>(lines) * lineHeight;
  // The anchor is read as three rows of three, top to bottom and left to right: 5 is the middle
  // row with column 2, so right-aligned. A change to the enum's order would break this.
  int a = static_cast<int>(anchor);
  float y = a <= 2 ? top : a <= 5 ? (top + bottom - blockHeight) / 2 : bottom - blockHeight;
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  forEachLine([&](const char* s, const char* e) {
    float w = font->CalcTextSizeA(px, FLT_MAX, 0, s, e).x;
    float x = column == 0 ? left : column == 1 ? (left + right - w) / 2 : right - w;
    // Splits the extra 8 percent of line height above and below the glyphs, and rounds to whole
    // pixels to keep the text sharp.
    ImVec2 at{std::round(x), std::round(y + (lineHeight - px) / 2)};
    dl_->AddText(font, px, at, col, s, e);
    y += lineHeight;
  });
}

void UiPainter::Paint(ImDrawList& dl, const SceneCache& cache, const CanvasView& view, const UiFonts& fonts, double time) {
  dl_ = &dl;
  fonts_ = &fonts;
  view_ = view;
  time_ = time;
  objectsDrawn_ = 0;
  // Rows of the last pass go before anything is drawn, so RowAt cannot answer for a list that has
  // since closed.
  rows_.clear();
  open_.Reset();

  // Root canvases: enabled, active, with no enabled canvas above; stable by sorting order.
  roots_.clear();
  for (auto& ref : cache.canvases()) {
    ui::Canvas* c = ref.get();
    if (!c || !c->enabled() || !c->gameObject().activeInHierarchy() || c->gameObject().destroyPending()) continue;
    // A canvas under another enabled one is reached by the walk from its root; listing it here as
    // well would paint it twice.
    bool nested = false;
    for (const engine::Transform* t = c->transform().parent(); t && !nested; t = t->parent())
      if (auto* up = t->gameObject().GetComponent<ui::Canvas>(); up && up->enabled()) nested = true;
    if (nested) continue;
    // Searches from the back and passes strictly greater orders only, so canvases of equal order
    // keep their order in the cache.
    auto at = roots_.end();
    while (at != roots_.begin() && (*(at - 1))->sortingOrder > c->sortingOrder) --at;
    roots_.insert(at, c);
  }
  // The last argument intersects this clip with the one already on the list, so painting stays
  // inside both.
  dl.PushClipRect({view.left, view.top}, {view.left + view.width(), view.top + view.height()}, true);
  for (ui::Canvas* c : roots_) PaintTree(c->gameObject());
  PaintDropdownList();
  dl.PopClipRect();
}

bool IsRingSprite(std::string_view name) { return name == "ring" || name == "ring_tip"; }

// A round band inside the rect, a tenth of its radius wide. Whole when simple; filled, it sweeps clockwise
// from the top, turned with the object. "ring_tip" lights only the last 36 degrees of the sweep (a gauge's
// window mark that moves with its fill).
void UiPainter::PaintRing(const engine::GameObject& o, const ui::Image& img, const ui::Rect& r, ImU32 col) {
  constexpr float kPi = 3.14159265f;
  const bool filled = img.type == ui::ImageType::Filled;
  // Other image types ignore the fill amount and show the whole ring.
  const float fill = filled ? img.fillAmount() : 1.f;
  if (fill <= 0) return;
  ui::Vec2 q[4];
  // The returned flag is not needed: the midpoint of two opposite corners is the centre whether or
  // not the rect was turned.
  TurnedCorners(o, r, q);
  const ImVec2 c = Screen((q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2);
  // The stroke straddles its path, so the path runs half a width inside. With an outer radius of
  // 100 the band is 10 wide, its path at 95, and its outer edge touches the rect.
  const float outer = std::min(r.width, r.height) * 0.5f * view_.scale, width = outer * 0.1f;
  // Screen angles grow clockwise from +x; the top is -pi/2 and a counter-clockwise turn takes from it.
  const float start = -kPi / 2 - CanvasTurn(o) * kPi / 180;
  float from = 0, to = 2 * kPi * fill;
  // At half fill the tip runs from 144 to 180 degrees. Below a tenth it would begin before the
  // top, so it is cut there: a fill of 0.05 lights 0 to 18.
  if (img.sprite == "ring_tip") from = std::max(0.f, to - 36 * kPi / 180);
  if (from == 0 && fill >= 1) {
    dl_->AddCircle(c, outer - width / 2, col, 64, width);  // whole: no seam where the path would close
    return;
  }
  // Segments follow the length of the arc, 64 for a full circle, with at least 6 so that short
  // arcs still look round.
  const int steps = std::max(6, static_cast<int>(64 * (to - from) / (2 * kPi)));
  dl_->PathArcTo(c, outer - width / 2, start + from, start + to, steps);
  dl_->PathStroke(col, 0, width);
}

void UiPainter::PaintTree(engine::GameObject& o) {
  // Stops the whole branch, so children of an inactive or dying object are not visited either.
  if (!o.activeInHierarchy() || o.destroyPending()) return;
  // An object without a RectTransform is not painted itself, but its children still are. Children
  // come after their parent and so lie on top of it.
  if (o.GetComponent<ui::RectTransform>()) PaintObject(o);
  for (auto* ch : o.transform().children()) PaintTree(ch->gameObject());
}

void UiPainter::PaintObject(engine::GameObject& o) {
  const ui::RectTransform* rt = o.GetComponent<ui::RectTransform>();
  const ui::Rect r = rt->WorldRect();
  // For the parts drawn here without a graphic of their own, such as slider bars and check marks.
  // Images and texts get the same factor through GraphicColor.
  const float alpha = GroupAlpha(o);
  const bool widget = HasSelectable(o);
  // Counts the objects reached, including those that end up drawing nothing.
  ++objectsDrawn_;

  for (auto& comp : o.components()) {
    if (!comp->enabled()) continue;
    if (auto* img = dynamic_cast<ui::Image*>(comp.get())) {
      ImU32 col = ToU32(GraphicColor(*img));
      if ((col & IM_COL32_A_MASK) == 0 || r.width <= 0 || r.height <= 0) continue;
      ui::Vec2 q[4];
      // A named icon is drawn as its paths (turned with its rect, as a wiper arm is); other sprite names keep
      // the flat colour.
      const int firstVertex = dl_->VtxBuffer.Size;
      // DrawIcon comes before the other looks, so an icon name wins over the image type and fill.
      // The vertex count was taken before the call, which limits the turning to this icon's own
      // vertices.
      if (!img->sprite.empty() && DrawIcon(*dl_, img->sprite, Screen(r.x, r.yMax()), Screen(r.xMax(), r.y), col)) {
        if (TurnedCorners(o, r, q)) TurnVertices(firstVertex, r, q);
        continue;
      }
      if (IsRingSprite(img->sprite)) {
        PaintRing(o, *img, r, col);
        continue;
      }
      float fill = img->fillAmount();
      if (img->type == ui::ImageType::Simple && TurnedCorners(o, r, q)) {
        // A turned image (a gauge needle): a plain quad.
        dl_->AddQuadFilled(Screen(q[0].x, q[0].y), Screen(q[1].x, q[1].y), Screen(q[2].x, q[2].y), Screen(q[3].x, q[3].y), col);
        continue;
      }
      if (img->type != ui::ImageType::Filled || fill >= 1) {
        // Buttons get soft corners and a faint sheen, as a touch target should.
        float rounding = widget ? std::min(r.height * 0.2f, 16.f) : 0.f;
        // Rounding is a fifth of the height up to 16 units: 10 for a button 50 high, 16 for one
        // 100 high.
        FillRect(r, col, rounding);
        if (widget) {
          // With y up, the upper half starts at the middle of the rect. Just its top corners are
          // rounded, to match the button's outline while the lower edge stays straight.
          ui::Rect sheen{r.x, r.y + r.height * 0.5f, r.width, r.height * 0.5f};
          ImVec2 a = Screen(sheen.x, sheen.yMax()), b = Screen(sheen.xMax(), sheen.y);
          dl_->AddRectFilled(a, b, IM_COL32(255, 255, 255, static_cast<int>(22 * alpha)), rounding * view_.scale,
                             ImDrawFlags_RoundCornersTop);
        }
        continue;
      }
      if (fill <= 0) continue;
      switch (img->fillMethod) {
        // A horizontal fill grows from the left edge, a vertical one from the bottom.
        case ui::FillMethod::Horizontal: FillRect({r.x, r.y, r.width * fill, r.height}, col); break;
        case ui::FillMethod::Vertical: FillRect({r.x, r.y, r.width, r.height * fill}, col); break;
        default: {
          // A pie swept clockwise: from the top about the centre (360), over the top about the bottom
          // middle (180), from the top to the right about the bottom-left corner (90).
          constexpr float kPi = 3.14159265f;
          ui::Vec2 origin = r.center();
          float start = kPi / 2, sweep = 2 * kPi;
          if (img->fillMethod == ui::FillMethod::Radial180) origin = {r.x + r.width / 2, r.y}, start = kPi, sweep = kPi;
          if (img->fillMethod == ui::FillMethod::Radial90) origin = {r.x, r.y}, start = kPi / 2, sweep = kPi / 2;
          // A full circle gets 48 triangles, so a half-filled one gets 24 and a full quarter 12;
          // small fills keep at least 4.
          int steps = std::max(4, static_cast<int>(48 * fill * sweep / (2 * kPi)));
          ImVec2 c = Screen(origin.x, origin.y);
          ui::Vec2 prev = EdgePoint(r, origin, start);
          for (int i = 1; i <= steps; ++i) {
            // Canvas angles grow counter-clockwise, so subtracting sweeps clockwise. EdgePoint
            // puts the outer points on the rect's border, which makes the pie spread to its edges
            // instead of forming a disc.
            ui::Vec2 next = EdgePoint(r, origin, start - sweep * fill * static_cast<float>(i) / static_cast<float>(steps));
            dl_->AddTriangleFilled(c, Screen(prev.x, prev.y), Screen(next.x, next.y), col);
            prev = next;
          }
        }
      }
    } else if (auto* txt = dynamic_cast<ui::Text*>(comp.get())) {
      // The absolute value keeps the size positive under a mirrored canvas scale, since DrawText
      // skips sizes of zero or less.
      DrawText(txt->text, r, static_cast<float>(txt->fontSize) * std::fabs(rt->CanvasScale().y), txt->alignment, txt->bold,
               ToU32(GraphicColor(*txt)));
    } else if (auto* slider = dynamic_cast<ui::Slider*>(comp.get())) {
      float t = slider->normalizedValue();
      bool vertical = slider->direction == ui::Slider::Direction::BottomToTop || slider->direction == ui::Slider::Direction::TopToBottom;
      bool reversed = slider->direction == ui::Slider::Direction::RightToLeft || slider->direction == ui::Slider::Direction::TopToBottom;
      // The inset is 18 percent of the shorter side: a 200 by 20 slider has 3.6 on each side, an
      // inner width of 192.8 and, at a quarter, a bar 48.2 long.
      float inset = std::min(r.width, r.height) * 0.18f;
      ui::Rect in{r.x + inset, r.y + inset, std::max(0.f, r.width - 2 * inset), std::max(0.f, r.height - 2 * inset)};
      ui::Rect f = in;
      // The bar grows from the left or bottom. A reversed slider keeps the same length but is
      // moved against the opposite end.
      if (vertical) {
        f.height = in.height * t;
        if (reversed) f.y = in.yMax() - f.height;
      } else {
        f.width = in.width * t;
        if (reversed) f.x = in.xMax() - f.width;
      }
      Color accent = kAccent;
      accent.a *= alpha * (slider->IsInteractable() ? 1.f : 0.85f);
      if (t > 0) FillRect(f, ToU32(accent), std::min(f.height, f.width) * 0.5f);
      // Only a slider that can be moved shows a handle; others read as a progress bar in a
      // slightly fainter accent. The handle sits on the moving end of the bar, which is its lower
      // x or y when reversed.
      if (slider->IsInteractable()) {
        float hx = vertical ? r.center().x : (reversed ? f.x : f.xMax());
        float hy = vertical ? (reversed ? f.y : f.yMax()) : r.center().y;
        float radius = (vertical ? r.width : r.height) * 0.55f * view_.scale;
        dl_->AddCircleFilled(Screen(hx, hy), radius, ToU32({1, 1, 1, alpha}));
      }
    } else if (auto* picker = dynamic_cast<ui::ColorPicker*>(comp.get())) {
      PaintColorPicker(*picker, alpha);
    } else if (auto* toggle = dynamic_cast<ui::Toggle*>(comp.get())) {
      if (toggle->graphic) continue;  // its own check mark graphic shows the state
      // The height is capped at 48 first, so the box is at most 38.4 units wide.
      float side = std::min(r.height, 48.f) * 0.8f;
      ui::Rect box{r.x + 4, r.center().y - side / 2, side, side};
      FillRect(box, ToU32({0.1f, 0.1f, 0.14f, 0.9f * alpha}), side * 0.15f);
      if (toggle->isOn()) {
        ImVec2 a = Screen(box.x + side * 0.2f, box.y + side * 0.5f), b = Screen(box.x + side * 0.42f, box.y + side * 0.25f),
               c = Screen(box.x + side * 0.8f, box.y + side * 0.78f);
        ImU32 col = ToU32({kAccent.r, kAccent.g, kAccent.b, alpha});
        dl_->AddLine(a, b, col, side * 0.14f * view_.scale);
        dl_->AddLine(b, c, col, side * 0.14f * view_.scale);
      }
    } else if (auto* dd = dynamic_cast<ui::Dropdown*>(comp.get())) {
      float h = r.height * 0.22f;
      float cx = r.xMax() - r.height * 0.45f, cy = r.center().y;
      ImU32 col = ToU32({1, 1, 1, 0.85f * alpha});
      // With y up, the expanded arrow has its apex above and points up, the closed one points
      // down.
      if (dd->expanded())
        dl_->AddTriangleFilled(Screen(cx - h, cy - h * 0.5f), Screen(cx, cy + h * 0.6f), Screen(cx + h, cy - h * 0.5f), col);
      else
        dl_->AddTriangleFilled(Screen(cx - h, cy + h * 0.5f), Screen(cx + h, cy + h * 0.5f), Screen(cx, cy - h * 0.6f), col);
      // Only remembered here, as objects painted later would cover the list. If several are
      // expanded, the last one visited is kept.
      if (dd->expanded() && dd->IsInteractable()) open_.Reset(dd);
    } else if (auto* field = dynamic_cast<ui::InputField*>(comp.get())) {
      ui::Text* shown = field->textComponent.get();
      // A field with a text component has its text painted when the walk reaches that component,
      // so drawing it here too would double it.
      if (!shown) DrawText(field->text(), {r.x + 12, r.y, r.width - 24, r.height}, r.height * 0.5f, ui::TextAnchor::MiddleLeft,
                           false, ToU32({0.1f, 0.1f, 0.1f, alpha}));
      if (!field->isFocused()) continue;
      dl_->AddRect(Screen(r.x, r.yMax()), Screen(r.xMax(), r.y), ToU32({kAccent.r, kAccent.g, kAccent.b, alpha}),
                   std::min(r.height * 0.2f, 16.f) * view_.scale, 0, 3);
      // The caret shows for the first 0.55 of each second.
      if (std::fmod(time_, 1.0) < 0.55) {
        // The caret sits after the text as shown (one line, as a field holds).
        ui::Rect tr = shown ? shown->GetComponent<ui::RectTransform>()->WorldRect() : ui::Rect{r.x + 12, r.y, r.width - 24, r.height};
        float size = shown ? static_cast<float>(shown->fontSize) : r.height * 0.5f;
        float px = size * view_.scale;
        ImFont* font = fonts_ ? fonts_->Pick(false, px) : nullptr;
        if (!font) font = ImGui::GetFont();
        if (!font) continue;
        const std::string& s = field->text();
        // Measured in pixels with the font picked for that size, then divided by the scale to
        // return to canvas units.
        float w = font->CalcTextSizeA(px, FLT_MAX, 0, s.data(), s.data() + s.size()).x / view_.scale;
        int column = shown ? static_cast<int>(shown->alignment) % 3 : 0;
        // The end of the text is its full width from a left edge, half its width from the centre,
        // or the right edge itself. For left-aligned text at 100 that is 60 wide, the line is
        // drawn at 163, with the gap of 3 added below.
        float x = column == 0 ? tr.x + w : column == 1 ? tr.center().x + w / 2 : tr.xMax();
        ImU32 col = shown ? ToU32(GraphicColor(*shown)) : ToU32({0.1f, 0.1f, 0.1f, alpha});
        dl_->AddLine(Screen(x + 3, tr.center().y - size * 0.45f), Screen(x + 3, tr.center().y + size * 0.45f), col, 2.5f);
      }
    }
  }
}

void UiPainter::PaintColorPicker(const ui::ColorPicker& picker, float alpha) {
  // Takes an opacity of 0 to 1, applies the group alpha and gives a byte: 0.9 in a group at 0.5
  // becomes 115.
  auto a8 = [&](float v) { return static_cast<int>(std::lround(255 * v * alpha)); };
  const ui::Rect sq = picker.SquareRect(), hue = picker.HueRect();
  if (sq.width <= 0 || sq.height <= 0 || hue.height <= 0) return;
  // Saturation grows to the right, brightness upwards: white to the pure hue, then black from below.
  const Color pure = ui::ColorPicker::HsvToRgb(picker.hue(), 1, 1);
  const ImU32 white = IM_COL32(255, 255, 255, a8(1)), full = ToU32({pure.r, pure.g, pure.b, alpha});
  const ImVec2 tl = Screen(sq.x, sq.yMax()), br = Screen(sq.xMax(), sq.y);
  // Corner colours run clockwise from the upper left. The first layer blends white into the hue
  // from left to right; the second must lie over it, going from clear at the top to black at the
  // bottom.
  dl_->AddRectFilledMultiColor(tl, br, white, full, full, white);
  dl_->AddRectFilledMultiColor(tl, br, IM_COL32(0, 0, 0, 0), IM_COL32(0, 0, 0, 0), IM_COL32(0, 0, 0, a8(1)),
                               IM_COL32(0, 0, 0, a8(1)));
  // The hue strip: red at the bottom round to red at the top, in six bands.
  for (int i = 0; i < 6; ++i) {
    const float h0 = static_cast<float>(i) / 6, h1 = static_cast<float>(i + 1) / 6;
    // The last band ends at hue 1, which is passed as 0, the same red the first band starts with,
    // so the strip closes without a jump.
    const Color c0 = ui::ColorPicker::HsvToRgb(h0, 1, 1), c1 = ui::ColorPicker::HsvToRgb(h1 >= 1 ? 0.f : h1, 1, 1);
    const ImU32 u0 = ToU32({c0.r, c0.g, c0.b, alpha}), u1 = ToU32({c1.r, c1.g, c1.b, alpha});
    // The edge at h1 is the upper one, so u1 goes to the first two corners and u0 to the lower
    // two.
    dl_->AddRectFilledMultiColor(Screen(hue.x, hue.y + hue.height * h1), Screen(hue.xMax(), hue.y + hue.height * h0), u1,
                                 u1, u0, u0);
  }
  // Markers: a ring on the picked point, a bar across the strip at the hue.
  const float mx = sq.x + sq.width * picker.saturation(), my = sq.y + sq.height * picker.brightness();
  // The black circle is 4 wide and the white one over it 2, which leaves a dark rim on both sides
  // and keeps the marker visible on light and dark colours.
  const float ring = 14 * view_.scale;
  dl_->AddCircle(Screen(mx, my), ring, IM_COL32(0, 0, 0, a8(0.9f)), 24, 4 * view_.scale);
  dl_->AddCircle(Screen(mx, my), ring, IM_COL32(255, 255, 255, a8(1)), 24, 2 * view_.scale);
  const float hy = hue.y + hue.height * picker.hue();
  dl_->AddRectFilled(Screen(hue.x - 6, hy + 5), Screen(hue.xMax() + 6, hy - 5), IM_COL32(255, 255, 255, a8(1)),
                     3 * view_.scale);
  dl_->AddRect(Screen(hue.x - 6, hy + 5), Screen(hue.xMax() + 6, hy - 5), IM_COL32(0, 0, 0, a8(0.9f)), 3 * view_.scale, 0,
               2 * view_.scale);
}

void UiPainter::PaintDropdownList() {
  ui::Dropdown* dd = open_.get();
  // Nothing was expanded in this pass, or the dropdown noted is no longer there.
  if (!dd) return;
  const ui::Rect r = dd->GetComponent<ui::RectTransform>()->WorldRect();
  const auto& options = dd->options();
  float rowH = std::max(r.height, 40.f);
  // A field at y 100 with four rows of 50 needs 200 and would reach -100, so the list goes above
  // if it fits under the top of the canvas. If it fits neither way, it stays below.
  float total = rowH * static_cast<float>(options.size());
  // Below the field, or above it when the list would leave the canvas.
  bool above = r.y - total < 0 && r.yMax() + total <= ui::kCanvasHeight;
  float alpha = GroupAlpha(dd->gameObject());
  const ui::Text* caption = dd->captionText.get();
  float size = caption ? static_cast<float>(caption->fontSize) : rowH * 0.5f;
  // The back is painted once for all rows and before them, so that hover and text lie on top.
  FillRect({r.x, above ? r.yMax() : r.y - total, r.width, total}, ToU32({kListBack.r, kListBack.g, kListBack.b, kListBack.a * alpha}), 8);
  for (std::size_t i = 0; i < options.size(); ++i) {
    // Option 0 is the topmost row either way. Below the field it touches the field; above it, the
    // last option does, and with four rows of 50 option 0 starts 150 over the field's top.
    float y = above ? r.yMax() + rowH * static_cast<float>(options.size() - 1 - i) : r.y - rowH * static_cast<float>(i + 1);
    ui::Rect row{r.x, y, r.width, rowH};
    // Stores the rect exactly as drawn, so a later hit test agrees with the picture. The Ref lets
    // RowAt notice a dropdown that has gone since.
    rows_.push_back({engine::Ref<ui::Dropdown>(dd), static_cast<int>(i), row});
    bool chosen = static_cast<int>(i) == dd->value();
    if (row.Contains(hover_)) FillRect(row, ToU32({1, 1, 1, 0.12f * alpha}), 6);
    if (chosen) FillRect({row.x + 6, row.y + rowH * 0.2f, 6, rowH * 0.6f}, ToU32({kAccent.r, kAccent.g, kAccent.b, alpha}));
    DrawText(options[i], {row.x + 24, row.y, row.width - 36, row.height}, size, ui::TextAnchor::MiddleLeft, chosen,
             ToU32({1, 1, 1, alpha}));
  }
}

// The point is in canvas units. The pointer returned leads into rows_, which the next Paint
// clears, so it must not be kept beyond that.
const DropdownRow* UiPainter::RowAt(ui::Vec2 p) const {
  for (const auto& row : rows_)
    if (row.dropdown && row.rect.Contains(p)) return &row;
  return nullptr;
}

}  // namespace desktop
