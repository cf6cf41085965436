#pragma once
// Everything a frame's 3D picture is drawn from, as one run of words: the view and its lights, every batch
// with its material's settings and instances, the road marks and particles, the picture's size and its after
// effects. Two frames with equal keys draw the same picture, so a still scene (the menu's showroom while
// nobody turns it) is shaded once and shown again.
#include <cstdint>
#include <string>
#include <vector>

#include "app/desktop/draw_list.h"
#include "app/desktop/gl_renderer.h"
#include "app/desktop/skid_mark_field.h"

namespace desktop {

struct PictureSettings {
  int width = 0, height = 0, samples = 0;
  bool bloom = false;
  float bloomIntensity = 0, bloomThreshold = 0;
};

class FrameKey {
 public:
  void Build(const std::vector<Batch>& batches, const std::vector<InstanceData>& instances, const FrameView& view,
             const std::vector<MarkVertex>& marks, const std::vector<Sprite>& particles, const PictureSettings& picture);
  // No frame has this key (nothing built yet, or Clear).
  bool empty() const { return words_.empty(); }
  void Clear() { words_.clear(); }
  bool operator==(const FrameKey& o) const { return words_ == o.words_; }

 private:
  void Put(float f);
  void Put(std::uint32_t u) { words_.push_back(u); }
  void Put(const float* f, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) Put(f[i]);
  }
  // Its length, then its characters: "ab" + "c" and "a" + "bc" stay apart.
  void Put(const std::string& s) {
    Put(static_cast<std::uint32_t>(s.size()));
    for (char ch : s) Put(static_cast<std::uint32_t>(static_cast<unsigned char>(ch)));
  }
  void Put(const engine::Vec3& v) {
    Put(v.x);
    Put(v.y);
    Put(v.z);
  }
  std::vector<std::uint32_t> words_;
};

}  // namespace desktop
