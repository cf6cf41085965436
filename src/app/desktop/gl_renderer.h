#pragma once
// The GL half of the 3D draw path: the sun's shadow map by day, the lit instanced meshes (one call per batch, each with the
// lights that reach it), the sky where they left it uncovered, marks on the road, then what adds or covers
// without depth: headlamp beams at night, particles and the glow round every lamp in view.
#include <cstddef>
#include <vector>

#include "app/desktop/draw_list.h"
#include "app/desktop/gl.h"
#include "app/desktop/light_beams.h"
#include "app/desktop/skid_mark_field.h"

namespace desktop {

// One camera-facing sprite: centre and size (metres), colour premultiplied by alpha; alpha 0 adds light.
struct Sprite {
  float position[4];  // xyz, w: half size
  float color[4];
};

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer() { Release(); }
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs a current GL 3.3 core context; false (logged) when a shader does not build.
  bool Init(int qualityLevel);
  // Rebuilds the round meshes when the quality level changes their detail.
  void SetQuality(int qualityLevel);
  // Clears the viewport (x, y from the bottom-left, in framebuffer pixels), draws the sky, every batch,
  // the `marks` on the road, the lamps' glow and `particles` (soft puffs, drawn back to front as given).
  void Draw(const DrawList& list, const FrameView& view, const std::vector<MarkVertex>& marks,
            const std::vector<Sprite>& particles, int x, int y, int width, int height);
  // Frees the GL objects (the context must still be current).
  void Release();

  // Draw calls issued by the last Draw (batches, sky and sprite passes).
  int drawCalls() const { return drawCalls_; }

 private:
  void UploadMeshes(int segments);
  void SetMaterial(const engine::Material& m);
  void PrepareLights(const FrameView& view);
  void SetBatchLights(const Batch& b);
  // One instanced draw of the batch's mesh from its slice of the instance buffer.
  void DrawInstances(const Batch& b);
  void DrawSky(const FrameView& view);
  // Draws the opaque batches' depth as the sun sees them; false when this frame has no sun shadows.
  bool DrawShadowMap(const DrawList& list, const FrameView& view, Mat4& shadowMatrix);
  void DrawSprites(const FrameView& view, const std::vector<Sprite>& sprites, bool soft);
  void DrawMarks(const FrameView& view, const std::vector<MarkVertex>& marks);
  void DrawBeams(const FrameView& view);
  GLuint program_ = 0, vao_ = 0, meshVbo_ = 0, meshIbo_ = 0, instanceVbo_ = 0;
  GLuint skyProgram_ = 0, skyVao_ = 0;
  GLuint shadowProgram_ = 0, shadowFbo_ = 0, shadowMap_ = 0;
  int shadowSize_ = 0;
  GLuint spriteProgram_ = 0, spriteVao_ = 0, spriteQuad_ = 0, spriteVbo_ = 0;
  GLuint markProgram_ = 0, markVao_ = 0, markVbo_ = 0;
  GLuint beamProgram_ = 0, beamVao_ = 0, beamMesh_ = 0, beamVbo_ = 0;
  GLsizei beamVertices_ = 0;
  std::size_t instanceCapacity_ = 0, spriteCapacity_ = 0, markCapacity_ = 0, beamCapacity_ = 0;
  std::vector<BeamInstance> beams_;
  std::vector<Sprite> glows_;
  struct LightData {
    float pos[4], color[4], dir[3];
  } lights_[kMaxPointLights] = {};
  int segments_ = 0;
  int drawCalls_ = 0;
  struct Range {
    GLsizei count = 0;
    std::size_t offset = 0;  // bytes into the index buffer
  } ranges_[kMeshCount];
  GLint uViewProj_ = -1, uColor_ = -1, uMetallic_ = -1, uSmooth_ = -1, uEmission_ = -1, uWindows_ = -1, uSoftEdge_ = -1, uGlowOnly_ = -1,
        uWindowColor_ = -1, uCamPos_ = -1, uSunDir_ = -1, uSunColor_ = -1, uSky_ = -1, uGround_ = -1,
        uFogColor_ = -1, uFogFar_ = -1, uReflection_ = -1, uNight_ = -1, uLightPos_ = -1, uLightColor_ = -1,
        uLightDir_ = -1, uLightCount_ = -1, uShadowMatrix_ = -1,
        uShadowMap_ = -1, uShadowOn_ = -1, uShadowTexel_ = -1;
};

}  // namespace desktop
