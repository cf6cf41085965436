#include "app/desktop/png_writer.h"

#include <stb/stb_image_write.h>

#include "platform/engine/log.h"

namespace desktop {

bool WritePngBottomUp(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    engine::Log::Error("screenshot: no pixels to write");
    return false;
  }
  const int stride = width * 4;
  // A negative stride from the last row writes the image top-down without a flipped copy.
  const std::uint8_t* last = rgba.data() + static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(stride);
  if (!stbi_write_png(file.c_str(), width, height, 4, last, -stride)) {
    engine::Log::Error("screenshot: cannot write {}", file.string());
    return false;
  }
  return true;
}

}  // namespace desktop
