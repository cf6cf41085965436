/*
 * Turns the scene cache into what a GPU pass can draw: a FrameView with matrices, lights and sky
 * colours, and a DrawList of instances grouped into batches. BuildFrameView comes first, because
 * Build culls with its viewProjection and PickLights counts on its lights being sorted nearest
 * first. Both cull through FrustumPlanes and SphereVisible. The quality level is not set here: the
 * view keeps its default of 3 until the caller changes it, which has to happen before Build to
 * affect the lights per batch.
 */
#include "app/desktop/draw_list.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace desktop {
namespace {

using engine::Vec3;

const std::string kColor = "_Color", kGlowOnly = "_GlowOnly";

// Built on first use and kept until the program ends, so a batch may hold its address; renderers
// without a material share this one pointer and sort together.
const engine::Material& DefaultMaterial() {
  static const engine::Material m = [] {
    engine::Material d("Default");
    d.SetColor({0.8f, 0.8f, 0.8f, 1});
    return d;
  }();
  return m;
}

Vec3 Rgb(engine::Color c, float s = 1) { return {c.r * s, c.g * s, c.b * s}; }
Vec3 Lower(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Upper(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// The six planes of the view volume, each (a, b, c, d) with a point inside when a x + b y + c z + d >= 0.
void FrustumPlanes(const Mat4& m, float planes[6][4]) {
  // In clip space a point is inside when -w <= x, y, z <= w. Row 3 plus row i gives w + x >= 0,
  // row 3 minus row i gives w - x >= 0, and likewise for y and z.
  for (int i = 0; i < 3; ++i)
    for (int s = 0; s < 2; ++s) {
      float* p = planes[i * 2 + s];
      float sign = s == 0 ? 1.f : -1.f;
      for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + sign * m.at(i, c);
      float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      // Dividing by the normal's length makes the plane value a distance in world units, which
      // SphereVisible compares with a radius. A zero normal is left as it is rather than divided
      // by zero.
      if (len > 0)
        for (int c = 0; c < 4; ++c) p[c] /= len;
    }
}

// Conservative: a sphere is rejected only when it lies wholly behind one plane, so one near a
// corner of the view may pass though nothing of it shows. Touching a plane counts as visible.
bool SphereVisible(const float planes[6][4], Vec3 c, float radius) {
  for (int i = 0; i < 6; ++i)
    if (planes[i][0] * c.x + planes[i][1] * c.y + planes[i][2] * c.z + planes[i][3] < -radius) return false;
  return true;
}

}  // namespace

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

void TransformPoint(const Mat4& m, Vec3 p, float out[4]) {
  for (int row = 0; row < 4; ++row) out[row] = m.at(row, 0) * p.x + m.at(row, 1) * p.y + m.at(row, 2) * p.z + m.at(row, 3);
}

// The inverse rotation undoes the camera's turn, and the translation is the turned position
// negated. An unturned camera at (0, 0, -5) gives t = (0, 0, -5), so the world origin lands at (0,
// 0, 5), five units ahead.
Mat4 ViewMatrix(Vec3 position, engine::Quat rotation) {
  engine::Quat inv = rotation.Normalized().Inverse();
  Vec3 axes[3] = {inv * Vec3{1, 0, 0}, inv * Vec3{0, 1, 0}, inv * Vec3{0, 0, 1}};
  Mat4 v;
  for (int col = 0; col < 3; ++col) {  // column j is the world axis j seen from the camera
    v.at(0, col) = axes[col].x;
    v.at(1, col) = axes[col].y;
    v.at(2, col) = axes[col].z;
  }
  Vec3 t = inv * position;
  v.at(0, 3) = -t.x;
  v.at(1, 3) = -t.y;
  v.at(2, 3) = -t.z;
  return v;
}

Mat4 PerspectiveMatrix(float fov, float aspect, float nearClip, float farClip) {
  fov = std::clamp(fov, 1.f, 179.f);
  // Written as negated tests so that NaN takes the fallback too.
  if (!(aspect > 0)) aspect = 16.f / 9.f;
  if (!(nearClip > 0)) nearClip = 0.01f;
  if (!(farClip > nearClip)) farClip = nearClip + 1;
  float f = 1.f / std::tan(fov * engine::kDeg2Rad / 2);
  Mat4 p;
  p.at(0, 0) = f / aspect;
  p.at(1, 1) = f;
  // With near 1 and far 3 these two are 2 and -3: z = 1 gives (2 - 3) / 1 = -1 and z = 3 gives (6
  // - 3) / 3 = 1. The divisor is the view z, which the last row puts in w.
  p.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
  p.at(2, 3) = -2 * farClip * nearClip / (farClip - nearClip);
  p.at(3, 2) = 1;
  p.at(3, 3) = 0;
  return p;
}

FrameView BuildFrameView(const SceneCache& cache, float aspect) {
  FrameView v;
  if (!(aspect > 0)) aspect = 16.f / 9.f;
  if (engine::Camera* cam = cache.MainCamera()) {
    const engine::Transform& t = cam->transform();
    v.hasCamera = true;
    v.cameraPosition = t.position();
    v.farClip = cam->farClipPlane;
    v.clearColor = cam->clearColor;
    v.viewProjection = PerspectiveMatrix(cam->fieldOfView, aspect, cam->nearClipPlane, cam->farClipPlane) *
                       ViewMatrix(v.cameraPosition, t.rotation());
    // Right and up get the frustum's half width and half height at distance 1, so forward + x *
    // right + y * up is the ray through screen position (x, y) in -1..1. At 90 degrees up has
    // length 1.
    float up = std::tan(std::clamp(cam->fieldOfView, 1.f, 179.f) * engine::kDeg2Rad / 2);
    engine::Quat q = t.rotation().Normalized();
    v.cameraRight = q * Vec3{up * aspect, 0, 0};
    v.cameraUp = q * Vec3{0, up, 0};
    v.cameraForward = q * Vec3{0, 0, 1};
  }
  engine::Color c = v.clearColor;
  v.skyAmbient = Rgb(engine::Color::Lerp(c, engine::Color::White, 0.35f), 0.8f);
  v.groundAmbient = {0.3f, 0.28f, 0.26f};

  float planes[6][4];
  FrustumPlanes(v.viewProjection, planes);
  float pointDistance[kMaxPointLights];
  for (auto& ref : cache.lights()) {
    engine::Light* l = ref.get();
    if (!l || !l->isActiveAndEnabled() || l->intensity <= 0) continue;
    const engine::Transform& t = l->transform();
    if (l->type == engine::LightType::Directional) {
      // The first usable directional light in the cache's order is the sun; later ones are
      // ignored.
      if (v.hasSun) continue;
      v.hasSun = true;
      v.sunDirection = t.forward().Normalized();
      v.sunColor = Rgb(l->color, l->intensity);
      continue;
    }
    PointLight p;
    p.position = t.position();
    p.range = std::max(l->range, 0.01f);
    // A light whose reach lies wholly outside the view lights nothing that is drawn.
    if (v.hasCamera && !SphereVisible(planes, p.position, p.range)) continue;
    p.color = Rgb(l->color, l->intensity);
    if (l->type == engine::LightType::Spot) {
      // Half of the full cone angle: a spotAngle of 60 gives cos 30 = 0.87. A point light keeps
      // -2, below any cosine.
      p.spotCos = std::cos(std::clamp(l->spotAngle, 1.f, 179.f) * 0.5f * engine::kDeg2Rad);
      p.direction = t.forward().Normalized();
      p.beam = l->beam;
    }
    // Keep the nearest ones, sorted by distance.
    float d = engine::Distance(p.position, v.cameraPosition) - p.range;
    // d measures to the edge of the light's reach and is negative when the camera is inside it: a
    // lamp 50 away with range 30 ranks 20, ahead of one 25 away with range 2 at 23. On a tie the
    // newcomer goes after.
    int at = v.pointCount;
    while (at > 0 && pointDistance[at - 1] > d) --at;
    if (at >= kMaxPointLights) continue;
    // In a full list the shift overwrites the last, farthest light; otherwise it opens the slot at
    // pointCount. pointDistance has to move in step with points.
    int last = std::min(v.pointCount, kMaxPointLights - 1);
    for (int i = last; i > at; --i) {
      v.points[i] = v.points[i - 1];
      pointDistance[i] = pointDistance[i - 1];
    }
    v.points[at] = p;
    pointDistance[at] = d;
    v.pointCount = std::min(v.pointCount + 1, kMaxPointLights);
  }
  v.reflection = 1;
  for (auto& ref : cache.probes())
    if (auto* p = ref.get(); p && p->isActiveAndEnabled()) {
      v.reflection = std::max(p->intensity, 0.f);
      break;
    }
  // A weak sun (or none) reads as night: the sky darkens, stars come out and windows light up.
  float sunLevel = v.hasSun ? std::max({v.sunColor.x, v.sunColor.y, v.sunColor.z}) : 0.f;
  // A sun level of 0.7 or more is full day, 0.3 or less is full night, and 0.5 gives 0.5.
  v.night = std::clamp((0.7f - sunLevel) / 0.4f, 0.f, 1.f);
  Vec3 zenith = Rgb(c);
  Vec3 hazeDay = Rgb(engine::Color::Lerp(c, {0.92f, 0.9f, 0.86f, 1}, 0.6f));
  Vec3 glowNight = Rgb(engine::Color::Lerp(c, {0.35f, 0.25f, 0.2f, 1}, 0.35f), 1.4f);
  v.skyZenith = zenith;
  v.skyHorizon = hazeDay + (glowNight - hazeDay) * v.night;
  // The ambient falls with the sun, so lamps and headlights carry the night.
  v.skyAmbient = v.skyAmbient * (1 - 0.7f * v.night);
  v.groundAmbient = v.groundAmbient * (1 - 0.75f * v.night);
  return v;
}

int ShadowMapSizeForQuality(int qualityLevel) {
  static const int sizes[] = {0, 0, 1024, 2048, 2048, 2048};
  return sizes[std::clamp(qualityLevel, 0, 5)];
}

Mat4 SunShadowMatrix(const FrameView& view, float halfSize) {
  Vec3 d = view.sunDirection.Normalized();
  // Only the heading counts, so pitching the camera does not move the box; looking straight up or
  // down falls back to +z.
  Vec3 ahead{view.cameraForward.x, 0, view.cameraForward.z};
  ahead = ahead.SqrMagnitude() > 1e-6f ? ahead.Normalized() : Vec3{0, 0, 1};
  Vec3 centre = view.cameraPosition + ahead * (halfSize * 0.6f);
  // The up vector must not be parallel to the view direction, so a nearly vertical sun takes +z.
  Vec3 up = std::fabs(d.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  const float reach = 250;
  Mat4 v = ViewMatrix(centre - d * reach, engine::Quat::LookRotation(d, up));
  Mat4 o;  // orthographic: x, y by the half size, z from 0 to twice the reach onto -1..1
  o.at(0, 0) = 1 / halfSize;
  o.at(1, 1) = 1 / halfSize;
  // The eye sits 250 before the centre: depth 0 maps to -1, the centre at 250 to 0, and 500 to 1.
  o.at(2, 2) = 1 / reach;
  o.at(2, 3) = -1;
  return o * v;
}

int BatchLightsForQuality(int qualityLevel) {
  static const int lights[] = {4, 6, 10, 16, 16, 16};
  return lights[std::clamp(qualityLevel, 0, 5)];
}

const engine::Material& DrawList::DefaultHub() {
  static const engine::Material m = [] {
    engine::Material d("WheelHub");
    d.SetColor({0.62f, 0.64f, 0.68f, 1});
    d.SetFloat("_Metallic", 0.85f);
    d.SetFloat("_Glossiness", 0.75f);
    return d;
  }();
  return m;
}

// Keeps the material's address, not a copy, so the material has to outlive the use of the batches.
// It must not be null.
void DrawList::Add(const engine::Material* m, MeshId mesh, const InstanceData& d, float radius) {
  // A glow-only material (underglow) blends like glass: black is simply nothing.
  bool transparent = m->GetColor(kColor, engine::Color::White).a < 0.995f || m->GetFloat(kGlowOnly, 0) > 0;
  items_.push_back({m, mesh, transparent, radius, d});
}

void DrawList::PickLights(Batch& b, const FrameView& view) const {
  // The frame's lights come nearest first, so a batch keeps the nearest of those that reach its box.
  b.lightCount = 0;
  // The table tops out at 16, the length of b.lights, so the loop cannot write past it.
  const int limit = BatchLightsForQuality(view.qualityLevel);
  for (int i = 0; i < view.pointCount && b.lightCount < limit; ++i) {
    const PointLight& p = view.points[i];
    // The point of the box nearest the light. For a light inside the box it is the light's own
    // position, so the distance is 0 and the light counts.
    Vec3 q{std::clamp(p.position.x, b.boundsMin.x, b.boundsMax.x), std::clamp(p.position.y, b.boundsMin.y, b.boundsMax.y),
           std::clamp(p.position.z, b.boundsMin.z, b.boundsMax.z)};
    if ((q - p.position).SqrMagnitude() <= p.range * p.range) b.lights[b.lightCount++] = static_cast<std::uint8_t>(i);
  }
}

void DrawList::Build(SceneCache& cache, const FrameView& view) {
  // Cleared ahead of the camera test, so a view without a camera yields empty lists and not the
  // last frame's.
  items_.clear();
  instances_.clear();
  batches_.clear();
  culled_ = 0;
  if (!view.hasCamera) return;
  float planes[6][4];
  FrustumPlanes(view.viewProjection, planes);

  for (RendererEntry& e : cache.renderers()) {
    engine::Renderer* r = e.renderer.get();
    if (!r || !r->isActiveAndEnabled()) continue;
    const engine::Transform& t = r->transform();
    // The pose is read again only when the transform's version has changed, so still objects reuse
    // the cached one.
    if (!e.poseValid || e.version != t.version()) {
      e.position = t.position();
      e.rotation = t.rotation();
      e.lossyScale = t.lossyScale();
      e.version = t.version();
      e.poseValid = true;
    }
    Vec3 s = engine::Scale(MeshScale(r->shape, r->size), e.lossyScale);
    Vec3 abs{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    // The unit meshes fit the box of half-size 0.5 (the wheel hub sticks out a little).
    const float radius = 0.52f * abs.Magnitude();
    if (!SphereVisible(planes, e.position, radius)) {
      ++culled_;
      continue;
    }
    InstanceData d{{e.rotation.x, e.rotation.y, e.rotation.z, e.rotation.w},
                   {e.position.x, e.position.y, e.position.z, 1},
                   {abs.x, abs.y, abs.z, 0}};  // the primitives are symmetric: a mirrored one draws as it is
    const auto& mats = r->sharedMaterials;
    const engine::Material* first = !mats.empty() && mats[0] ? mats[0].get() : &DefaultMaterial();
    Add(first, PrimaryMesh(r->shape, r->bodyStyle), d, radius);
    // A wheel becomes two items with the same pose, its primary mesh and its hub, each with its
    // own material. When culled it counts once.
    if (r->shape == engine::Shape::Wheel) {
      const engine::Material* hub = mats.size() > 1 && mats[1] ? mats[1].get() : &DefaultHub();
      Add(hub, MeshId::WheelHub, d, radius);
    }
  }

  // Bringing equal keys side by side lets the loop below open one batch per key. Materials go by
  // address through std::less, which orders unrelated pointers, so their order can differ between
  // runs.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.transparent != b.transparent) return b.transparent;
    if (a.material != b.material) return std::less<const engine::Material*>()(a.material, b.material);
    return a.mesh < b.mesh;
  });
  for (const Item& it : items_) {
    Vec3 at{it.data.position[0], it.data.position[1], it.data.position[2]}, reach{it.radius, it.radius, it.radius};
    if (batches_.empty() || batches_.back().material != it.material || batches_.back().mesh != it.mesh ||
        batches_.back().transparent != it.transparent) {
      Batch b;
      b.material = it.material;
      b.mesh = it.mesh;
      b.transparent = it.transparent;
      // Index of the instance pushed below, where this batch's contiguous range starts.
      b.first = static_cast<std::uint32_t>(instances_.size());
      b.boundsMin = at - reach;
      b.boundsMax = at + reach;
      batches_.push_back(b);
    }
    Batch& b = batches_.back();
    b.boundsMin = Lower(b.boundsMin, at - reach);
    b.boundsMax = Upper(b.boundsMax, at + reach);
    instances_.push_back(it.data);
    ++b.count;
  }
  // Only now are the boxes complete; picked earlier, lights would be tested against a box of just
  // the first instances.
  for (Batch& b : batches_) PickLights(b, view);
}

}  // namespace desktop
