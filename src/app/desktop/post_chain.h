#pragma once
// The picture after the 3D draw: when anti-aliasing or bloom is on, the scene is drawn into an off-screen
// image (multisampled for anti-aliasing, resolved after), its bright pixels are blurred at a quarter of
// the size and added back, and the result is written to the window's target (a moving picture with bloom
// alone is drawn straight to the target instead, the bloom added by blending). Settings take effect on the
// next frame: the images are made again whenever the size or the sample count changes.
#include "app/desktop/gl.h"

namespace desktop {

class PostChain {
 public:
  PostChain() = default;
  ~PostChain() { Release(); }
  PostChain(const PostChain&) = delete;
  PostChain& operator=(const PostChain&) = delete;

  // Needs a current GL 3.3 core context. The programs are built at first use; one that does not build
  // (logged) turns off what needs it.
  void Init();
  // Readies the images for a `width` x `height` picture with `samples` (0 for none) and binds the
  // framebuffer the scene is to be drawn into (at 0, 0); false (logged once) when GL cannot make them.
  bool Begin(int width, int height, int samples, bool bloom);
  // Resolves the samples, adds the bloom (`intensity` above `threshold`) and writes the picture to
  // framebuffer `target` at x, y (from the bottom-left).
  void End(GLuint target, int x, int y, float intensity, float threshold);
  // Readies the bloom's images for a `width` x `height` picture drawn straight into its target, without
  // anti-aliasing; false when GL cannot make them.
  bool BeginOnScreen(int width, int height);
  // Blurs the bright pixels of the picture in `target` at x, y and adds them onto it (blending): no
  // full-size pass over the picture.
  void AddBloom(GLuint target, int x, int y, float intensity, float threshold);
  // Keeps a copy of the `width` x `height` picture at x, y in framebuffer `source`, drawn there without
  // anti-aliasing or bloom, for Show: the picture needs no depth image of its own.
  bool Keep(GLuint source, int x, int y, int width, int height);
  // Whether the images are those Begin (or Keep) would ready for these settings, holding the last picture drawn.
  bool Holds(int width, int height, int samples, bool bloom) const;
  // Writes the last picture to `target` again, as End did, without resolving or blurring anything anew.
  void Show(GLuint target, int x, int y, float intensity);
  // Frees the GL objects (the context must still be current).
  void Release();

  // Draw calls of the last End.
  int drawCalls() const { return drawCalls_; }

 private:
  struct Image {
    GLuint fbo = 0, texture = 0;
    int w = 0, h = 0;
  };
  bool MakeImage(Image& img, int w, int h);
  void FreeImage(Image& img);
  void FreeImages();
  bool ReadyBloom(bool bloom, int width, int height, bool offScreen);
  bool ReadyComposite();
  // Copies a `width` x `height` picture pixel for pixel between framebuffers (bottom-left corners given).
  static void Copy(GLuint from, int fx, int fy, GLuint to, int tx, int ty, int width, int height);
  void Write(GLuint target, int x, int y, float intensity, float threshold, bool fresh);
  void Pass(GLuint program, const Image& out, GLuint source, float dx, float dy);
  GLuint bright_ = 0, brightHalf_ = 0, blur_ = 0, composite_ = 0, add_ = 0, vao_ = 0;
  GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0, depth_ = 0;
  Image scene_, bloomA_, bloomB_, half_;
  int onScreenW_ = 0, onScreenH_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
  bool bloom_ = false, failed_ = false, bloomFailed_ = false, compositeFailed_ = false;
  int drawCalls_ = 0;
  float threshold_ = 0.7f;
};

}  // namespace desktop
