// The window's particles: emitted at the system's rate while it plays, moved and aged in world space,
// dropped when the system is cleared, and handed to the draw back to front.
#include <gtest/gtest.h>

#include "app/desktop/particle_field.h"
#include "app/desktop/scene_cache.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/world.h"

namespace {

using desktop::ParticleField;

class ParticleFieldTest : public testing::Test {
 protected:
  engine::ParticleSystem* Add(engine::Vec3 at, float rate) {
    auto* o = world.CreateObject("Smoke");
    o->transform().SetPosition(at);
    auto* p = o->AddComponent<engine::ParticleSystem>();
    p->rateOverTime = rate;
    p->startLifetime = 1;
    world.Tick(1.0 / 60);  // wakes it: it plays on enable
    cache.Invalidate();    // the object count alone may not tell the cache of it
    return p;
  }
  // `seconds` of frames of 1/60 s at a quality level.
  void Run(float seconds, int quality = 3) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      cache.Update(world);
      field.Update(cache, 1.f / 60, quality);
    }
  }
  engine::World world;
  desktop::SceneCache cache;
  ParticleField field;
};

TEST_F(ParticleFieldTest, EmitsAtItsRateWhilePlayingAndItsParticlesDieOfAge) {
  auto* smoke = Add({0, 0, 0}, 30);
  Run(0.5f);
  EXPECT_NEAR(static_cast<double>(field.live()), 15, 2) << "30 a second for half a second";
  // Emission off: no new ones; the live ones outlive their lifetime (up to 1.25 s) at most.
  smoke->SetEmissionEnabled(false);
  Run(0.6f);
  EXPECT_GT(field.live(), 0u);
  Run(1.0f);
  EXPECT_EQ(field.live(), 0u);
  // A stopped system emits nothing either, and a cleared one drops what it had at once.
  smoke->SetEmissionEnabled(true);
  Run(0.5f);
  ASSERT_GT(field.live(), 0u);
  smoke->Clear();
  Run(1.f / 60);
  EXPECT_LE(field.live(), 1u);
  smoke->Stop();
  Run(1.5f);
  EXPECT_EQ(field.live(), 0u);
}

TEST_F(ParticleFieldTest, QualityScalesTheRateAndAnEmitterHasACap) {
  for (int quality : {0, 3}) {
    ParticleField f;
    auto* p = Add({0, 0, 0}, 60);
    for (int i = 0; i < 30; ++i) {
      cache.Update(world);
      f.Update(cache, 1.f / 60, quality);
    }
    EXPECT_NEAR(static_cast<double>(f.live()), 30 * ParticleField::RateForQuality(quality), 2) << "quality " << quality;
    world.Destroy(&p->gameObject());
    world.Tick(1.0 / 60);
  }
  EXPECT_LT(ParticleField::RateForQuality(0), ParticleField::RateForQuality(3));
  Add({0, 0, 0}, 100000);
  Run(0.2f);
  EXPECT_EQ(field.live(), ParticleField::kMaxPerEmitter);
}

TEST_F(ParticleFieldTest, SpritesComeFarthestFirstAndFlamesAddLight) {
  auto* near = Add({0, 0, 2}, 60);
  auto* far = Add({0, 0, 50}, 60);
  far->additive = true;
  near->startVelocity = far->startVelocity = {0, 0, 0};
  near->spread = far->spread = 0;
  Run(0.2f);
  std::vector<desktop::Sprite> sprites;
  field.Collect(sprites, {0, 0, 0});
  ASSERT_GT(sprites.size(), 4u);
  for (size_t i = 1; i < sprites.size(); ++i) EXPECT_GE(sprites[i - 1].position[2], sprites[i].position[2] - 0.2f);
  EXPECT_GT(sprites.front().position[2], 40) << "the far emitter first";
  EXPECT_EQ(sprites.front().color[3], 0) << "a flame adds light: no alpha";
  EXPECT_GT(sprites.back().color[3], 0) << "smoke covers";

  // Particles live on in the world when their system goes, then the emitter is forgotten.
  world.Destroy(&far->gameObject());
  world.Tick(1.0 / 60);
  Run(0.1f);
  field.Collect(sprites, {0, 0, 0});
  EXPECT_GT(sprites.front().position[2], 40);
}

}  // namespace
