// A transform's version: what the physics and the draw list compare to pick up moves made by code.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/prefs.h"
#include "platform/engine/world.h"

namespace {

using namespace engine;

// Rows run in order on one hierarchy and build on each other. Once the leaf is re-parented under
// Other, the expectations swap: moving Mid no longer counts for it, and moving Other now does.
TEST(TransformVersion, ChangesWithEveryChangeOfItselfOrAnAncestorAndWithNothingElse) {
  Prefs::UseMemory();
  World w;
  Transform& root = w.CreateObject("Root")->transform();
  Transform& mid = w.CreateObject("Mid", &root)->transform();
  Transform& leaf = w.CreateObject("Leaf", &mid)->transform();
  Transform& other = w.CreateObject("Other")->transform();
  struct Case {
    const char* what;
    std::function<void()> change;
    bool changes;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"the root moves", [&] { root.SetPosition({1, 0, 0}); }, true},
      {"the middle turns", [&] { mid.SetLocalRotation(Quat::Euler(0, 30, 0)); }, true},
      {"the leaf itself scales", [&] { leaf.SetLocalScale({2, 2, 2}); }, true},
      {"an object elsewhere moves", [&] { other.SetPosition({5, 0, 0}); }, false},
      {"re-parented under an object that has not moved since", [&] { leaf.SetParent(&other); }, true},
      {"the old parent moves", [&] { mid.SetPosition({9, 9, 9}); }, false},
      {"the new parent moves", [&] { other.SetPositionAndRotation({0, 1, 0}, Quat::Euler(0, 90, 0)); }, true},
  };
  for (const Case& c : cases) {
    const auto before = leaf.version();
    // Only inequality is compared, so a version may grow by any amount per change. The row that
    // does nothing shows that reading it changes nothing.
    c.change();
    EXPECT_EQ(leaf.version() != before, c.changes) << c.what;
  }
  // Moving an ancestor reads back through the chain at once, the child untouched.
  EXPECT_NEAR(leaf.position().y, 1, 1e-5f);
}

TEST(TransformWatchBelow, CountsTheOwnChangesOfTheMarkedTransformsAndNotThoseOfTheRootOrOthers) {
  Prefs::UseMemory();
  World w;
  Transform& root = w.CreateObject("Car")->transform();
  Transform& holder = w.CreateObject("Holder", &root)->transform();
  Transform& wheel = w.CreateObject("Wheel", &holder)->transform();
  Transform& model = w.CreateObject("Model", &root)->transform();
  // Marks the wheel and the transforms between it and the root, here the holder. The root itself
  // and Model, which is not on that path, stay unmarked.
  Transform::WatchBelow(&wheel, &root);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool counted;
  };
  // Moving the root carries the wheel along in world space, yet is not counted, because the
  // wheel's pose relative to the car stays the same. Local and world-space setters on a marked
  // transform both count.
  const Case cases[] = {
      {"the root moves", [&] { root.SetPositionAndRotation({1, 0, 0}, Quat::Euler(0, 20, 0)); }, false},
      {"a sibling under the root moves", [&] { model.SetLocalPositionAndRotation({0, 1, 0}, Quat::Euler(30, 0, 0)); }, false},
      {"the wheel moves", [&] { wheel.SetLocalPosition({0.1f, 0, 0}); }, true},
      {"the holder turns", [&] { holder.SetLocalRotation(Quat::Euler(0, 5, 0)); }, true},
      {"the holder scales", [&] { holder.SetLocalScale({1, 1.1f, 1}); }, true},
      {"the wheel is placed in world space", [&] { wheel.SetPosition({2, 0, 0}); }, true},
  };
  for (const Case& c : cases) {
    // The count is static and shared by all transforms, so each row compares it before and after
    // its own change rather than with a fixed number.
    const auto before = Transform::BelowChangeCount();
    c.change();
    EXPECT_EQ(Transform::BelowChangeCount() != before, c.counted) << c.what;
  }
}

}  // namespace
