// st_png_check FILE X Y W H MIN_COLOURS: exits 0 when the region (pixels from the top-left) of the PNG holds
// at least MIN_COLOURS distinct colours and is not one flat colour with specks, else 1 (2 on bad input).
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s FILE X Y W H MIN_COLOURS\n", argv[0]);
    return 2;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
  if (!px) {
    std::fprintf(stderr, "%s: cannot read the PNG\n", argv[1]);
    return 2;
  }
  int x0 = std::atoi(argv[2]), y0 = std::atoi(argv[3]), rw = std::atoi(argv[4]), rh = std::atoi(argv[5]);
  int minColours = std::atoi(argv[6]);
  if (x0 < 0 || y0 < 0 || rw <= 0 || rh <= 0 || x0 + rw > w || y0 + rh > h) {
    std::fprintf(stderr, "region %d,%d %dx%d is outside the %dx%d image\n", x0, y0, rw, rh, w, h);
    stbi_image_free(px);
    return 2;
  }
  // Colours counted at 4 bits a channel, so the smoothing of one edge does not pass for many colours.
  std::map<int, int> counts;
  for (int y = y0; y < y0 + rh; ++y)
    for (int x = x0; x < x0 + rw; ++x) {
      const unsigned char* p = px + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
      ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
    }
  stbi_image_free(px);
  int dominant = 0;
  for (auto& [c, k] : counts) dominant = k > dominant ? k : dominant;
  double rest = 1.0 - static_cast<double>(dominant) / (rw * rh);
  std::printf("%s: %zu colours in %d,%d %dx%d; %.1f%% not the main colour\n", argv[1], counts.size(), x0, y0, rw, rh,
              rest * 100);
  return static_cast<int>(counts.size()) >= minColours && rest >= 0.02 ? 0 : 1;
}
