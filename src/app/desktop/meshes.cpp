#include "app/desktop/meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace desktop {
namespace {

using engine::Vec3;
constexpr float kPi = 3.14159265358979f;

void Push(MeshData& m, Vec3 p, Vec3 n) { m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z}); }

std::uint32_t Base(const MeshData& m) { return static_cast<std::uint32_t>(m.vertices.size()); }

// A flat triangle with its own face normal, turned to face away from the origin (all shapes here are convex
// about it).
void FlatTri(MeshData& m, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = engine::Cross(b - a, c - a).Normalized();
  if (engine::Dot(n, a + b + c) < 0) n = -n;
  std::uint32_t i = Base(m);
  Push(m, a, n);
  Push(m, b, n);
  Push(m, c, n);
  m.indices.insert(m.indices.end(), {i, i + 1, i + 2});
}

void FlatQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  FlatTri(m, a, b, c);
  FlatTri(m, a, c, d);
}

// Winds every triangle so that its geometric normal agrees with its vertex normals.
void OrientTriangles(MeshData& m) {
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Vertex& a = m.vertices[m.indices[t]];
    const Vertex& b = m.vertices[m.indices[t + 1]];
    const Vertex& c = m.vertices[m.indices[t + 2]];
    Vec3 pa{a.px, a.py, a.pz}, pb{b.px, b.py, b.pz}, pc{c.px, c.py, c.pz};
    Vec3 face = engine::Cross(pb - pa, pc - pa);
    Vec3 ref{a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
    if (engine::Dot(face, ref) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

void Box(MeshData& m) {
  const float h = 0.5f;
  Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
  FlatQuad(m, p[0], p[1], p[2], p[3]);  // back
  FlatQuad(m, p[5], p[4], p[7], p[6]);  // front
  FlatQuad(m, p[4], p[0], p[3], p[7]);  // left
  FlatQuad(m, p[1], p[5], p[6], p[2]);  // right
  FlatQuad(m, p[3], p[2], p[6], p[7]);  // top
  FlatQuad(m, p[4], p[5], p[1], p[0]);  // bottom
}

void Plane(MeshData& m) {
  Vec3 up{0, 1, 0};
  Push(m, {-0.5f, 0, -0.5f}, up);
  Push(m, {0.5f, 0, -0.5f}, up);
  Push(m, {0.5f, 0, 0.5f}, up);
  Push(m, {-0.5f, 0, 0.5f}, up);
  m.indices = {0, 1, 2, 0, 2, 3};
}

// A closed cylinder of `radius` and half-length `half` along axis 0 (x) or 1 (y).
void Cylinder(MeshData& m, int seg, float radius, float half, int axis) {
  auto at = [&](float along, float a, float b) { return axis == 0 ? Vec3{along, a, b} : Vec3{a, along, b}; };
  std::uint32_t side = Base(m);
  for (int i = 0; i <= seg; ++i) {
    float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
    float ca = std::cos(t), sa = std::sin(t);
    Push(m, at(-half, ca * radius, sa * radius), at(0, ca, sa));
    Push(m, at(half, ca * radius, sa * radius), at(0, ca, sa));
  }
  for (int i = 0; i < seg; ++i) {
    std::uint32_t k = side + static_cast<std::uint32_t>(i) * 2;
    m.indices.insert(m.indices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
  }
  for (int end = -1; end <= 1; end += 2) {
    Vec3 n = at(static_cast<float>(end), 0, 0);
    std::uint32_t centre = Base(m);
    Push(m, at(half * static_cast<float>(end), 0, 0), n);
    for (int i = 0; i <= seg; ++i) {
      float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
      Push(m, at(half * static_cast<float>(end), std::cos(t) * radius, std::sin(t) * radius), n);
    }
    for (int i = 0; i < seg; ++i)
      m.indices.insert(m.indices.end(), {centre, centre + 1 + static_cast<std::uint32_t>(i), centre + 2 + static_cast<std::uint32_t>(i)});
  }
}

// Rings from the bottom pole to the top; a capsule stretches the middle by `stretch` (half-length of its straight part).
void Sphere(MeshData& m, int seg, float radius, float stretch) {
  int rings = std::max(4, seg / 2);
  if (stretch > 0 && rings % 2) ++rings;
  std::uint32_t base = Base(m);
  int rows = 0;
  for (int r = 0; r <= rings; ++r) {
    float phi = kPi * static_cast<float>(r) / static_cast<float>(rings) - kPi / 2;  // -pi/2 .. pi/2
    float y = std::sin(phi), ring = std::cos(phi);
    // A capsule repeats its equator ring so the straight part has straight normals.
    int copies = (stretch > 0 && r == rings / 2) ? 2 : 1;
    for (int c = 0; c < copies; ++c) {
      float offset = stretch > 0 ? (r < rings / 2 || (r == rings / 2 && c == 0) ? -stretch : stretch) : 0;
      for (int i = 0; i <= seg; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
        Vec3 n{ring * std::cos(t), y, ring * std::sin(t)};
        Push(m, {n.x * radius, n.y * radius + offset, n.z * radius}, n);
      }
      ++rows;
    }
  }
  auto cols = static_cast<std::uint32_t>(seg + 1);
  for (int r = 0; r + 1 < rows; ++r)
    for (int i = 0; i < seg; ++i) {
      std::uint32_t a = base + static_cast<std::uint32_t>(r) * cols + static_cast<std::uint32_t>(i);
      std::uint32_t b = a + cols;
      m.indices.insert(m.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
}

// How a body style looks: the side profile of the body (z forward, y up, convex, in the unit box), how
// much it narrows to the top and to its ends, and the cabin's rake at the windscreen and at the back.
struct StyleShape {
  struct P {
    float z, y;
  };
  std::vector<P> profile;
  float topTaper, endTaper;
  float frontRake, rearRake, cabinTaper;  // shares of the cabin's length and width lost at its top
};

const StyleShape& ShapeOf(int style) {
  static const StyleShape shapes[kBodyStyles] = {
      // Wedge: the plain body every car had.
      {{{-0.5f, -0.5f}, {0.46f, -0.5f}, {0.5f, -0.12f}, {0.47f, 0.18f}, {0.28f, 0.5f}, {-0.40f, 0.5f}, {-0.5f, 0.12f}},
       0.07f, 0.0f, 0.3f, 0.2f, 0.12f},
      // Hatch: short blunt nose, upright tail.
      {{{-0.5f, -0.5f}, {0.47f, -0.5f}, {0.5f, -0.05f}, {0.44f, 0.3f}, {0.2f, 0.5f}, {-0.47f, 0.5f}, {-0.5f, 0.3f}},
       0.08f, 0.06f, 0.42f, 0.06f, 0.12f},
      // Sedan: bonnet and boot either side of a centred cabin.
      {{{-0.5f, -0.5f}, {0.47f, -0.5f}, {0.5f, -0.1f}, {0.46f, 0.3f}, {0.3f, 0.5f}, {-0.38f, 0.5f}, {-0.49f, 0.32f},
        {-0.5f, 0.0f}},
       0.07f, 0.05f, 0.3f, 0.28f, 0.1f},
      // Coupe: long bonnet sloping down, short rounded tail.
      {{{-0.5f, -0.5f}, {0.46f, -0.5f}, {0.5f, -0.2f}, {0.45f, 0.12f}, {0.2f, 0.42f}, {-0.1f, 0.5f}, {-0.42f, 0.45f},
        {-0.5f, 0.15f}},
       0.09f, 0.07f, 0.4f, 0.35f, 0.14f},
      // Fastback: the roof line runs down to the tail in one sweep.
      {{{-0.5f, -0.5f}, {0.46f, -0.5f}, {0.5f, -0.18f}, {0.44f, 0.16f}, {0.22f, 0.46f}, {-0.2f, 0.5f}, {-0.5f, 0.2f}},
       0.09f, 0.06f, 0.42f, 0.55f, 0.15f},
      // Rally: square shoulders, short overhangs, an upright glasshouse.
      {{{-0.5f, -0.5f}, {0.48f, -0.5f}, {0.5f, -0.05f}, {0.47f, 0.32f}, {0.33f, 0.5f}, {-0.44f, 0.5f}, {-0.5f, 0.25f}},
       0.05f, 0.03f, 0.28f, 0.18f, 0.08f},
      // Muscle: flat high bonnet, blunt nose, kicked-up tail.
      {{{-0.5f, -0.5f}, {0.48f, -0.5f}, {0.5f, 0.05f}, {0.47f, 0.42f}, {0.35f, 0.5f}, {-0.45f, 0.5f}, {-0.5f, 0.4f}},
       0.04f, 0.02f, 0.32f, 0.4f, 0.1f},
      // Super: a low dart nose rising to a high flat rear deck, the front wings high enough for the wheels.
      {{{-0.5f, -0.5f}, {0.44f, -0.5f}, {0.5f, -0.32f}, {0.36f, 0.12f}, {0.05f, 0.45f}, {-0.35f, 0.5f}, {-0.5f, 0.3f}},
       0.12f, 0.1f, 0.55f, 0.3f, 0.2f},
      // Hyper: flattest of all, the cabin well forward and a long sloping deck; humped front wings over the wheels.
      {{{-0.5f, -0.5f}, {0.43f, -0.5f}, {0.5f, -0.38f}, {0.34f, 0.08f}, {0.0f, 0.4f}, {-0.3f, 0.5f}, {-0.5f, 0.35f}},
       0.14f, 0.12f, 0.6f, 0.45f, 0.24f},
      // SUV: tall and square, upright at both ends.
      {{{-0.5f, -0.5f}, {0.48f, -0.5f}, {0.5f, 0.0f}, {0.48f, 0.38f}, {0.38f, 0.5f}, {-0.49f, 0.5f}, {-0.5f, 0.35f}},
       0.04f, 0.02f, 0.2f, 0.04f, 0.06f},
      // Van: a box with a short sloping nose.
      {{{-0.5f, -0.5f}, {0.49f, -0.5f}, {0.5f, 0.1f}, {0.44f, 0.5f}, {-0.5f, 0.5f}}, 0.03f, 0.01f, 0.14f, 0.02f, 0.04f},
  };
  return shapes[std::clamp(style, 0, kBodyStyles - 1)];
}

// The style's profile extruded across x, narrower to the top and to the ends, with flat faces.
void CarBody(MeshData& m, int style) {
  const StyleShape& st = ShapeOf(style);
  const auto& profile = st.profile;
  const int n = static_cast<int>(profile.size());
  auto side = [&](int i, float s) {
    float up = std::clamp((profile[i].y + 0.1f) / 0.6f, 0.f, 1.f);
    float end = std::clamp((std::fabs(profile[i].z) - 0.3f) / 0.2f, 0.f, 1.f);
    return Vec3{s * (0.5f - st.topTaper * up - st.endTaper * end), profile[i].y, profile[i].z};
  };
  // Each flank is fanned from its middle, so the narrowing folds it evenly rather than along one long crease.
  float cz = 0, cy = 0;
  for (const auto& p : profile) cz += p.z / static_cast<float>(n), cy += p.y / static_cast<float>(n);
  float up = std::clamp((cy + 0.1f) / 0.6f, 0.f, 1.f);
  for (float s : {-1.f, 1.f}) {
    Vec3 mid{s * (0.5f - st.topTaper * up), cy, cz};
    for (int i = 0; i < n; ++i) FlatTri(m, mid, side(i, s), side((i + 1) % n, s));
  }
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    FlatQuad(m, side(i, -1), side(i, 1), side(j, 1), side(j, -1));
  }
}

// The glass cabin: its base fills the unit box's bottom, its roof is shorter by the rakes and narrower.
void CarCabin(MeshData& m, int style) {
  const StyleShape& st = ShapeOf(style);
  const float h = 0.5f, top = h - st.cabinTaper;
  const float front = h - st.frontRake, rear = -h + st.rearRake;
  Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {top, h, rear}, {-top, h, rear},
               {-h, -h, h},  {h, -h, h},  {top, h, front}, {-top, h, front}};
  FlatQuad(m, p[0], p[1], p[2], p[3]);  // back window
  FlatQuad(m, p[5], p[4], p[7], p[6]);  // windscreen
  FlatQuad(m, p[4], p[0], p[3], p[7]);  // left
  FlatQuad(m, p[1], p[5], p[6], p[2]);  // right
  FlatQuad(m, p[3], p[2], p[6], p[7]);  // roof
  FlatQuad(m, p[4], p[5], p[1], p[0]);  // floor
}

}  // namespace

int SegmentsForQuality(int qualityLevel) {
  static const int segments[] = {10, 12, 16, 24, 32, 40};
  return segments[std::clamp(qualityLevel, 0, 5)];
}

MeshData BuildMesh(MeshId id, int segments) {
  int seg = std::max(6, segments);
  MeshData m;
  switch (id) {
    case MeshId::Box: Box(m); break;
    case MeshId::Plane: Plane(m); break;
    case MeshId::Cylinder: Cylinder(m, seg, 0.5f, 0.5f, 1); break;
    case MeshId::Sphere: Sphere(m, seg, 0.5f, 0); break;
    case MeshId::Capsule: Sphere(m, seg, 0.25f, 0.25f); break;
    case MeshId::WheelTyre: Cylinder(m, seg, 0.5f, 0.5f, 0); break;
    case MeshId::WheelHub: Cylinder(m, seg, 0.3f, 0.52f, 0); break;
    default: {
      int i = static_cast<int>(id), body = static_cast<int>(MeshId::CarBody), cabin = static_cast<int>(MeshId::CarCabin);
      if (i >= cabin && i < cabin + kBodyStyles) CarCabin(m, i - cabin);
      else if (i >= body && i < body + kBodyStyles) CarBody(m, i - body);
      break;
    }
  }
  OrientTriangles(m);
  return m;
}

MeshId PrimaryMesh(engine::Shape shape, engine::BodyStyle style) {
  const int st = std::clamp(static_cast<int>(style), 0, kBodyStyles - 1);
  switch (shape) {
    case engine::Shape::Box: return MeshId::Box;
    case engine::Shape::Cylinder: return MeshId::Cylinder;
    case engine::Shape::Sphere: return MeshId::Sphere;
    case engine::Shape::Plane: return MeshId::Plane;
    case engine::Shape::Capsule: return MeshId::Capsule;
    case engine::Shape::CarBody: return static_cast<MeshId>(static_cast<int>(MeshId::CarBody) + st);
    case engine::Shape::CarCabin: return static_cast<MeshId>(static_cast<int>(MeshId::CarCabin) + st);
    case engine::Shape::Wheel: return MeshId::WheelTyre;
  }
  return MeshId::Box;
}

Vec3 MeshScale(engine::Shape shape, Vec3 size) {
  // The capsule mesh is 0.5 across and 1 tall, so a 1 x 2 x 1 capsule keeps round ends.
  if (shape == engine::Shape::Capsule) return {size.x * 2, size.y, size.z * 2};
  return size;
}

}  // namespace desktop
