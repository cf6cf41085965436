/*
 * Flattens the inputs of a frame's 3D picture into 32-bit words, in a fixed order and with a count
 * in front of each list of varying length. Comparing two word vectors therefore compares two
 * frames in full, without the collisions a hash could have. Any new input that changes the picture
 * has to be added to Build, or a change in it would go unnoticed.
 */
#include "app/desktop/frame_key.h"

#include <cstring>

namespace desktop {

// Stores the bits, not the value: 0 and -0 count as different, which can only cause a needless
// redraw, and a NaN equals itself when its bits are the same.
void FrameKey::Put(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  words_.push_back(u);
}

void FrameKey::Build(const std::vector<Batch>& batches, const std::vector<InstanceData>& instances,
                     const FrameView& view, const std::vector<MarkVertex>& marks, const std::vector<Sprite>& particles,
                     const PictureSettings& picture) {
  words_.clear();
  // The 12 words per instance, 5 per mark vertex and 8 per sprite are exact; 32 per batch is an
  // estimate that a material with many settings can exceed, and the vector then grows.
  words_.reserve(64 + batches.size() * 32 + instances.size() * 12 + marks.size() * 5 + particles.size() * 8);
  Put(static_cast<std::uint32_t>(picture.width));
  Put(static_cast<std::uint32_t>(picture.height));
  Put(static_cast<std::uint32_t>(picture.samples));
  Put(static_cast<std::uint32_t>(picture.bloom));
  Put(picture.bloomIntensity);
  Put(picture.bloomThreshold);

  Put(static_cast<std::uint32_t>(view.hasCamera));
  Put(view.viewProjection.m, 16);
  Put(view.cameraPosition);
  Put(view.farClip);
  // Alpha is left out, as the renderer clears with alpha 1.
  for (float f : {view.clearColor.r, view.clearColor.g, view.clearColor.b}) Put(f);
  Put(static_cast<std::uint32_t>(view.hasSun));
  for (const engine::Vec3& v : {view.sunDirection, view.sunColor, view.skyAmbient, view.groundAmbient, view.skyZenith,
                                view.skyHorizon, view.cameraRight, view.cameraUp, view.cameraForward})
    Put(v);
  Put(view.reflection);
  Put(view.night);
  Put(static_cast<std::uint32_t>(view.qualityLevel));
  Put(static_cast<std::uint32_t>(view.pointCount));
  // Slots past pointCount hold no light of this frame, so they stay out of the key.
  for (int i = 0; i < view.pointCount; ++i) {
    const PointLight& p = view.points[i];
    Put(p.position);
    Put(p.range);
    Put(p.color);
    Put(p.spotCos);
    Put(p.direction);
    Put(static_cast<std::uint32_t>(p.beam));
  }

  Put(static_cast<std::uint32_t>(batches.size()));
  for (const Batch& b : batches) {
    Put(static_cast<std::uint32_t>(b.mesh));
    Put(static_cast<std::uint32_t>(b.transparent));
    Put(b.first);
    Put(b.count);
    Put(static_cast<std::uint32_t>(b.lightCount));
    for (int k = 0; k < b.lightCount; ++k) Put(static_cast<std::uint32_t>(b.lights[k]));
    // The material by what it holds: a colour picked in the garage changes it in place.
    if (!b.material) {
      // A single 0 stands in for a null material, which must not be dereferenced.
      Put(0u);
      continue;
    }
    Put(static_cast<std::uint32_t>(b.material->colors().size()));
    for (const auto& [name, c] : b.material->colors()) {
      Put(name);
      for (float f : {c.r, c.g, c.b, c.a}) Put(f);
    }
    Put(static_cast<std::uint32_t>(b.material->floats().size()));
    for (const auto& [name, f] : b.material->floats()) {
      Put(name);
      Put(f);
    }
    Put(static_cast<std::uint32_t>(b.material->keywords().size()));
    for (const std::string& k : b.material->keywords()) Put(k);
  }
  Put(static_cast<std::uint32_t>(instances.size()));
  for (const InstanceData& d : instances) {
    Put(d.rotation, 4);
    Put(d.position, 4);
    Put(d.scale, 4);
  }
  Put(static_cast<std::uint32_t>(marks.size()));
  for (const MarkVertex& m : marks) {
    Put(m.position, 4);
    Put(m.alpha);
  }
  Put(static_cast<std::uint32_t>(particles.size()));
  for (const Sprite& s : particles) {
    Put(s.position, 4);
    Put(s.color, 4);
  }
}

}  // namespace desktop
