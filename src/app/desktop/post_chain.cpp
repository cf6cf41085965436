/*
 * Two routes bring a picture to its target. Off screen, Begin binds a framebuffer, the caller
 * draws the scene, and End resolves, blurs and composites it; Show repeats only the last step from
 * the images still held. On screen, BeginOnScreen readies the images and AddBloom blends the glow
 * onto the target, while Keep copies a finished picture for Show to use. Both routes share
 * bloomA_, bloomB_, blur_ and threshold_, and bloom_ records whether the held off-screen picture
 * has a glow to add. Init comes before any drawing, since the passes bind vao_.
 */
#include "app/desktop/post_chain.h"

#include <algorithm>

#include "app/desktop/gl_program.h"
#include "app/desktop/gl_shaders.h"
#include "platform/engine/log.h"

namespace desktop {

// A core context refuses to draw without a bound vertex array, so one exists although no buffer or
// attribute is set on it: the passes draw three vertices with no vertex data.
void PostChain::Init() { glGenVertexArrays(1, &vao_); }

// Programs are built at first use: a moving picture without anti-aliasing never needs the composite, a
// still one is shown again by a copy, and each program holds the driver's memory from its build on.
bool PostChain::ReadyComposite() {
  // compositeFailed_ stops a failed build from being tried, and logged, again on every frame.
  // Release zeroes the program but leaves this flag set.
  if (!composite_ && !compositeFailed_) {
    composite_ = BuildProgram("composite", shaders::kPostVertex, shaders::kCompositeFragment);
    if (!composite_) {
      engine::Log::Warning("no post-processing: anti-aliasing and bloom are off");
      compositeFailed_ = true;
    }
  }
  return composite_ != 0;
}

bool PostChain::MakeImage(Image& img, int w, int h) {
  img.w = w;
  img.h = h;
  glGenTextures(1, &img.texture);
  glBindTexture(GL_TEXTURE_2D, img.texture);
  // The null pointer reserves storage only; the contents are undefined until a pass, a blit or the
  // scene draw fills them.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and with only level 0 the texture would count as
  // incomplete. Linear filtering also lets one tap average neighbouring texels, and clamping keeps
  // blur taps at one edge from fetching the opposite one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &img.fbo);
  // The framebuffer is left bound on return. Begin relies on this to attach depth_ and, like Keep,
  // to check completeness right after the call.
  glBindFramebuffer(GL_FRAMEBUFFER, img.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, img.texture, 0);
  return true;
}

void PostChain::FreeImage(Image& img) {
  if (img.fbo) glDeleteFramebuffers(1, &img.fbo);
  if (img.texture) glDeleteTextures(1, &img.texture);
  // Zeroed names make a second call harmless, and a zero fbo is how the other methods tell that an
  // image has to be made.
  img = {};
}

// The bloom's programs and quarter-size images exist only while bloom is on: most levels never draw it.
// `offScreen`: its bright pass reads the full-size picture (four taps), not the half-size copy.
bool PostChain::ReadyBloom(bool bloom, int width, int height, bool offScreen) {
  // Only the images go when bloom is off; the programs stay, so turning it on again costs no
  // rebuild. A failed build ends here too on later calls.
  if (!bloom || bloomFailed_) {
    FreeImage(bloomA_);
    FreeImage(bloomB_);
    FreeImage(half_);
    return false;
  }
  if (!blur_) blur_ = BuildProgram("bloom blur", shaders::kPostVertex, shaders::kBlurFragment);
  if (offScreen && !bright_) bright_ = BuildProgram("bloom threshold", shaders::kPostVertex, shaders::kBrightFragment);
  if (!blur_ || (offScreen && !bright_)) {
    engine::Log::Warning("no bloom here");
    bloomFailed_ = true;
    return false;
  }
  // A 1920 x 1080 picture gets 480 x 270 images. The floor of 1 matters for Begin, which accepts a
  // picture 3 pixels wide, where the division gives 0.
  const int w = std::max(1, width / 4), h = std::max(1, height / 4);
  // The two images are made and freed as a pair of equal size, so looking at bloomA_ is enough for
  // both.
  if (bloomA_.fbo && (bloomA_.w != w || bloomA_.h != h)) {
    FreeImage(bloomA_);
    FreeImage(bloomB_);
  }
  if (!bloomA_.fbo) {
    MakeImage(bloomA_, w, h);
    MakeImage(bloomB_, w, h);
  }
  return true;
}

bool PostChain::BeginOnScreen(int width, int height) {
  // Sides of at least 4 keep both the half-size and the quarter-size divisions above zero.
  if (failed_ || width < 4 || height < 4 || !ReadyBloom(true, width, height, false)) return false;
  if (!brightHalf_) brightHalf_ = BuildProgram("bloom threshold", shaders::kPostVertex, shaders::kBrightHalfFragment);
  if (!add_) add_ = BuildProgram("bloom add", shaders::kPostVertex, shaders::kBloomAddFragment);
  if (!brightHalf_ || !add_) return false;
  if (half_.fbo && (half_.w != width / 2 || half_.h != height / 2)) FreeImage(half_);
  if (!half_.fbo) MakeImage(half_, width / 2, height / 2);
  // AddBloom takes no size of its own and uses these for its viewport, so it must follow a
  // BeginOnScreen that returned true for the same picture.
  onScreenW_ = width;
  onScreenH_ = height;
  return true;
}

void PostChain::AddBloom(GLuint target, int x, int y, float intensity, float threshold) {
  drawCalls_ = 0;
  threshold_ = threshold;
  // None of these tests is turned on again before returning, so a later 3D draw has to enable what
  // it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  // A filtered copy at half the size averages each two by two pixels: the bright pass then needs one tap.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, half_.fbo);
  // The source is exactly twice half_ rather than the full picture size, so each texel covers a
  // whole two by two block: at a width of 1281, half_ is 640 wide and 1280 columns are read.
  glBlitFramebuffer(x, y, x + half_.w * 2, y + half_.h * 2, 0, 0, half_.w, half_.h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindVertexArray(vao_);
  Pass(brightHalf_, bloomA_, half_.texture, 0, 0);
  // The blur runs across from bloomA_ to bloomB_, then down and back, because a texture must not
  // be read while it is being drawn into. The step is one texel, 1/480 for a 480-wide image, and
  // the result ends in bloomA_.
  Pass(blur_, bloomB_, bloomA_.texture, 1.f / static_cast<float>(bloomA_.w), 0);
  Pass(blur_, bloomA_, bloomB_.texture, 0, 1.f / static_cast<float>(bloomA_.h));
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  // Pass left the viewport at the quarter size, so it has to be widened to the picture again.
  glViewport(x, y, onScreenW_, onScreenH_);
  glEnable(GL_BLEND);
  // Colour is summed with what is already there, while the factors zero and one leave the target's
  // alpha untouched.
  glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  glUseProgram(add_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, bloomA_.texture);
  glUniform1i(glGetUniformLocation(add_, "uBloom"), 0);
  glUniform1f(glGetUniformLocation(add_, "uIntensity"), intensity);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);
}

void PostChain::FreeImages() {
  for (Image* img : {&scene_, &bloomA_, &bloomB_, &half_}) FreeImage(*img);
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  for (GLuint* rb : {&msColor_, &msDepth_, &depth_})
    if (*rb) glDeleteRenderbuffers(1, rb);
  msFbo_ = msColor_ = msDepth_ = depth_ = 0;
  width_ = height_ = 0;
  // No real sample count is -1 (0 already means no anti-aliasing), so the next Begin or Keep
  // cannot mistake the freed state for a match.
  samples_ = -1;
}

bool PostChain::Begin(int width, int height, int samples, bool bloom) {
  if (failed_ || width <= 0 || height <= 0 || !ReadyComposite()) return false;
  // A picture kept by Keep has no depth image: the scene needs one.
  if (width != width_ || height != height_ || samples != samples_ || !depth_) {
    FreeImages();
    width_ = width;
    height_ = height;
    samples_ = samples;
    MakeImage(scene_, width, height);
    // Made even when samples are asked for and the scene goes to msFbo_: a nonzero depth_ is also
    // the sign that Begin, not Keep, made the current images.
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (samples > 0) {
      glGenFramebuffers(1, &msFbo_);
      glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
      glGenRenderbuffers(1, &msColor_);
      glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
      glGenRenderbuffers(1, &msDepth_);
      glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
      ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!ok) {
      engine::Log::Warning("no {}x{} off-screen picture with {} samples here; anti-aliasing and bloom are off", width,
                           height, samples);
      // No method clears failed_, so after one refusal Begin, BeginOnScreen and Keep all return
      // false for the life of the object.
      failed_ = true;
      FreeImages();
      return false;
    }
  }
  // Bloom is readied apart from the scene images, so switching it on or off does not remake them.
  bloom_ = ReadyBloom(bloom, width_, height_, true);
  // This bind comes last because making the bloom images binds their framebuffers instead.
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msFbo_ : scene_.fbo);
  return true;
}

bool PostChain::Keep(GLuint source, int x, int y, int width, int height) {
  if (failed_ || width <= 0 || height <= 0) return false;
  // Images that Begin made without samples fit as well and are reused, depth included.
  if (width != width_ || height != height_ || samples_ != 0 || !scene_.fbo) {
    FreeImages();
    width_ = width;
    height_ = height;
    samples_ = 0;
    MakeImage(scene_, width, height);
    // Unlike in Begin, a failure here leaves failed_ alone, so a later call tries again.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      FreeImages();
      return false;
    }
  }
  // Frees the bloom images and clears bloom_, which sends Show down its plain copy path.
  bloom_ = ReadyBloom(false, width_, height_, false);
  Copy(source, x, y, scene_.fbo, 0, 0, width, height);
  // The copy left scene_ bound for drawing; without this, whatever the caller draws next would
  // land in the kept picture.
  glBindFramebuffer(GL_FRAMEBUFFER, source);
  return true;
}

void PostChain::Copy(GLuint from, int fx, int fy, GLuint to, int tx, int ty, int width, int height) {
  // The scissor rectangle clips blits as well, so a leftover one would cut the copy.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(fx, fy, fx + width, fy + height, tx, ty, tx + width, ty + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void PostChain::Pass(GLuint program, const Image& out, GLuint source, float dx, float dy) {
  glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
  glViewport(0, 0, out.w, out.h);
  glUseProgram(program);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  // Every program gets all three uniforms. One that lacks a name yields location -1, which GL
  // ignores, so the same method serves the bright and blur programs.
  glUniform1i(glGetUniformLocation(program, "uSource"), 0);
  glUniform2f(glGetUniformLocation(program, "uStep"), dx, dy);
  glUniform1f(glGetUniformLocation(program, "uThreshold"), threshold_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
}

void PostChain::End(GLuint target, int x, int y, float intensity, float threshold) { Write(target, x, y, intensity, threshold, true); }

bool PostChain::Holds(int width, int height, int samples, bool bloom) const {
  // Bloom that was asked for but failed to build compares as off, matching the false that
  // ReadyBloom gave bloom_. Otherwise the held picture would never match while the setting stays
  // on.
  return scene_.fbo && !failed_ && width == width_ && height == height_ && samples == samples_ &&
         (bloom && !bloomFailed_) == bloom_;
}

void PostChain::Show(GLuint target, int x, int y, float intensity) {
  // The blurred image is still in bloomA_, so `intensity` may differ from the one given to End;
  // threshold_ is merely handed back, as no bright pass runs.
  if (bloom_) {
    Write(target, x, y, intensity, threshold_, false);
    return;
  }
  // Nothing to add: the kept picture is copied as it is.
  drawCalls_ = 0;
  if (!scene_.fbo) return;
  Copy(scene_.fbo, 0, 0, target, x, y, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void PostChain::Write(GLuint target, int x, int y, float intensity, float threshold, bool fresh) {
  drawCalls_ = 0;
  if (!scene_.fbo) return;  // Begin readied the composite for any picture it holds
  threshold_ = threshold;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  // Multisampled renderbuffers cannot be sampled as textures, so they are resolved into scene_
  // first. A repeat skips this because scene_ already holds the resolved picture.
  if (fresh && samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.fbo);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindVertexArray(vao_);
  if (fresh && bloom_) {
    // The quarter-size image is sampled in the middle of four picture texels, so one tap averages them.
    Pass(bright_, bloomA_, scene_.texture, 1.f / static_cast<float>(width_), 1.f / static_cast<float>(height_));
    Pass(blur_, bloomB_, bloomA_.texture, 1.f / static_cast<float>(bloomA_.w), 0);
    Pass(blur_, bloomA_, bloomB_.texture, 0, 1.f / static_cast<float>(bloomA_.h));
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(x, y, width_, height_);
  glUseProgram(composite_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene_.texture);
  glUniform1i(glGetUniformLocation(composite_, "uSource"), 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, bloomA_.texture);
  glUniform1i(glGetUniformLocation(composite_, "uBloom"), 1);
  // With bloom off there is no glow to add, so zero is sent whatever the caller passed.
  glUniform1f(glGetUniformLocation(composite_, "uIntensity"), bloom_ ? intensity : 0.f);
  glUniform2i(glGetUniformLocation(composite_, "uOrigin"), x, y);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  // Unit 1 is still active here: it is cleared first, then unit 0 is selected and left active for
  // later texture binds.
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);
}

// Every delete is guarded and every name zeroed, so the destructor makes no GL calls after an
// explicit Release. Programs come back at their next use, but vao_ only through Init.
void PostChain::Release() {
  FreeImages();
  for (GLuint* p : {&bright_, &brightHalf_, &blur_, &composite_, &add_})
    if (*p) glDeleteProgram(*p);
  bright_ = brightHalf_ = blur_ = composite_ = add_ = 0;
  if (vao_) glDeleteVertexArrays(1, &vao_);
  vao_ = 0;
}

}  // namespace desktop
