/*
 * Draws one number at start and either keeps a single banner, removes all the listed banners, or
 * destroys the whole object. Children beyond the listed count are not touched unless the object
 * itself goes.
 */
#include "services/Banner_Random.h"

#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"

namespace game {

void Banner_Random::Start() {
  bannerObject = &gameObject();
  const auto& children = transform().children();
  int n = static_cast<int>(bannerObjects.size());
  // Keeps the child indexing below within bounds.
  if (n > static_cast<int>(children.size())) {
    engine::Log::Warning("banner '{}': {} banners listed but {} children; only the children are drawn from", name(), n,
                         children.size());
    n = static_cast<int>(children.size());
  }
  // With 3 banners and a ratio of 2 the draw is 0 to 4: 0 to 2 keep that banner, 3 matches none,
  // so all three are destroyed, and 4 removes the object.
  const int k = engine::Random::Range(0, (ratio > 0 ? ratio : 0) + n);  // 0 .. ratio + n - 1
  if (k > n) {
    world().Destroy(&gameObject());
    return;
  }
  // Collected first: destroying while walking the child list would skip entries.
  std::vector<engine::GameObject*> banners;
  for (int i = 0; i < n; ++i) banners.push_back(&children[static_cast<size_t>(i)]->gameObject());
  for (int i = 0; i < n; ++i) {
    if (i == k) banners[static_cast<size_t>(i)]->SetActive(true);
    else world().Destroy(banners[static_cast<size_t>(i)]);
  }
}

}  // namespace game
