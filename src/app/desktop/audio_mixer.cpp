/*
 * Turns clip names into kinds of sound and synthesises up to 32 voices into one stereo stream. An
 * update marks all voices unseen, SetVoice finds or claims a slot by key and sets its targets, and
 * EndUpdate silences those left unmarked. Mix then moves each voice's gain and pitch towards the
 * targets, asks Sample for one mono value per frame and pans it. The voice slots are shared by
 * both sides, which is why updating and mixing must not overlap. Slots are released in Mix, once a
 * voice is both unseen and faded out.
 */
#include "app/desktop/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Substring search that lowers only `hay`, and only A to Z, so `needle` must be given in lower
// case.
bool Has(std::string_view hay, std::string_view needle) {
  if (needle.size() > hay.size()) return false;
  for (std::size_t i = 0; i + needle.size() <= hay.size(); ++i) {
    bool same = true;
    for (std::size_t k = 0; k < needle.size() && same; ++k) {
      char c = hay[i + k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == needle[k];
    }
    if (same) return true;
  }
  return false;
}

// Length of a short sound at pitch 1, seconds.
double Duration(SoundKind k) {
  // 0 means the sound has no end. The kinds that get it must be the ones Sustains names: Sample
  // ends a voice only when its length is above 0.
  switch (k) {
    case SoundKind::Click: return 0.08;
    case SoundKind::Beep: return 0.22;
    case SoundKind::BeepGo: return 0.6;
    case SoundKind::Whoosh: return 0.55;
    case SoundKind::Crash: return 0.7;
    case SoundKind::Coin: return 0.42;
    case SoundKind::Generic: return 0.18;
    default: return 0;
  }
}

// An endless four-chord loop (2 s a chord): eighth-note arpeggio, bass on the root and a soft kick on the
// beat. The two loops differ in key, chords and feel.
float MusicSample(double t, double dt, bool second, double& arpPhase, double& bassPhase) {
  static constexpr int kRootsA[4] = {57, 53, 48, 55}, kRootsB[4] = {50, 46, 53, 48};
  static constexpr bool kMinorA[4] = {true, false, false, false}, kMinorB[4] = {true, false, false, false};
  // Example for the first loop at t = 5.3: chord 2 has root 48 and a major third; step 5 picks
  // offset 4, so the note is 48 + 12 + 4 = 64, about 330 Hz.
  const int chord = static_cast<int>(std::fmod(t, 8.0) / 2.0) & 3;
  const int root = second ? kRootsB[chord] : kRootsA[chord];
  const bool minor = second ? kMinorB[chord] : kMinorA[chord];
  const int step = static_cast<int>(std::fmod(t, 2.0) * 4.0) & 7;  // eighths at 120 bpm
  static constexpr int kPattern[8] = {0, 1, 2, 3, 2, 1, 0, 2};
  const int third = minor ? 3 : 4;
  const int offsets[4] = {0, third, 7, 12};
  const int note = root + 12 + offsets[kPattern[step]];
  auto hz = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
  // Phases count cycles and are added up sample by sample, so the wave runs on without a jump when
  // the note changes.
  arpPhase += hz(note) * dt;
  arpPhase -= std::floor(arpPhase);
  bassPhase += hz(root - 12) * dt;
  bassPhase -= std::floor(bassPhase);
  // Time since the last eighth note, which restarts the arpeggio's decay every 0.25 s.
  const double inStep = std::fmod(t, 0.25);
  const double beat = std::fmod(t, second ? 1.0 : 0.5);
  const float arp = static_cast<float>((2 * arpPhase - 1) * 0.35 + std::sin(arpPhase * kTwoPi) * 0.65) *
                    static_cast<float>(std::exp(-inStep / (second ? 0.2 : 0.09)));
  const float bass = static_cast<float>(std::sin(bassPhase * kTwoPi));
  // The exponential term makes the pitch drop from about 1380 Hz to 50 Hz within a fraction of a
  // second, which gives the kick its knock.
  const float kick = static_cast<float>(std::sin(kTwoPi * (50.0 * beat + 40.0 * (1 - std::exp(-beat / 0.03)))) *
                                        std::exp(-beat / 0.12));
  // The weights add up to 0.58, leaving room for other voices before Mix clips.
  return 0.16f * arp + 0.2f * bass + 0.22f * kick;
}

// Linear rise, level 1, linear fall, then 0. With 0.005, 0.15 and 0.05, t = 0.18 is halfway
// through the release and gives 0.5. A hold of 1e9 serves sounds without an end.
float Envelope(double t, double attack, double hold, double release) {
  if (t < attack) return static_cast<float>(t / attack);
  if (t < attack + hold) return 1;
  double r = (t - attack - hold) / release;
  return r >= 1 ? 0.f : static_cast<float>(1 - r);
}

}  // namespace

// The first match wins, so the order of the tests matters: "button_hit" is a Crash, because "hit"
// is tested before "button", and "reward_count" is a Beep, not a Coin.
SoundKind ClassifyClip(std::string_view n) {
  if (Has(n, "theme") || Has(n, "music") || Has(n, "soundtrack"))
    return Has(n, "garage") || Has(n, "highway") ? SoundKind::MusicB : SoundKind::MusicA;
  if (Has(n, "engine") || Has(n, "motor") || Has(n, "rpm")) return SoundKind::Engine;
  if (Has(n, "horn")) return SoundKind::Horn;
  if (Has(n, "whoosh") || Has(n, "near") || Has(n, "miss")) return SoundKind::Whoosh;
  if (Has(n, "crash") || Has(n, "hit") || Has(n, "impact") || Has(n, "collision")) return SoundKind::Crash;
  if (Has(n, "nitro") || Has(n, "nos")) return SoundKind::Nitrous;
  if (Has(n, "skid") || Has(n, "tire") || Has(n, "tyre") || Has(n, "screech")) return SoundKind::Skid;
  if ((Has(n, "count") || Has(n, "beep")) && (Has(n, "go") || Has(n, "start") || Has(n, "final"))) return SoundKind::BeepGo;
  if (Has(n, "count") || Has(n, "beep")) return SoundKind::Beep;
  if (Has(n, "coin") || Has(n, "cash") || Has(n, "reward") || Has(n, "buy") || Has(n, "purchase")) return SoundKind::Coin;
  if (Has(n, "click") || Has(n, "button") || Has(n, "ui") || Has(n, "tap")) return SoundKind::Click;
  return SoundKind::Generic;
}

bool Sustains(SoundKind k) {
  return k == SoundKind::Engine || k == SoundKind::Horn || k == SoundKind::Nitrous || k == SoundKind::Skid ||
         k == SoundKind::MusicA || k == SoundKind::MusicB;
}

// A rate of 8000 or less is replaced by 48000, which also keeps the divisions by rate_ away from
// 0.
AudioMixer::AudioMixer(int sampleRate) : rate_(sampleRate > 8000 ? sampleRate : 48000) {}

void AudioMixer::BeginUpdate() {
  for (Voice& v : voices_) v.seen = false;
}

// Leaves gain and curPitch alone, so a replayed sound starts at the level already reached instead
// of fading in again.
void AudioMixer::Restart(Voice& v) {
  v.t = 0;
  v.phase = v.phase2 = 0;
  v.lp = v.bp = v.hp = 0;
  v.done = false;
}

void AudioMixer::SetVoice(std::uint64_t key, SoundKind kind, float volume, float pitch, float pan, bool paused, bool loop,
                          std::uint64_t serial) {
  Voice* v = nullptr;
  for (Voice& c : voices_)
    if (c.used && c.key == key) v = &c;
  if (!v) {
    // A free slot, else the quietest one.
    for (Voice& c : voices_)
      if (!c.used) {
        v = &c;
        break;
      }
    // Compares the smoothed level reached so far, not the volume asked for. The sound that loses
    // its slot stops at once, without a fade.
    if (!v) v = &*std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) { return a.gain < b.gain; });
    *v = Voice{};
    v->used = true;
    v->key = key;
    v->serial = serial;
    v->kind = kind;
    v->curPitch = std::clamp(pitch, 0.05f, 4.f);
    // Each key gets its own noise sequence. The lowest bit is forced on because the xorshift
    // generator would stay at 0 forever.
    v->noise = static_cast<std::uint32_t>(key * 2654435761u) | 1u;
  }
  if (v->serial != serial || v->kind != kind) {
    v->serial = serial;
    v->kind = kind;
    Restart(*v);
  }
  v->seen = true;
  // clamp lets NaN through, and a NaN volume would stay in the smoothed gain for good, so it is
  // replaced by silence first.
  v->volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
  v->pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.05f, 4.f) : 1.f;
  v->pan = std::isfinite(pan) ? std::clamp(pan, -1.f, 1.f) : 0.f;
  v->paused = paused;
  v->loop = loop;
}

void AudioMixer::EndUpdate() {
  for (Voice& v : voices_)
    if (v.used && !v.seen) v.volume = 0;  // fades in Mix, then frees
}

int AudioMixer::activeVoices() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.used;
  return n;
}

// Returns one mono sample before gain and pan, and moves the voice on by one frame, so it must be
// called exactly once per frame that sounds.
float AudioMixer::Sample(Voice& v) {
  const double dt = 1.0 / rate_;
  const float p = v.curPitch;
  // Xorshift step; dividing by 2^31 gives 0..2, shifted to -1..1.
  auto noise = [&] {
    v.noise ^= v.noise << 13;
    v.noise ^= v.noise >> 17;
    v.noise ^= v.noise << 5;
    return static_cast<float>(v.noise) / 2147483648.f - 1.f;
  };
  // Low-pass filter whose memory is `state`. At 48000 Hz a cutoff of 1250 Hz gives a = 0.15, so
  // each sample closes 15% of the gap to x.
  auto onePole = [&](float& state, float x, float cutoff) {
    float a = 1.f - std::exp(static_cast<float>(-kTwoPi * cutoff * dt));
    state += a * (x - state);
    return state;
  };
  float s = 0;
  double t = v.t;
  switch (v.kind) {
    case SoundKind::Engine: {
      // Firing pulses at a rate that follows the revs, a little combustion noise, darkened at low revs.
      double f = 48.0 * p;
      v.phase += f * dt;
      // The saw and the pulse read the phase directly and need it within 0..1.
      v.phase -= std::floor(v.phase);
      double ph = v.phase * kTwoPi;
      float saw = static_cast<float>(2 * v.phase - 1);
      float tone = static_cast<float>(0.55 * std::sin(ph) + 0.3 * std::sin(2 * ph + 0.4) + 0.18 * std::sin(3 * ph + 1.1));
      // Lets the noise through only in the first quarter of each cycle, so it comes in bursts at
      // the firing rate.
      float pulse = v.phase < 0.25 ? 1.f : 0.f;
      float raw = tone + 0.35f * saw + 0.25f * noise() * pulse;
      s = 0.7f * onePole(v.lp, raw, 350.f + 900.f * p);
      break;
    }
    case SoundKind::Horn: {
      v.phase += 415.0 * p * dt;
      v.phase2 += 523.0 * p * dt;
      // tanh flattens the peaks of the two sines, which adds the overtones of a horn.
      s = 0.22f * (std::tanh(3.f * static_cast<float>(std::sin(v.phase * kTwoPi))) +
                   std::tanh(3.f * static_cast<float>(std::sin(v.phase2 * kTwoPi))));
      s *= Envelope(t, 0.01, 1e9, 1);
      break;
    }
    case SoundKind::Click:
      v.phase += 1700.0 * p * dt;
      s = 0.5f * static_cast<float>(std::sin(v.phase * kTwoPi) * std::exp(-t / 0.016));
      break;
    case SoundKind::Beep:
      v.phase += 880.0 * p * dt;
      s = 0.4f * static_cast<float>(std::sin(v.phase * kTwoPi)) * Envelope(t, 0.005, 0.15, 0.05);
      break;
    case SoundKind::BeepGo:
      v.phase += 1320.0 * p * dt;
      s = 0.4f * static_cast<float>(std::sin(v.phase * kTwoPi)) * Envelope(t, 0.005, 0.45, 0.12);
      break;
    case SoundKind::Whoosh: {
      // Noise through a band that sweeps up and back as the car passes.
      double u = std::clamp(t / 0.55, 0.0, 1.0);
      float centre = static_cast<float>(300 + 1800 * std::sin(u * 3.14159265));
      float n = noise();
      float low = onePole(v.lp, n, centre * p * 1.4f);
      // Subtracting a lower low-pass from a higher one leaves a band. Midway through, at pitch 1,
      // centre is 2100, so the band lies between about 1260 and 2940 Hz.
      float band = low - onePole(v.bp, low, centre * p * 0.6f);
      s = 1.6f * band * static_cast<float>(std::sin(u * 3.14159265));
      break;
    }
    case SoundKind::Crash: {
      v.phase += 55.0 * p * dt;
      float n = onePole(v.lp, noise(), 2500.f);
      s = static_cast<float>(0.6 * n * std::exp(-t / 0.14) + 0.5 * std::sin(v.phase * kTwoPi) * std::exp(-t / 0.09));
      break;
    }
    case SoundKind::Nitrous: {
      float n = noise();
      // Noise minus its own low-pass keeps the highs, a hiss.
      s = 0.22f * (n - onePole(v.lp, n, 1800.f * p)) * Envelope(t, 0.05, 1e9, 1);
      break;
    }
    case SoundKind::Skid: {
      v.phase += (1050.0 + 60.0 * std::sin(t * 23)) * p * dt;
      float n = noise();
      float band = onePole(v.lp, n, 1400.f) - onePole(v.bp, n, 600.f);
      s = 0.3f * band + 0.12f * static_cast<float>(std::sin(v.phase * kTwoPi));
      break;
    }
    case SoundKind::Coin: {
      double f = t < 0.08 ? 988.0 : 1319.0;
      v.phase += f * p * dt;
      // The decay starts afresh at the second note, 0.08 s in.
      double tt = t < 0.08 ? t : t - 0.08;
      s = 0.35f * static_cast<float>(std::sin(v.phase * kTwoPi) * std::exp(-tt / 0.12));
      break;
    }
    case SoundKind::MusicA:
    case SoundKind::MusicB:
      s = MusicSample(t, dt, v.kind == SoundKind::MusicB, v.phase, v.phase2);
      break;
    case SoundKind::Generic:
      v.phase += 660.0 * p * dt;
      s = 0.3f * static_cast<float>(std::sin(v.phase * kTwoPi) * std::exp(-t / 0.06));
      break;
  }
  // Short sounds also run through their length faster at a higher pitch: a Beep of 0.22 s at pitch
  // 2 is over in 0.11 s. Sustained ones keep real time, so the music's tempo ignores pitch.
  v.t += dt * (Sustains(v.kind) ? 1.0 : p);
  double len = Duration(v.kind);
  if (len > 0 && v.t >= len) {
    if (v.loop) Restart(v);
    else v.done = true;
  }
  return s;
}

// `out` must have room for frames * 2 floats.
void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.f);
  const float smooth = 1.f - std::exp(-1.f / (0.006f * static_cast<float>(rate_)));  // ~6 ms
  for (Voice& v : voices_) {
    if (!v.used) continue;
    // Maps pan -1..1 to an angle of 0 to 90 degrees. Cosine and sine keep the total power equal:
    // in the centre both sides get 0.707.
    float angle = (v.pan + 1) * 0.25f * 3.14159265f;
    float left = std::cos(angle), right = std::sin(angle);
    for (int i = 0; i < frames; ++i) {
      float target = v.paused || v.done ? 0.f : v.volume;
      // A paused or finished voice gets target 0 and fades instead of stopping with a click.
      v.gain += smooth * (target - v.gain);
      v.curPitch += smooth * (v.pitch - v.curPitch);
      if (v.paused && v.gain < 1e-4f) continue;  // held: no time passes
      float s = (v.done ? 0.f : Sample(v)) * v.gain;
      out[i * 2] += s * left;
      out[i * 2 + 1] += s * right;
    }
    // Gone from the game and faded out: the slot is free again. A finished short sound keeps its slot while
    // its source still plays it, or it would start over.
    if (!v.seen && v.gain < 1e-4f) v.used = false;
  }
  // Voices are summed without scaling, so loud moments can pass 1 and are cut here.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace desktop
