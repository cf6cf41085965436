// The window's skid marks: quads along a sliding wheel's trail, none for a rolling one, at most the
// quality's cap of them, darkest when new and gone once faded.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/desktop/scene_cache.h"
#include "app/desktop/skid_mark_field.h"
#include "platform/engine/render/skid_marks.h"
#include "platform/vehicle/vdx_skidmarks.h"
#include "platform/vehicle/vehicle_rig.h"

namespace {

using desktop::SkidMarkField;

// The field's quads after `steps` fixed steps of the car at `throttle`, traction control off.
int QuadsAfterDriving(float throttle, int steps) {
  vehicletest::Rig rig;
  auto* car = rig.Spawn("Car_MistralR");
  car->TCS = false;
  for (int i = 0; i < steps; ++i) {
    car->throttleInput = throttle;
    rig.Steps(1);
  }
  desktop::SceneCache cache;
  cache.Update(rig.world());
  SkidMarkField field;
  field.Build(cache, rig.world().time().time, 3);
  for (const auto& v : field.vertices()) {
    EXPECT_NEAR(v.position[1], 0.02f, 0.05f) << "marks lie on the road";
    EXPECT_GT(v.alpha, 0);
  }
  return field.quads();
}

TEST(SkidMarkField, ASpinningWheelMarksTheRoadARollingOneDoesNot) {
  EXPECT_GT(QuadsAfterDriving(1, 50), 20) << "full throttle spins the rear wheels";
  EXPECT_EQ(QuadsAfterDriving(0.15f, 150), 0) << "a gentle pull rolls";
}

class SkidMarkRing : public testing::Test {
 protected:
  // A straight trail of `n` segments 0.3 m apart, laid at the world's time now.
  void Lay(int n) {
    int last = -1;
    for (int i = 0; i < n; ++i) last = marks->AddSkidMark({0, 0.02f, 0.3f * static_cast<float>(i)}, {0, 1, 0}, 1, 0.24f, last);
  }
  int Quads(double now, int quality = 3) {
    cache.Update(world);
    field.Build(cache, now, quality);
    return field.quads();
  }
  engine::World world;
  engine::SkidMarks* marks = world.CreateObject("Marks")->AddComponent<engine::SkidMarks>();
  desktop::SceneCache cache;
  SkidMarkField field;
};

TEST_F(SkidMarkRing, TheQualityCapHoldsAndTheNewestAreKept) {
  Lay(3000);
  EXPECT_EQ(marks->count(), engine::SkidMarks::kDefaultCapacity);
  for (int q : {0, 1, 3}) {
    SCOPED_TRACE(q);
    // A full ring's oldest segment lost the one it joined to the newest.
    EXPECT_EQ(Quads(0, q), std::min(SkidMarkField::CapForQuality(q), engine::SkidMarks::kDefaultCapacity - 1));
    // The last quad ends on the trail's last point.
    EXPECT_FLOAT_EQ(field.vertices()[1].position[2], 0.3f * 2999);
  }
  EXPECT_LT(SkidMarkField::CapForQuality(0), SkidMarkField::CapForQuality(3));
  EXPECT_LE(SkidMarkField::CapForQuality(3), SkidMarkField::kMaxMarks);
}

TEST_F(SkidMarkRing, MarksFadeWithAgeAndBreaksAreNotJoined) {
  Lay(10);
  ASSERT_EQ(Quads(0), 9) << "a trail of ten points is nine quads";
  const float fresh = field.vertices()[0].alpha;
  EXPECT_FLOAT_EQ(fresh, SkidMarkField::kDarkness);
  EXPECT_EQ(Quads(SkidMarkField::kFullSeconds), 9);
  EXPECT_FLOAT_EQ(field.vertices()[0].alpha, fresh) << "still dark";
  EXPECT_EQ(Quads(SkidMarkField::kFullSeconds + SkidMarkField::kFadeSeconds / 2), 9);
  EXPECT_NEAR(field.vertices()[0].alpha, fresh / 2, 1e-3f) << "half faded";
  EXPECT_EQ(Quads(SkidMarkField::kFullSeconds + SkidMarkField::kFadeSeconds + 1), 0) << "gone";

  // A car put back far away continues no trail across the gap; an inactive ring draws nothing.
  int last = marks->AddSkidMark({0, 0.02f, 0}, {0, 1, 0}, 1, 0.24f, -1);
  marks->AddSkidMark({50, 0.02f, 0}, {0, 1, 0}, 1, 0.24f, last);
  EXPECT_EQ(Quads(0), 9);
  marks->gameObject().SetActive(false);
  EXPECT_EQ(Quads(0), 0);
}

}  // namespace
