#pragma once
// The GL half of the 3D draw path: one shader (a directional sun, hemisphere ambient, point and spot
// lights, specular and a sky reflection by smoothness, emission, fog to the far clip), the unit meshes
// in one buffer and an instance buffer refilled each frame; one instanced call per batch.
#include <cstddef>

#include "app/desktop/draw_list.h"
#include "app/desktop/gl.h"

namespace desktop {

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer() { Release(); }
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs a current GL 3.3 core context; false (logged) when the shader does not build.
  bool Init(int qualityLevel);
  // Rebuilds the round meshes when the quality level changes their detail.
  void SetQuality(int qualityLevel);
  // Clears the viewport (x, y from the bottom-left, in framebuffer pixels) to the camera's colour and
  // draws every batch.
  void Draw(const DrawList& list, const FrameView& view, int x, int y, int width, int height);
  // Frees the GL objects (the context must still be current).
  void Release();

  // Instanced draws issued by the last Draw.
  int drawCalls() const { return drawCalls_; }

 private:
  void UploadMeshes(int segments);
  void SetMaterial(const engine::Material& m);
  GLuint program_ = 0, vao_ = 0, meshVbo_ = 0, meshIbo_ = 0, instanceVbo_ = 0;
  std::size_t instanceCapacity_ = 0;
  int segments_ = 0;
  int drawCalls_ = 0;
  struct Range {
    GLsizei count = 0;
    std::size_t offset = 0;  // bytes into the index buffer
  } ranges_[kMeshCount];
  GLint uViewProj_ = -1, uColor_ = -1, uMetallic_ = -1, uSmooth_ = -1, uEmission_ = -1, uCamPos_ = -1,
        uSunDir_ = -1, uSunColor_ = -1, uSky_ = -1, uGround_ = -1, uFogColor_ = -1, uFogFar_ = -1,
        uReflection_ = -1, uPointCount_ = -1, uPointPos_ = -1, uPointColor_ = -1, uPointDir_ = -1;
};

}  // namespace desktop
