/*
 * Sorts the world's components into typed lists and answers which camera, post-processing and
 * listener are in use. Update decides whether to gather; if so, it clears the lists and Collect
 * refills them depth-first, with cameras fetched separately. The lookups filter by active state at
 * call time, so switching an object on or off needs no new gather. Entries are references that may
 * turn null between gathers, hence the null checks.
 */
#include "app/desktop/scene_cache.h"

namespace desktop {

bool SceneCache::Update(engine::World& w) {
  std::int64_t frame = w.time().frameCount;
  // After a gather at frame 100, frame 129 keeps the lists and frame 130 refills them. A frame
  // number below the last one means the counter restarted, and without that test the lists could
  // stay stale for long.
  bool changed = w.ObjectCount() != objectCount_ || w.activeScene().handle != sceneHandle_ ||
                 frame - gatheredFrame_ >= kRefreshFrames || frame < gatheredFrame_;
  if (!changed) return false;
  objectCount_ = w.ObjectCount();
  sceneHandle_ = w.activeScene().handle;
  gatheredFrame_ = frame;

  // Keep the poses already worked out for renderers that are still there.
  spare_.swap(renderers_);
  reuse_ = 0;
  renderers_.clear();
  lights_.clear();
  cameras_.clear();
  audioSources_.clear();
  listeners_.clear();
  probes_.clear();
  particles_.clear();
  posts_.clear();
  skidMarks_.clear();
  canvases_.clear();
  texts_.clear();
  // One walk from the roots (a single allocation for the root list); cameras in the world's own order,
  // so the main camera is the engine's choice even with several.
  for (auto* root : w.Roots()) Collect(*root);
  for (auto* cam : w.FindObjectsOfType<engine::Camera>(true)) cameras_.emplace_back(cam);
  spare_.clear();
  return true;
}

void SceneCache::Collect(engine::GameObject& o) {
  // Returning here also skips the children, so the whole subtree of a dying object is left out.
  if (o.destroyPending()) return;
  for (auto& comp : o.components()) {
    engine::Component* c = comp.get();
    if (auto* r = dynamic_cast<engine::Renderer*>(c)) {
      // Keep the pose already worked out while the walk meets the renderers in the same order.
      if (reuse_ < spare_.size() && spare_[reuse_].renderer.get() == r) {
        // Matching is by position: if the old list was A, B, C and B is gone, A keeps its pose, C
        // is compared with B and starts fresh, and so does every renderer after it. The cost is
        // only recomputed poses.
        renderers_.push_back(spare_[reuse_++]);
      } else {
        RendererEntry e;
        e.renderer.Reset(r);
        renderers_.push_back(e);
      }
    } else if (auto* l = dynamic_cast<engine::Light*>(c)) {
      lights_.emplace_back(l);
    } else if (auto* s = dynamic_cast<engine::AudioSource*>(c)) {
      audioSources_.emplace_back(s);
    } else if (auto* al = dynamic_cast<engine::AudioListener*>(c)) {
      listeners_.emplace_back(al);
    } else if (auto* p = dynamic_cast<engine::ReflectionProbe*>(c)) {
      probes_.emplace_back(p);
    } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c)) {
      particles_.emplace_back(ps);
    } else if (auto* pp = dynamic_cast<engine::PostProcessing*>(c)) {
      posts_.emplace_back(pp);
    } else if (auto* sm = dynamic_cast<engine::SkidMarks*>(c)) {
      skidMarks_.emplace_back(sm);
    } else if (auto* canvas = dynamic_cast<ui::Canvas*>(c)) {
      canvases_.emplace_back(canvas);
    } else if (auto* tm = dynamic_cast<engine::TextMesh*>(c)) {
      texts_.emplace_back(tm);
    }
  }
  for (auto* ch : o.transform().children()) Collect(ch->gameObject());
}

engine::Camera* SceneCache::MainCamera() const {
  engine::Camera* first = nullptr;
  for (auto& ref : cameras_) {
    engine::Camera* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

engine::PostProcessing* SceneCache::ActivePostProcessing() const {
  for (auto& ref : posts_)
    if (auto* p = ref.get(); p && p->isActiveAndEnabled()) return p;
  return nullptr;
}

engine::AudioListener* SceneCache::Listener() const {
  for (auto& ref : listeners_)
    if (auto* l = ref.get(); l && l->isActiveAndEnabled()) return l;
  return nullptr;
}

}  // namespace desktop
