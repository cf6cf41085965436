#pragma once
// Draws the texts that stand in the scene (licence plates) over the 3D view: each at its projected
// place and size, only from the side it faces, before the UI is painted over everything.
#include <imgui.h>

#include "app/desktop/canvas_view.h"
#include "app/desktop/draw_list.h"
#include "app/desktop/scene_cache.h"
#include "app/desktop/ui_painter.h"

namespace desktop {

// Where a world point lands in the window, and whether it is in front of the camera.
bool ProjectToWindow(const FrameView& frame, const CanvasView& view, engine::Vec3 p, ImVec2& out);

// Paints every active text of the cache seen from the front; returns how many were drawn.
int PaintSceneText(ImDrawList& dl, const SceneCache& cache, const FrameView& frame, const CanvasView& view,
                   const UiFonts& fonts);

}  // namespace desktop
