#include "platform/engine/render/audio_clip.h"

#include <mutex>
#include <unordered_map>

#include "platform/engine/log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Get(const std::string& name) {
  if (name.empty()) {
    Log::Warning("audio clip without a name refused");
    return nullptr;
  }
  // The window's audio thread may look clips up too.
  static std::mutex mu;
  static auto* clips = new std::unordered_map<std::string, std::shared_ptr<AudioClip>>();  // lives to exit
  std::lock_guard lock(mu);
  auto& slot = (*clips)[name];
  if (!slot) slot = std::make_shared<AudioClip>(name);
  return slot;
}

}  // namespace engine
