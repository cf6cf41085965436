// Traffic models: each drawn in a body style of its own with a glass cabin or window band, while the
// solid box the physics meets keeps its size.
#include <gtest/gtest.h>

#include "platform/engine/physics/collider.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/testing/world.h"
#include "scenes/build.h"

namespace {

using engine::BodyStyle;
using engine::Shape;

engine::Renderer* Part(engine::GameObject* car, const char* name) {
  engine::Transform* t = car->transform().Find(name);
  return t ? t->gameObject().GetComponent<engine::Renderer>() : nullptr;
}

TEST(TrafficModels, EachHasItsStyleAndGlassAndTheSameSolidBox) {
  struct Case {
    const char* model;
    BodyStyle style;
    Shape glass;
    engine::Vec3 box;  // the solid box as it was before the styled shapes
  } cases[] = {
      {"Traffic_Hatchback", BodyStyle::Hatch, Shape::CarCabin, {1.8f, 1.24f, 3.8f}},
      {"Traffic_Sedan", BodyStyle::Sedan, Shape::CarCabin, {1.9f, 1.18f, 4.5f}},
      {"Traffic_Van", BodyStyle::Van, Shape::CarCabin, {2.0f, 2.045f, 4.9f}},
      {"Traffic_Bus", BodyStyle::Van, Shape::Box, {2.5f, 2.975f, 11.5f}},
  };
  engine::testing::World w;
  scenes::RegisterBuild(w.world());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    auto* car = w->Instantiate(c.model, {0, 0, 0});
    ASSERT_NE(car, nullptr);
    auto* body = Part(car, "Body");
    auto* glass = Part(car, "Glass");
    ASSERT_TRUE(body && glass);
    EXPECT_EQ(body->shape, Shape::CarBody);
    EXPECT_EQ(body->bodyStyle, c.style);
    EXPECT_EQ(glass->shape, c.glass);
    EXPECT_EQ(glass->bodyStyle, c.style) << "the cabin is raked like its body";
    if (c.glass == Shape::CarCabin) {
      // The cabin stands on the drawn body or sits in its top, neither in the air nor buried.
      const float bodyTop = body->transform().localPosition().y + body->size.y * 0.5f;
      const float cabinY = glass->transform().localPosition().y;
      EXPECT_LT(cabinY - glass->size.y * 0.5f, bodyTop + 0.01f);
      EXPECT_GT(cabinY + glass->size.y * 0.5f, bodyTop - 0.5f);
    }
    engine::BoxCollider* solid = nullptr;
    for (auto* b : car->GetComponents<engine::BoxCollider>())
      if (!b->isTrigger) solid = b;
    ASSERT_NE(solid, nullptr);
    EXPECT_NEAR(solid->size.x, c.box.x, 1e-4f);
    EXPECT_NEAR(solid->size.y, c.box.y, 1e-4f);
    EXPECT_NEAR(solid->size.z, c.box.z, 1e-4f);
    w->Destroy(car);
  }
}

}  // namespace
