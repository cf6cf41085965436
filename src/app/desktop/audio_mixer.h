#pragma once
// Sound without recorded files: each clip name picks a synthesised voice (an engine whose tone follows
// the source's pitch, a horn, UI clicks, countdown beeps, a near-miss whoosh, ...), mixed to stereo.
// The game thread sets what should sound between BeginUpdate and EndUpdate; the audio thread calls Mix.
// Both must hold the same lock (the audio device's); nothing here allocates after construction.
#include <array>
#include <cstdint>
#include <string_view>

namespace desktop {

// The synthesised sounds.
enum class SoundKind { Engine, Horn, Click, Beep, BeepGo, Whoosh, Crash, Nitrous, Skid, Coin, MusicA, MusicB, Generic };

// The voice a clip name asks for, by the words in it (case ignored): "engine", "horn", "click"/"button"/"ui",
// "go"/"start" with "count"/"beep" for the last beep, "count"/"beep", "whoosh"/"near"/"miss", "crash"/"hit",
// "nitro"/"nos", "skid"/"tire"/"tyre", "coin"/"cash"/"reward"/"buy", "theme"/"music"/"soundtrack" a music loop
// (the second one for "garage" or "highway"); anything else a soft blip.
SoundKind ClassifyClip(std::string_view clipName);
// Sounds that hold as long as they play (the rest are one short event each).
bool Sustains(SoundKind k);

class AudioMixer {
 public:
  static constexpr int kVoices = 32;

  explicit AudioMixer(int sampleRate = 48000);

  // Starts the game thread's update of what should sound.
  void BeginUpdate();
  // What voice `key` should do now. A new serial restarts it from the beginning (a new Play()); volume
  // 0..1; pitch scales its frequencies (an engine's revs); pan -1 (left) .. 1 (right); a paused voice
  // holds still and silent; `loop` repeats a short sound.
  void SetVoice(std::uint64_t key, SoundKind kind, float volume, float pitch, float pan, bool paused, bool loop,
                std::uint64_t serial);
  // Voices not set since BeginUpdate fade out and free their slot.
  void EndUpdate();

  // Adds `frames` stereo frames (interleaved left, right) into `out`, which it first clears.
  void Mix(float* out, int frames);
  int sampleRate() const { return rate_; }  // frames per second
  // Voices holding a slot (sounding, held, or fading out).
  int activeVoices() const;

 private:
  struct Voice {
    bool used = false, seen = false, paused = false, loop = false, done = false;
    std::uint64_t key = 0, serial = 0;
    SoundKind kind = SoundKind::Generic;
    float volume = 0, pitch = 1, pan = 0;
    // Running state, smoothed so changes never click.
    float gain = 0, curPitch = 1;
    double t = 0;
    double phase = 0, phase2 = 0;
    float lp = 0, bp = 0, hp = 0;
    std::uint32_t noise = 0x12345678u;
  };
  float Sample(Voice& v);
  void Restart(Voice& v);
  std::array<Voice, kVoices> voices_{};
  int rate_;
};

}  // namespace desktop
