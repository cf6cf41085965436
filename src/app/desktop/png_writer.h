#pragma once
// Screenshots: pixels read back from GL (rows bottom-up) saved as PNG.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace desktop {

// Writes width x height RGBA pixels whose first row is the bottom of the image; false (logged) on failure.
bool WritePngBottomUp(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace desktop
