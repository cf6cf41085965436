/*
 * Builds a child object with a configured audio source, and can attach a helper that destroys that
 * object once the source stops playing. The helper polls every frame.
 */
#include "platform/template/audio_source_utility.h"

#include "platform/engine/render/audio_clip.h"
#include "platform/engine/world.h"

namespace tmpl {
namespace {
// Removes a one-off sound's object once its clip has finished.
class DestroyWhenSilent : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> source;

 protected:
  void Update() override {
    if (source && !source->isPlaying()) world().Destroy(&gameObject());
  }
};
}  // namespace

engine::AudioSource* NewAudioSource(engine::GameObject& parent, const std::string& name, const AudioSourceOptions& o) {
  auto* obj = parent.world().CreateObject(name, &parent.transform());
  auto* src = obj->AddComponent<engine::AudioSource>();
  src->playOnAwake = false;
  // Only when both distances are 0 or less is the blend 0; with 0 and 500 it is 1.
  src->spatialBlend = (o.minDistance <= 0 && o.maxDistance <= 0) ? 0.f : 1.f;
  src->SetVolume(o.volume);
  src->clip = engine::AudioClip::Get(o.clip);
  src->loop = o.loop;
  // Comes after volume, clip and loop are set; without a clip nothing is started.
  if (o.playNow && src->clip) src->Play();
  if (o.destroyAfterFinished) obj->AddComponent<DestroyWhenSilent>()->source = src;
  return src;
}

}  // namespace tmpl
