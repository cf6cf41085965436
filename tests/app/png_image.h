#pragma once
// A PNG read back for the window tests, and a temporary file name of this test process.
#include <stb/stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace desktop_test {

namespace fs = std::filesystem;

struct Png {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  bool Load(const fs::path& f) {
    int n = 0;
    unsigned char* data = stbi_load(f.c_str(), &w, &h, &n, 4);
    if (!data) return false;
    px.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
  }
  // Pixel at x from the left, y from the top.
  const unsigned char* At(int x, int y) const { return &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]; }
};

inline fs::path TempFile(const std::string& name) {
  return fs::temp_directory_path() / ("st-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace desktop_test
