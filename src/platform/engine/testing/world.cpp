/*
 * Puts the process-wide prefs, guarded key, random seed and clock into a fixed state before a
 * test's world becomes current, then drives that world in whole frames and reaches its objects by
 * name or path.
 */
#include "platform/engine/testing/world.h"

#include <cmath>

#include "platform/engine/clock.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/web.h"

namespace engine::testing {

World::World() {
  Prefs::UseMemory();
  GuardedPrefs::SetKey("test");
  Random::Seed(1);
  Clock::Set({2026, 1, 5, 12, 0, 0, 1});
  world_.MakeCurrent();
}

World::~World() { Web::Shutdown(); }

void World::Frames(int n) {
  for (int i = 0; i < n; ++i) world_.Tick(1.0 / 60.0);
}

// Rounds up to whole frames: 0.11 s is 6.6 frames and runs 7. Taking off 1e-9 keeps rounding error
// in the product, a hair above 6, from adding a seventh frame.
void World::Advance(double seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-9))); }

bool World::Click(const std::string& nameOrPath) {
  auto* o = world_.Find(nameOrPath);
  auto* b = o ? o->GetComponent<ui::Button>() : nullptr;
  return b && b->Click();
}

std::string World::Text(const std::string& nameOrPath) const {
  auto* o = world_.Find(nameOrPath);
  if (!o) o = world_.FindIncludingInactive(nameOrPath);
  auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
  return t ? t->text : "<missing>";
}

bool World::Active(const std::string& nameOrPath) const { return world_.Find(nameOrPath) != nullptr; }

}  // namespace engine::testing
