#pragma once
// A named sound. There are no recorded files: the window synthesises each sound from its clip's name.
#include <memory>
#include <string>

namespace engine {

// Shared, named sound with a length.
class AudioClip {
 public:
  explicit AudioClip(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  float length = 1;  // = 1 s; a non-looping source stops after it

  // The one clip of that name, made on first use; null (with a warning) for an empty name.
  static std::shared_ptr<AudioClip> Get(const std::string& name);

 private:
  std::string name_;
};

}  // namespace engine
