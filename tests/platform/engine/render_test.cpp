/*
 * Drives the engine's rendering-side objects without a window: colours, materials, cameras, audio
 * sources and application settings. The model and audio tests share a fixture that owns a World,
 * and its Frame helper ticks that world so that sound time moves on. Listener pause and volume,
 * quality settings and the queue of opened addresses are static, so the fixtures that touch them
 * put them back or empty them afterwards. Table-driven tests build their own expectations per row
 * and trace the row's name on failure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/application.h"
#include "platform/engine/render/audio_clip.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/render/audio_source.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/world.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- colour and materials

TEST(RenderColorTest, FromHexAcceptsOnlyHashRgbOrRgba) {
  struct Case {
    const char* text;
    bool ok;
    Color expected;
  };
  // The hash is required, followed by exactly six or eight hex digits in either case. 0x80 is 128,
  // which gives the alpha of the second row; #FF00001 fails because it has seven digits.
  const Case cases[] = {
      {"#FF0000", true, Color::Red},
      {"#00ff0080", true, Color::FromRgba255(0, 255, 0, 128)},
      {"#0000FFff", true, {0, 0, 1, 1}},
      {"FF0000", false, {}},
      {"#FFF", false, {}},
      {"#GG0000", false, {}},
      {"#FF00001", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as a colour that no accepted row produces, so a failed parse that still wrote to its
    // output would be noticed.
    Color out = Color::Gray;
    EXPECT_EQ(Color::FromHex(c.text, out), c.ok);
    EXPECT_EQ(out, c.ok ? c.expected : Color::Gray);  // untouched on failure
  }
}

class RenderModelTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::UseMemory(); }
  // Audio tests pass steps of 0.1 or 0.2 seconds instead, to cross a clip's end in a few ticks.
  void Frame(double dt = 1.0 / 60) { w.Tick(dt); }
  World w;
};

TEST_F(RenderModelTest, MaterialsGivesEachRendererItsOwnCopiesOnce) {
  auto paint = std::make_shared<Material>("Paint");
  paint->SetColor(Color::Red);
  paint->SetFloat("_Metallic", 0.8f);
  paint->EnableKeyword("_EMISSION");
  auto glass = std::make_shared<Material>("Glass");
  auto* car = w.CreateObject("Car")->AddComponent<Renderer>();
  auto* other = w.CreateObject("Other")->AddComponent<Renderer>();
  car->sharedMaterials = {paint, glass};
  other->sharedMaterials = {paint};

  // The first call replaces each shared entry of this renderer with a clone and returns the
  // clones. Later calls find the clones already in place.
  const auto first = car->materials();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NE(first[0], paint);
  EXPECT_NE(first[1], glass);
  EXPECT_EQ(first[0]->color(), Color::Red);  // a copy of everything
  EXPECT_FLOAT_EQ(first[0]->GetFloat("_Metallic"), 0.8f);
  EXPECT_TRUE(first[0]->IsKeywordEnabled("_EMISSION"));

  // Edits through material() reach slot 0, the clone of paint, so the other car using paint keeps
  // its look.
  car->material()->SetColor(Color::Blue);
  car->material()->DisableKeyword("_EMISSION");
  EXPECT_EQ(paint->color(), Color::Red);  // the shared one and its other users are untouched
  EXPECT_TRUE(paint->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(other->sharedMaterial(), paint);
  EXPECT_EQ(car->sharedMaterial(), first[0]);  // the renderer now draws its copy

  EXPECT_EQ(car->materials(), first);  // no second copy
  // Copying is tracked per slot: slot 0 keeps its existing clone while slot 1, now holding glass
  // again, gets a fresh one.
  car->sharedMaterials[1] = glass;     // a new shared material in a slot is copied again
  auto again = car->materials();
  EXPECT_EQ(again[0], first[0]);
  EXPECT_NE(again[1], glass);

  auto* bare = w.CreateObject("Bare")->AddComponent<Renderer>();
  // With no materials there is nothing to copy or return, so callers must be ready for null.
  EXPECT_EQ(bare->material(), nullptr);
  EXPECT_EQ(bare->sharedMaterial(), nullptr);
}

// An unset main colour reads white, while any other unset colour here reads black unless the
// caller passes a fallback.
TEST_F(RenderModelTest, MaterialPropertiesFallBackWhenUnset) {
  Material m;
  EXPECT_EQ(m.color(), Color::White);
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Black);
  EXPECT_EQ(m.GetColor("_EmissionColor", Color::Clear), Color::Clear);
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness", 0.5f), 0.5f);
  m.SetColor("_EmissionColor", Color::Yellow);
  // Cloned between two writes: the copy must keep yellow after the source turns green, which shows
  // that property values are not shared.
  auto copy = m.Clone();
  m.SetColor("_EmissionColor", Color::Green);
  EXPECT_EQ(copy->GetColor("_EmissionColor"), Color::Yellow);
}

// ---------------------------------------------------------------- camera

TEST_F(RenderModelTest, MainCameraPrefersAnEnabledTaggedCameraOnAnActiveObject) {
  struct Cam {
    bool tagged, active, enabled;
  };
  struct Case {
    const char* what;
    std::vector<Cam> cams;
    int expected;  // index, -1: none
  };
  // A tag wins only among cameras that are enabled and on an active object; after that, creation
  // order decides. In the last row one camera is inactive and the other disabled, so nothing is
  // left.
  const Case cases[] = {
      {"tagged beats first", {{false, true, true}, {true, true, true}}, 1},
      {"tagged but disabled", {{false, true, true}, {true, true, false}}, 0},
      {"tagged but inactive", {{true, false, true}, {false, true, true}}, 1},
      {"first enabled without tags", {{false, true, false}, {false, true, true}, {false, true, true}}, 1},
      {"none usable", {{true, false, true}, {false, true, false}}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A world per row, since cameras left from an earlier row would still be candidates.
    World world;
    std::vector<Camera*> made;
    for (const auto& cam : c.cams) {
      GameObject* o = world.CreateObject("Cam" + std::to_string(made.size()));
      if (cam.tagged) o->tag = "MainCamera";
      made.push_back(o->AddComponent<Camera>());
      made.back()->SetEnabled(cam.enabled);
      o->SetActive(cam.active);
    }
    // The negative index is handled before the cast, which would otherwise turn -1 into a huge
    // subscript.
    EXPECT_EQ(Camera::Main(world), c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)]);
  }
}

// ---------------------------------------------------------------- audio

class RenderAudioTest : public RenderModelTest {
 protected:
  // Both settings are static and would otherwise silence or scale the sources of later tests.
  void TearDown() override {
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1);
  }
  AudioSource* Source(const std::string& clipName, float length, bool loop = false) {
    auto* s = w.CreateObject(clipName)->AddComponent<AudioSource>();
    s->clip = AudioClip::Get(clipName);
    // Written to the clip that the registry hands out for this name, not to a private copy. A test
    // that relies on the default length needs a clip name that no other test uses.
    s->clip->length = length;
    s->loop = loop;
    return s;
  }
};

TEST_F(RenderAudioTest, ClipRegistryReturnsOneClipPerName) {
  auto a = AudioClip::Get("test-horn");
  EXPECT_EQ(AudioClip::Get("test-horn"), a);
  EXPECT_FLOAT_EQ(a->length, 1.f);
  EXPECT_NE(AudioClip::Get("test-horn-2"), a);
  // An empty name gives no clip rather than a clip registered under "".
  EXPECT_EQ(AudioClip::Get(""), nullptr);
}

TEST_F(RenderAudioTest, TimeAdvancesByUnscaledTimeAndStopsAtTheClipEnd) {
  AudioSource* once = Source("test-once", 0.45f);
  AudioSource* looped = Source("test-loop", 0.5f, true);
  once->Play();
  looped->Play();
  w.SetTimeScale(0);  // game time stands still; sound does not
  // Both sources reach 0.3. The looped one then runs on through the other's pause, so after six
  // ticks it has covered 0.6 of its 0.5 seconds.
  for (int i = 0; i < 3; ++i) Frame(0.1);
  EXPECT_NEAR(once->time(), 0.3f, 1e-4f);
  once->Pause();
  Frame(0.1);
  EXPECT_NEAR(once->time(), 0.3f, 1e-4f);
  EXPECT_FALSE(once->isPlaying());
  once->UnPause();
  Frame(0.1);
  EXPECT_TRUE(once->isPlaying());
  Frame(0.1);  // passes 0.45
  EXPECT_FALSE(once->isPlaying());
  // Reaching the end rewinds as well as stops, so a finished source reads 0 and not 0.45.
  EXPECT_FLOAT_EQ(once->time(), 0.f);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_NEAR(looped->time(), 0.1f, 1e-4f);  // 0.6 wrapped
}

TEST_F(RenderAudioTest, OneShotsOverlapAndEndOnTheirOwn) {
  AudioSource* s = Source("test-engine", 10);
  auto click = AudioClip::Get("test-click");
  click->length = 0.15f;
  // Both plays use the same clip, so the ids are what tells the two running sounds apart.
  s->PlayOneShot(click, 0.5f);
  s->PlayOneShot(click);
  ASSERT_EQ(s->oneShots().size(), 2u);
  EXPECT_NE(s->oneShots()[0].id, s->oneShots()[1].id);
  EXPECT_FALSE(s->isPlaying());  // the main clip was never started
  Frame(0.1);
  EXPECT_EQ(s->oneShots().size(), 2u);
  // At 0.2 seconds both have passed the clip's 0.15 and are removed without any call from the
  // owner.
  Frame(0.1);
  EXPECT_TRUE(s->oneShots().empty());
}

TEST_F(RenderAudioTest, ListenerPauseHoldsAllButSourcesThatIgnoreIt) {
  AudioSource* sfx = Source("test-sfx", 5);
  AudioSource* music = Source("test-music", 5);
  music->ignoreListenerPause = true;
  music->ignoreListenerVolume = true;
  sfx->SetVolume(0.8f);
  sfx->Play();
  music->Play();
  AudioListener::SetVolume(0.5f);
  // Source volume times listener volume: 0.8 * 0.5 = 0.4. The music skips the listener's factor
  // and keeps its own 1.
  EXPECT_FLOAT_EQ(sfx->effectiveVolume(), 0.4f);
  EXPECT_FLOAT_EQ(music->effectiveVolume(), 1.f);

  AudioListener::SetPause(true);
  Frame(0.2);
  EXPECT_FLOAT_EQ(sfx->time(), 0.f);
  EXPECT_FALSE(sfx->audible());
  EXPECT_TRUE(sfx->isPlaying());  // held, not stopped
  EXPECT_NEAR(music->time(), 0.2f, 1e-4f);
  EXPECT_TRUE(music->audible());

  AudioListener::SetPause(false);
  Frame(0.2);
  // Resumes from where it was held: 0.2, not the 0.4 it would read if the paused time were caught
  // up.
  EXPECT_NEAR(sfx->time(), 0.2f, 1e-4f);
  sfx->mute = true;
  EXPECT_FALSE(sfx->audible());
  EXPECT_FLOAT_EQ(sfx->effectiveVolume(), 0.f);
}

TEST_F(RenderAudioTest, PlayOnAwakeStartsOnTheFirstEnableOnlyAndDisablingStops) {
  GameObject* o = w.CreateObject("Music");
  // Inactive before the source is added, so that its first enable comes only after the clip has
  // been set.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = AudioClip::Get("test-menu-music");
  s->SetVolume(3);
  EXPECT_FLOAT_EQ(s->volume(), 1.f);
  o->SetActive(true);
  // Nothing called Play: starting on the first enable is the default.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->playCount(), 1u);
  o->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  // The automatic start is used up by now, so coming back leaves the source stopped.
  o->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
  LogCapture log;
  o->SetActive(false);
  s->Play();  // refused while inactive
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.Contains("cannot play", LogLevel::Warning));
}

// ---------------------------------------------------------------- application

class RenderApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::TakeOpenedUrls(); }
  void TearDown() override {
    Application::SetQualityLevel(3);
    Application::SetAntiAliasing(0);
    Application::TakeOpenedUrls();
  }
};

TEST_F(RenderApplicationTest, OpenUrlQueuesOnlyHttpAddresses) {
  struct Case {
    const char* url;
    bool accepted;
  };
  // The scheme is matched without regard to case and must be http or https, with a host after it.
  // A space or a line break refuses the whole address, even where the part before it would be
  // valid.
  const Case cases[] = {
      {"https://example.com/privacy?ref=menu", true},
      {"HTTP://example.com", true},
      {"http://127.0.0.1:8080/", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"mailto:someone@example.com", false},
      {"ftp://example.com/file", false},
      {"//example.com", false},
      {"https://", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nrm -rf", false},
      {"", false},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    LogCapture log;
    EXPECT_EQ(Application::OpenURL(c.url), c.accepted);
    if (c.accepted) expected.push_back(c.url);
    else EXPECT_TRUE(log.Contains("refused", LogLevel::Warning));
  }
  // Taking returns the accepted addresses in call order and empties the queue, as the next line
  // confirms.
  EXPECT_EQ(Application::TakeOpenedUrls(), expected);
  EXPECT_TRUE(Application::TakeOpenedUrls().empty());
}

TEST_F(RenderApplicationTest, OpenUrlLogsTheAddressWithoutItsQuery) {
  LogCapture log;
  // The query may carry private values, so only the part before the question mark may reach the
  // log.
  Application::OpenURL("https://example.com/reset?token=s3cret");
  EXPECT_TRUE(log.Contains("https://example.com/reset"));
  EXPECT_FALSE(log.Contains("s3cret"));
}

TEST_F(RenderApplicationTest, QualityIsClampedAndAntiAliasingTakesOnlyKnownCounts) {
  ASSERT_EQ(Application::qualityNames().size(), 6u);
  EXPECT_EQ(Application::qualityNames().front(), "Very Low");
  EXPECT_EQ(Application::qualityNames().back(), "Ultra");
  Application::SetQualityLevel(9);
  EXPECT_EQ(Application::qualityLevel(), 5);
  Application::SetQualityLevel(-2);
  EXPECT_EQ(Application::qualityLevel(), 0);
  // The loop ends on 8, so 8 is what must remain after the refused 3.
  for (int samples : {0, 2, 4, 8}) EXPECT_TRUE(Application::SetAntiAliasing(samples));
  EXPECT_FALSE(Application::SetAntiAliasing(3));
  EXPECT_EQ(Application::antiAliasing(), 8);
}

}  // namespace
