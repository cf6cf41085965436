#pragma once
// The CPU half of the 3D draw path: the camera's matrices, the lights to shade with, and every visible
// renderer as an instance in batches of one material and one mesh. Buffers are kept between frames,
// so a frame allocates nothing once they have grown to the scene.
#include <cstdint>
#include <vector>

#include "app/desktop/meshes.h"
#include "app/desktop/scene_cache.h"
#include "platform/engine/color.h"
#include "platform/engine/math.h"
#include "platform/engine/render/material.h"

namespace desktop {

// Column-major 4x4 matrix, as GL takes it.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // = identity
  // Element at a row and column.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
};
// a after b: (a * b) p = a (b p).
Mat4 operator*(const Mat4& a, const Mat4& b);
// Clip-space point of a world point (x, y, z, w).
void TransformPoint(const Mat4& m, engine::Vec3 p, float out[4]);
// World to camera: the inverse of the camera's pose (+z forward stays +z).
Mat4 ViewMatrix(engine::Vec3 position, engine::Quat rotation);
// Perspective of a camera looking along +z; near maps to -1 and far to +1 in depth.
Mat4 PerspectiveMatrix(float verticalFovDegrees, float aspect, float nearClip, float farClip);

// What one instance carries to the vertex shader: world rotation, position and the full scale.
struct InstanceData {
  float rotation[4];  // quaternion x, y, z, w
  float position[4];  // xyz, w unused
  float scale[4];     // mesh scale x lossy scale, w unused
};

constexpr int kMaxPointLights = 64;  // point and spot lights of a frame: in view, nearest the camera
constexpr int kMaxBatchLights = 16;  // of those, the ones a batch is shaded with: those reaching its bounds

// One instanced draw: every instance of one mesh in one material, and the frame lights that reach it.
struct Batch {
  const engine::Material* material = nullptr;
  MeshId mesh = MeshId::Box;
  bool transparent = false;
  std::uint32_t first = 0, count = 0;  // range in DrawList::instances()
  engine::Vec3 boundsMin, boundsMax;   // world box round the instances
  int lightCount = 0;
  std::uint8_t lights[kMaxBatchLights] = {};  // indices into FrameView::points, nearest first
};

// A point or spot light as the shader takes it.
struct PointLight {
  engine::Vec3 position;
  float range = 10;
  engine::Vec3 color;          // colour x intensity
  float spotCos = -2;          // cosine of half the cone; -2 for a point light
  engine::Vec3 direction{0, 0, 1};
  bool beam = false;           // its cone shows in the air at night
};

// The view and lights of one frame.
struct FrameView {
  bool hasCamera = false;
  Mat4 viewProjection;
  engine::Vec3 cameraPosition;
  float farClip = 1000;
  engine::Color clearColor{0.19f, 0.3f, 0.47f, 1};
  bool hasSun = false;
  engine::Vec3 sunDirection{0, -1, 0};  // the way the light travels
  engine::Vec3 sunColor{1, 1, 1};       // colour x intensity
  engine::Vec3 skyAmbient, groundAmbient;
  float reflection = 1;                 // strength of the sky reflection on smooth surfaces
  float night = 0;                      // 0 by day .. 1 at night: stars, lit windows, no sun disc
  engine::Vec3 skyZenith, skyHorizon;   // the sky's gradient; the fog takes the horizon's colour
  engine::Vec3 cameraRight, cameraUp, cameraForward;  // world axes of the view; right and up scaled to the frustum's edges
  int qualityLevel = 3;                 // the window's; limits the lights per batch
  int pointCount = 0;
  PointLight points[kMaxPointLights];
};

// The camera, sun, sky, ambient and the point and spot lights in view nearest the camera, for a view of
// `aspect`.
FrameView BuildFrameView(const SceneCache& cache, float aspect);

// Shadow map edge in texels at a quality level; 0 where the sun casts no shadows (below "High").
int ShadowMapSizeForQuality(int qualityLevel);
// World to the sun's shadow map: a box `halfSize` metres either side, centred a little ahead of the camera
// and looking along the sun, depth from 250 m towards the sun to 250 m past the centre.
Mat4 SunShadowMatrix(const FrameView& view, float halfSize);

// Lights a batch is shaded with at a quality level (0 = "Very Low" .. 5 = "Ultra"), at most kMaxBatchLights.
int BatchLightsForQuality(int qualityLevel);

// The frame's instances and batches.
class DrawList {
 public:
  // Collects the active, enabled renderers of the cache that the view can see, sorted into batches:
  // opaque before transparent, then by material and mesh.
  void Build(SceneCache& cache, const FrameView& view);

  // The batches in draw order, and their instances (each batch a range of them).
  const std::vector<Batch>& batches() const { return batches_; }
  const std::vector<InstanceData>& instances() const { return instances_; }
  // Renderers left out last Build because the view could not see them.
  int culled() const { return culled_; }

  // The hub of a wheel whose renderer names no second material.
  static const engine::Material& DefaultHub();

 private:
  struct Item {
    const engine::Material* material;
    MeshId mesh;
    bool transparent;
    float radius;
    InstanceData data;
  };
  void Add(const engine::Material* m, MeshId mesh, const InstanceData& d, float radius);
  void PickLights(Batch& b, const FrameView& view) const;
  std::vector<Item> items_;
  std::vector<InstanceData> instances_;
  std::vector<Batch> batches_;
  int culled_ = 0;
};

}  // namespace desktop
