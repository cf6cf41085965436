#include "platform/vehicle/vdx_skidmarks.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/vehicle/vdx_settings.h"

namespace vehicle {
namespace {
engine::Ref<VDX_SkidmarksManager> g_manager;
}

VDX_SkidmarksManager* VDX_SkidmarksManager::Instance(engine::World& world) {
  if (auto* m = g_manager.get(); m && &m->world() == &world && !m->gameObject().destroyPending()) return m;
  if (auto* m = world.FindObjectOfType<VDX_SkidmarksManager>(true); m && !m->gameObject().destroyPending()) {
    g_manager = m;
    return m;
  }
  auto* m = world.CreateObject("VDX_SkidmarksManager")->AddComponent<VDX_SkidmarksManager>();
  g_manager = m;
  return m;
}

void VDX_SkidmarksManager::Awake() {
  int cap = std::clamp(VDX_Settings::Instance().skidmarkCapacity, 16, 1 << 16);
  segments_.assign(static_cast<std::size_t>(cap), VDX_SkidSegment{});
  g_manager = this;
}

void VDX_SkidmarksManager::OnDestroy() {
  if (g_manager.get() == this) g_manager.Reset();
}

int VDX_SkidmarksManager::AddSkidMark(engine::Vec3 position, engine::Vec3 normal, float intensity, float width,
                                      int lastIndex) {
  if (segments_.empty()) Awake();  // used before it woke (built inside a scene build)
  const int cap = static_cast<int>(segments_.size());
  int i = next_;
  next_ = (next_ + 1) % cap;
  count_ = std::min(count_ + 1, cap);
  auto& s = segments_[static_cast<std::size_t>(i)];
  s.position = position;
  s.normal = normal;
  s.intensity = std::clamp(intensity, 0.f, 1.f);
  s.width = width;
  // A trail whose previous segment was overwritten meanwhile starts afresh.
  s.previous = lastIndex >= 0 && lastIndex < cap && lastIndex != i ? lastIndex : -1;
  ++version_;
  return i;
}

}  // namespace vehicle
