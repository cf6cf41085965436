/*
 * Keeps the global volume and pause flag; NaN fails the v >= 0 test, so SetVolume stores 0.
 */
#include "platform/engine/render/audio_listener.h"

namespace engine {
namespace {
float g_volume = 1;
bool g_pause = false;
}  // namespace

float AudioListener::volume() { return g_volume; }
void AudioListener::SetVolume(float v) { g_volume = v >= 0 ? (v <= 1 ? v : 1.f) : 0.f; }
bool AudioListener::pause() { return g_pause; }
void AudioListener::SetPause(bool v) { g_pause = v; }

}  // namespace engine
