#pragma once
// The GL half of the 3D draw path: the sun's shadow map by day, the depth of the opaque meshes, then the lit instanced
// meshes (one call per batch, each pixel shaded once, with the batch's lights that reach its cell of the view), the sky
// where they left it uncovered, marks on the road, then what adds or covers without depth: headlamp beams at night,
// particles and the glow round every lamp in view.
#include <cstddef>
#include <vector>

#include "app/desktop/draw_list.h"
#include "app/desktop/gl.h"
#include "app/desktop/light_beams.h"
#include "app/desktop/light_cells.h"
#include "app/desktop/skid_mark_field.h"

namespace desktop {

// One camera-facing sprite: centre and size (metres), colour premultiplied by alpha; alpha 0 adds light.
struct Sprite {
  float position[4];  // xyz, w: half size
  float color[4];
};

// Locations of the sky's, sprites', marks' and beams' uniforms, looked up once.
struct OverlayLocations {
  GLint viewProj = -1, camPos = -1, fogFar = -1, right = -1, up = -1, forward = -1, zenith = -1, horizon = -1,
        sunDir = -1, sunColor = -1, night = -1, soft = -1, tint = -1;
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
  // The lit program's features; each set is its own program, built when a draw first needs it.
  enum Feature : unsigned { fShadows = 1, fWindows = 2, fSoftEdge = 4, fGlowOnly = 8, fLamps = 16, kFeatureSets = 32 };
  enum Uniform : int {
    uViewProj, uShadowMatrix, uColor, uMetallic, uSmooth, uEmission, uWindows, uSoftEdge, uWindowColor, uCamPos,
    uCamForward, uSunDir, uSunColor, uSky, uGround, uFogColor, uFogFar, uReflection, uNight, uShadowMap, uShadowTexel,
    uCellLights, uCells, uViewOrigin, uBatchLights, uShininess, kUniforms
  };
  struct LitProgram {
    GLuint id = 0;
    GLint at[kUniforms] = {};
    unsigned frame = 0;  // the frame whose view it was last given
  };
  struct FrameState {
    const FrameView* view = nullptr;
    const Mat4* shadowMatrix = nullptr;
    bool shadows = false;
    float originX = 0, originY = 0, width = 1, height = 1;
  };

  void UploadMeshes(int segments);
  // The program of a batch's features, made current with this frame's view; null when it does not build.
  LitProgram* UseLit(unsigned features);
  void SetMaterial(const LitProgram& p, const engine::Material& m);
  void PrepareLights(const FrameView& view, int width, int height);
  unsigned FeaturesOf(const Batch& b) const;
  // One instanced draw of the batch's mesh from its slice of the instance buffer.
  void DrawInstances(const Batch& b);
  void DrawSky(const FrameView& view);
  // Draws the opaque batches' depth as the sun sees them; false when this frame has no sun shadows.
  bool DrawShadowMap(const DrawList& list, const FrameView& view, Mat4& shadowMatrix);
  void DrawSprites(const FrameView& view, const std::vector<Sprite>& sprites, bool soft);
  void DrawMarks(const FrameView& view, const std::vector<MarkVertex>& marks);
  void DrawBeams(const FrameView& view);
  void UseWorldOverlay(GLuint program, const OverlayLocations& at, const FrameView& view);
  LitProgram lit_[kFeatureSets];
  bool litFailed_[kFeatureSets] = {};
  GLuint vao_ = 0, meshVbo_ = 0, meshIbo_ = 0, instanceVbo_ = 0;
  enum Overlay { kSkyDay, kSkyDusk, kSkyNight, kSprites, kMarks, kBeams, kOverlays };
  struct OverlayProgram {
    GLuint id = 0;
    OverlayLocations at;
    bool failed = false;  // did not build: what it draws is left out
  };
  bool Ready(Overlay which);
  OverlayProgram overlays_[kOverlays];
  GLuint skyVao_ = 0;
  GLint depthViewProj_ = -1;
  GLuint depthProgram_ = 0, shadowFbo_ = 0, shadowMap_ = 0;
  int shadowSize_ = 0;
  std::vector<float> casters_, lastCasters_;  // what the map was drawn from: the sun's box and every caster
  bool shadowFresh_ = false;                  // the map holds lastCasters_
  GLuint spriteVao_ = 0, spriteQuad_ = 0, spriteVbo_ = 0;
  GLuint markVao_ = 0, markVbo_ = 0;
  GLuint beamVao_ = 0, beamMesh_ = 0, beamVbo_ = 0;
  GLuint lightUbo_ = 0, cellTexture_ = 0;
  GLsizei beamVertices_ = 0;
  std::size_t instanceCapacity_ = 0, spriteCapacity_ = 0, markCapacity_ = 0, beamCapacity_ = 0;
  std::vector<BeamInstance> beams_;
  std::vector<Sprite> glows_;
  struct LightBlock {  // the shader's Lights block, std140
    float pos[kMaxPointLights][4], color[kMaxPointLights][4], dir[kMaxPointLights][4];
  } lights_ = {};
  LightCells cells_;
  FrameState state_;
  unsigned frame_ = 0;
  int segments_ = 0;
  int drawCalls_ = 0;
  struct Range {
    GLsizei count = 0;
    std::size_t offset = 0;  // bytes into the index buffer
  } ranges_[kMeshCount];
};

}  // namespace desktop
