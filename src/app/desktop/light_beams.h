#pragma once
// The beams of lit headlamps at night: a soft cone in the air in front of each beam lamp of the frame, so
// the beam itself is seen and not only the pool it throws on the road.
#include <vector>

#include "app/desktop/draw_list.h"
#include "app/desktop/meshes.h"

namespace desktop {

// One cone as the beam shader takes it.
struct BeamInstance {
  float rotation[4];  // quaternion x, y, z, w: +z along the beam
  float position[4];  // the lamp, w unused
  float scale[4];     // radius at the far end, twice, then the length
  float color[4];     // linear colour x strength, w unused
};

// Lowest quality level that draws beams ("Medium"): at "Low" the cones' fill is not worth it.
constexpr int kBeamQuality = 1;

// The cones of the frame's lit beam lamps, by night only (replaces `out`'s contents). A brighter, longer
// reaching lamp (the high beam) draws a longer and stronger cone.
void CollectBeams(const FrameView& view, std::vector<BeamInstance>& out);

// The unit cone: apex at the origin, opening along +z to radius 1 at z = 1, open at its far end.
MeshData BeamCone(int segments);

}  // namespace desktop
