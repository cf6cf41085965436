#pragma once
// Unit meshes of the primitive shapes the window draws; each fits the box -0.5..0.5 and is scaled per
// renderer by MeshScale. Pure geometry, so it is built and checked without a GL context.
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/render/renderer.h"

namespace desktop {

constexpr int kBodyStyles = static_cast<int>(engine::BodyStyle::Count);

// Meshes of the draw path; a renderer maps to one or two of them (a wheel is a tyre and a hub). Car bodies
// and cabins have one mesh per body style, CarBody + style and CarCabin + style.
enum class MeshId : std::uint8_t {
  Box, Cylinder, Sphere, Plane, Capsule, WheelTyre, WheelHub,
  CarBody, CarCabin = CarBody + kBodyStyles, Count = CarCabin + kBodyStyles
};
constexpr int kMeshCount = static_cast<int>(MeshId::Count);

// Position and normal of one mesh vertex, as the vertex buffer holds them.
struct Vertex {
  float px, py, pz;
  float nx, ny, nz;
};

// A mesh on the CPU, before it goes into the GL buffers.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles; front faces wind so that cross(b-a, c-a) points out
};

// Segments around round shapes for a quality level (0 = "Very Low" .. 5 = "Ultra"); out of range is clamped.
int SegmentsForQuality(int qualityLevel);
// The mesh of `id` with `segments` around its round parts (at least 6).
MeshData BuildMesh(MeshId id, int segments);
// The mesh a shape draws first (bodies and cabins in their style).
MeshId PrimaryMesh(engine::Shape shape, engine::BodyStyle style = engine::BodyStyle::Wedge);
// Scale that turns the unit mesh of `shape` into a renderer of `size` metres (before the transform's scale).
engine::Vec3 MeshScale(engine::Shape shape, engine::Vec3 size);

}  // namespace desktop
