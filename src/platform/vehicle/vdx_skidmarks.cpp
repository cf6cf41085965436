/*
 * Finds or creates the skid mark manager of a world and caches it in g_manager, which is used
 * again only while it belongs to the world asked for and is not being destroyed.
 */
#include "platform/vehicle/vdx_skidmarks.h"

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
  // The capacity is read once here; changing the setting later does not resize this manager.
  SetCapacity(VDX_Settings::Instance().skidmarkCapacity);
  g_manager = this;
}

void VDX_SkidmarksManager::OnDestroy() {
  if (g_manager.get() == this) g_manager.Reset();
}

}  // namespace vehicle
