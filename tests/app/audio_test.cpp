// Synthesised sound: which voice a clip name gets, what the mixer makes of the game's sources, and a
// machine without sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/desktop/audio_mixer.h"
#include "app/desktop/audio_output.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/render/audio_source.h"
#include "platform/engine/world.h"

namespace {

using desktop::AudioMixer;
using desktop::SoundKind;

constexpr int kRate = 48000;

// Mixes `seconds` of sound; returns the left channel.
std::vector<float> Render(AudioMixer& m, double seconds) {
  // Two floats per frame, left then right: 0.1 s is 4800 frames and 9600 floats. Mix() counts in
  // frames, hence the halved size.
  std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
  m.Mix(out.data(), static_cast<int>(out.size() / 2));
  std::vector<float> left(out.size() / 2);
  for (size_t i = 0; i < left.size(); ++i) left[i] = out[i * 2];
  return left;
}

// Root mean square of the samples from index `from` on, which lets a caller leave out the start of
// a sound. With nothing left it returns 0 instead of dividing by zero.
float Rms(const std::vector<float>& s, size_t from = 0) {
  double sum = 0;
  for (size_t i = from; i < s.size(); ++i) sum += s[i] * s[i];
  return s.size() > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - from))) : 0.f;
}

// Rising zero crossings per second, a stand-in for the tone's pitch.
double CrossingsPerSecond(const std::vector<float>& s) {
  int n = 0;
  // Counts a step from below zero to zero or above, so a steady 100 Hz tone gives about 100 for
  // one second and silence gives 0.
  for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
  return n / (static_cast<double>(s.size()) / kRate);
}

// Covers mixed case, underscores and digits in names. CountdownBeep and CountdownGo share a prefix
// yet must part, and an unknown or empty name falls back to Generic.
TEST(ClipNames, PickTheirVoice) {
  struct Case {
    const char* name;
    SoundKind kind;
  } cases[] = {{"EngineLoop", SoundKind::Engine},   {"car_engine_idle", SoundKind::Engine}, {"Horn", SoundKind::Horn},
               {"ButtonClick", SoundKind::Click},   {"UI_Tap", SoundKind::Click},         {"CountdownBeep", SoundKind::Beep},
               {"CountdownGo", SoundKind::BeepGo},  {"NearMiss", SoundKind::Whoosh},      {"Whoosh2", SoundKind::Whoosh},
               {"CrashHit", SoundKind::Crash},      {"NitroBoost", SoundKind::Nitrous},   {"TireSkid", SoundKind::Skid},
               {"CoinReward", SoundKind::Coin},     {"menu_theme_neon", SoundKind::MusicA},
               {"menu_theme_garage", SoundKind::MusicB}, {"drive_theme_highway", SoundKind::MusicB},
               {"Something", SoundKind::Generic},    {"", SoundKind::Generic}};
  for (const Case& c : cases) EXPECT_EQ(desktop::ClassifyClip(c.name), c.kind) << c.name;
}

TEST(Mixer, MusicLoopsPlayOnAndDifferFromEachOther) {
  auto render = [](SoundKind k) {
    AudioMixer m(kRate);
    m.BeginUpdate();
    // After the id and kind come volume, pitch, pan, paused, loop and the play serial; the tests
    // below vary them one at a time.
    m.SetVoice(1, k, 1, 1, 0, false, true, 1);
    m.EndUpdate();
    std::vector<float> out(static_cast<size_t>(kRate) * 2 * 10);  // 10 s, past one whole loop
    m.Mix(out.data(), kRate * 10);
    return out;
  };
  auto a = render(SoundKind::MusicA), b = render(SoundKind::MusicB);
  // The buffer holds both channels, so the last 48000 floats are 24000 frames: the stretch from
  // 9.5 to 10 s.
  EXPECT_GT(Rms(a, a.size() - static_cast<size_t>(kRate)), 0.02f) << "still sounding after the loop came round";
  EXPECT_GT(Rms(b, b.size() - static_cast<size_t>(kRate)), 0.02f);
  double diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff += std::abs(a[i] - b[i]);
  // Mean difference per float; two identical tunes would give exactly 0.
  EXPECT_GT(diff / static_cast<double>(a.size()), 0.01);
}

TEST(Mixer, EngineToneFollowsThePitch) {
  AudioMixer m(kRate);
  m.BeginUpdate();
  m.SetVoice(1, SoundKind::Engine, 1, 1, 0, false, true, 1);
  m.EndUpdate();
  Render(m, 0.1);  // settle
  double low = CrossingsPerSecond(Render(m, 1));
  m.BeginUpdate();
  // Same id, kind and serial as before, so the running voice changes its pitch rather than a new
  // one starting.
  m.SetVoice(1, SoundKind::Engine, 1, 2.5f, 0, false, true, 1);
  m.EndUpdate();
  Render(m, 0.1);
  double high = CrossingsPerSecond(Render(m, 1));
  EXPECT_GT(low, 20);
  // Any ratio from 2 to 3 passes: a low count of 40 needs a high one between 80 and 120. Only the
  // ratio is checked, so the engine's base tone may change freely above 20 crossings.
  EXPECT_NEAR(high / low, 2.5, 0.5) << "revs up, tone up";
}

TEST(Mixer, VolumePauseAndRemoval) {
  AudioMixer m(kRate);
  auto set = [&](float volume, bool paused) {
    m.BeginUpdate();
    m.SetVoice(7, SoundKind::Horn, volume, 1, 0, paused, true, 1);
    m.EndUpdate();
  };
  set(1, false);
  // Leaves out the first 4800 samples, half of this render, so the onset does not pull the level
  // down.
  float loud = Rms(Render(m, 0.2), 4800);
  set(0.25f, false);
  // Mixed and thrown away, so that the change of volume is over before the level is measured.
  Render(m, 0.05);
  float quiet = Rms(Render(m, 0.2));
  EXPECT_GT(loud, 0.05f);
  EXPECT_NEAR(quiet / loud, 0.25f, 0.05f);
  set(1, true);
  Render(m, 0.05);
  EXPECT_LT(Rms(Render(m, 0.1)), 1e-3f) << "paused: silent";
  set(1, false);
  Render(m, 0.05);
  EXPECT_GT(Rms(Render(m, 0.1)), 0.05f) << "and back";
  // A voice not named between BeginUpdate and EndUpdate counts as removed. The count is read only
  // after another 0.1 s of mixing, which gives the voice time to end.
  m.BeginUpdate();
  m.EndUpdate();  // the source is gone
  Render(m, 0.1);
  EXPECT_EQ(m.activeVoices(), 0);
  EXPECT_LT(Rms(Render(m, 0.1)), 1e-6f);
}

TEST(Mixer, ShortSoundsPlayOncePerPlay) {
  AudioMixer m(kRate);
  // Only the serial varies: the id and kind stay the same and the voice does not loop, so the
  // serial alone tells a new play from one already heard.
  auto set = [&](std::uint64_t serial) {
    m.BeginUpdate();
    m.SetVoice(3, SoundKind::Beep, 1, 1, 0, false, false, serial);
    m.EndUpdate();
  };
  set(1);
  EXPECT_GT(Rms(Render(m, 0.15)), 0.05f);
  // Runs the first beep out: 0.35 s have passed by the next measurement, so a sound there could
  // only be a second beep.
  Render(m, 0.2);
  set(1);  // the source still says it plays: no second beep
  EXPECT_LT(Rms(Render(m, 0.2)), 1e-4f);
  set(2);  // a new Play()
  EXPECT_GT(Rms(Render(m, 0.15)), 0.05f);
}

TEST(Mixer, PanSendsTheSoundToOneSide) {
  AudioMixer m(kRate);
  m.BeginUpdate();
  m.SetVoice(1, SoundKind::Horn, 1, 1, 1, false, true, 1);
  m.EndUpdate();
  std::vector<float> out(9600 * 2);
  m.Mix(out.data(), 9600);
  double l = 0, r = 0;
  // Even floats are left and odd ones right; with pan at 1 the left may hold at most a hundredth
  // of the right. The first 0.1 s is skipped.
  for (size_t i = 4800; i < 9600; ++i) l += std::fabs(out[i * 2]), r += std::fabs(out[i * 2 + 1]);
  EXPECT_LT(l, r * 0.01);
}

// Takes the game's route to the mixer: a world with a listener and a looping engine source is read
// into the scene cache, and FeedMixer turns that into voices.
class FeedTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::UseMemory();
    engine::AudioListener::SetPause(false);
    engine::AudioListener::SetVolume(1);
    auto* o = world.CreateObject("Car");
    o->AddComponent<engine::AudioListener>();
    source = o->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Get("EngineLoop");
    source->loop = true;
    source->Play();
  }
  // Pause and volume are static on AudioListener and outlive the world, so they are put back even
  // when a test stops halfway.
  void TearDown() override {
    engine::AudioListener::SetPause(false);
    engine::AudioListener::SetVolume(1);
  }
  // Changes to the scene reach the mixer only here, so each check calls this after its change. The
  // first 0.08 s is dropped while levels settle.
  float Loudness() {
    cache.Update(world);
    desktop::FeedMixer(mixer, cache);
    Render(mixer, 0.08);
    return Rms(Render(mixer, 0.1));
  }
  engine::World world;
  engine::AudioSource* source = nullptr;
  desktop::SceneCache cache;
  AudioMixer mixer{kRate};
};

// The steps build on one another: ignoreListenerPause stays set once it is turned on, and each
// level is compared with the first.
TEST_F(FeedTest, SourcesListenerVolumeAndPause) {
  float full = Loudness();
  EXPECT_GT(full, 0.02f);
  EXPECT_EQ(mixer.activeVoices(), 1);
  engine::AudioListener::SetVolume(0.5f);
  EXPECT_NEAR(Loudness() / full, 0.5f, 0.1f);
  engine::AudioListener::SetVolume(1);
  engine::AudioListener::SetPause(true);
  EXPECT_LT(Loudness(), 1e-3f) << "the pause menu holds the engine";
  source->ignoreListenerPause = true;
  EXPECT_GT(Loudness(), 0.02f) << "unless the source plays through the pause";
  engine::AudioListener::SetPause(false);
  source->mute = true;
  EXPECT_LT(Loudness(), 1e-3f);
  source->mute = false;
  source->PlayOneShot(engine::AudioClip::Get("Horn"));
  // Called for its feeding, not its result: the one-shot becomes a voice only when the scene is
  // read again.
  Loudness();
  EXPECT_EQ(mixer.activeVoices(), 2) << "a one-shot over the engine";
  source->Stop();
  // The whole mix is measured, so the horn must be silent by now as well as the engine.
  EXPECT_LT(Loudness(), 1e-3f);
}

// No sound device (CI, a server): the game stays silent and nothing fails.
TEST(AudioOutput, NoDeviceMeansSilence) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied, because a later setenv may invalidate the pointer getenv returned. Afterwards `before`
  // only tells whether the variable was set.
  std::string saved = before ? before : "";
  ::setenv("SDL_AUDIODRIVER", "st-no-such-driver", 1);
  {
    // The inner scope destroys the output before the variable is restored.
    desktop::AudioOutput out;
    EXPECT_FALSE(out.Open());
    EXPECT_FALSE(out.isOpen());
    desktop::SceneCache cache;
    engine::World w;
    cache.Update(w);
    out.Update(cache);  // harmless
  }
  if (before) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
