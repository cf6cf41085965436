#pragma once
// What the window draws and plays, gathered from the world. Gathering walks every object, so it runs only
// when the world may have changed (object count, a scene load, or every few frames for components added
// to existing objects); the frames in between read the kept lists without allocating.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/render/audio_source.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/post_processing.h"
#include "platform/engine/render/reflection_probe.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/skid_marks.h"
#include "platform/engine/render/text_mesh.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/world.h"

namespace desktop {

// A renderer with its last world pose, recomputed only when its transform's version moves.
struct RendererEntry {
  engine::Ref<engine::Renderer> renderer;
  std::uint64_t version = 0;
  bool poseValid = false;
  engine::Vec3 position;
  engine::Quat rotation;
  engine::Vec3 lossyScale{1, 1, 1};
};

class SceneCache {
 public:
  // Frames between full gathers while nothing else tells of a change. = 30
  static constexpr int kRefreshFrames = 30;

  // Gathers again when needed; true when it did.
  bool Update(engine::World& w);
  // The next Update gathers.
  void Invalidate() { objectCount_ = static_cast<std::size_t>(-1); }

  // Every renderer, light, audio source, reflection probe, particle system and skid-mark ring, inactive and disabled ones
  // too (the draw and the mixer check the flags each frame); the renderer entries carry their cached poses.
  std::vector<RendererEntry>& renderers() { return renderers_; }
  const std::vector<engine::Ref<engine::Light>>& lights() const { return lights_; }
  const std::vector<engine::Ref<engine::AudioSource>>& audioSources() const { return audioSources_; }
  const std::vector<engine::Ref<engine::ReflectionProbe>>& probes() const { return probes_; }
  const std::vector<engine::Ref<engine::ParticleSystem>>& particleSystems() const { return particles_; }
  const std::vector<engine::Ref<engine::SkidMarks>>& skidMarks() const { return skidMarks_; }
  // Every canvas, inactive ones too, depth-first from the roots (the order the UI's hit test uses).
  // Renderers, lights and sources come in the same walk's order.
  const std::vector<engine::Ref<ui::Canvas>>& canvases() const { return canvases_; }
  // Every text standing in the scene, inactive ones too.
  const std::vector<engine::Ref<engine::TextMesh>>& texts() const { return texts_; }

  // Same choice as Camera::Main without its allocation: the first enabled camera on an active object
  // tagged "MainCamera", else the first enabled one, else null.
  engine::Camera* MainCamera() const;
  // The first enabled post-processing on an active object, or null.
  engine::PostProcessing* ActivePostProcessing() const;
  // The first enabled listener on an active object, or null.
  engine::AudioListener* Listener() const;

 private:
  void Collect(engine::GameObject& o);
  std::vector<RendererEntry> renderers_, spare_;  // spare_: last gather's list, kept for its capacity
  std::vector<engine::Ref<engine::Light>> lights_;
  std::vector<engine::Ref<engine::Camera>> cameras_;
  std::vector<engine::Ref<engine::AudioSource>> audioSources_;
  std::vector<engine::Ref<engine::AudioListener>> listeners_;
  std::vector<engine::Ref<engine::ReflectionProbe>> probes_;
  std::vector<engine::Ref<engine::ParticleSystem>> particles_;
  std::vector<engine::Ref<engine::PostProcessing>> posts_;
  std::vector<engine::Ref<engine::SkidMarks>> skidMarks_;
  std::vector<engine::Ref<ui::Canvas>> canvases_;
  std::vector<engine::Ref<engine::TextMesh>> texts_;
  std::size_t reuse_ = 0;  // next entry of spare_ the walk may keep
  std::size_t objectCount_ = static_cast<std::size_t>(-1);
  int sceneHandle_ = -1;
  std::int64_t gatheredFrame_ = 0;
};

}  // namespace desktop
