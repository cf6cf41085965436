/*
 * Runs a game world in an SDL window with an OpenGL 3.3 core context, or draws it off screen for a
 * screenshot. Open must succeed before Run starts its loop: poll events, tick the world, apply
 * changed settings, hand out queued web addresses, draw, then update the audio. Draw puts the 3D
 * picture into the canvas rectangle, directly or through the post chain, and paints scene text, UI
 * and notice over it. Input and drawing share view_, drawing and audio share cache_, so the order
 * within a frame matters. Close releases everything and also runs from the destructor.
 */
#include "app/desktop/window.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include "app/desktop/audio_output.h"
#include "app/desktop/canvas_view.h"
#include "app/desktop/draw_list.h"
#include "app/desktop/gl.h"
#include "app/desktop/gl_renderer.h"
#include "app/desktop/input_mapper.h"
#include "app/desktop/particle_field.h"
#include "app/desktop/png_writer.h"
#include "app/desktop/frame_key.h"
#include "app/desktop/post_chain.h"
#include "app/desktop/pointer_input.h"
#include "app/desktop/scene_cache.h"
#include "app/desktop/scene_text.h"
#include "app/desktop/skid_mark_field.h"
#include "app/desktop/ui_painter.h"
#include "app/desktop/url_opener.h"
#include "platform/engine/log.h"
#include "platform/engine/input.h"
#include "platform/engine/render/application.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/world.h"

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBloomQuality = 2;  // "Medium" and up draw the bloom the settings switched on

// Scancodes name physical key positions, so the W, A, S, D block stays in place on other keyboard
// layouts. A key without a mapping gives Key::Count, which HandleKey passes to the mapper like any
// other value.
Key KeyOf(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_N: return Key::N;
    case SDL_SCANCODE_E: return Key::E;
    case SDL_SCANCODE_Q: return Key::Q;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_C: return Key::C;
    case SDL_SCANCODE_H: return Key::H;
    default: return Key::Count;
  }
}

// Buttons without a mapping, such as the d-pad or the right stick's click, give PadButton::Count,
// and PollEvents hands that on to the mapper unchanged.
PadButton PadButtonOf(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    default: return PadButton::Count;
  }
}

// The right stick's axes have no mapping and give PadAxis::Count.
PadAxis PadAxisOf(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return PadAxis::Count;
  }
}

// Latin text, dashes and quotes, the euro, arrows and the triangles and stars menus like to use.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC, 0x20AC,
                                0x2190, 0x2193, 0x25B2, 0x25BC, 0x2605, 0x2606, 0};

// Adds the fonts to the GUI library's atlas, one regular and one bold per size, in rising order of
// size. It has to run before UploadFonts, which lays the atlas out and then drops the source data.
void LoadFonts(UiFonts& fonts) {
  ImGuiIO& io = ImGui::GetIO();
  const float sizes[UiFonts::kSizes] = {24, 40, 72};
  const char* dir = "/usr/share/fonts/truetype/dejavu/";
  std::string regular = std::string(dir) + "DejaVuSans.ttf", bold = std::string(dir) + "DejaVuSans-Bold.ttf";
  // With an error code, a path that cannot be checked counts as missing instead of throwing.
  std::error_code ec;
  bool haveFiles = std::filesystem::exists(regular, ec) && std::filesystem::exists(bold, ec);
  for (int i = 0; i < UiFonts::kSizes; ++i) {
    ImFontConfig cfg;
    // Only the smallest size is sampled twice across, where placement between pixels shows most;
    // on the larger sizes it would double the atlas width their glyphs take.
    cfg.OversampleH = i == 0 ? 2 : 1;
    cfg.OversampleV = 1;
    if (haveFiles) {
      // The atlas keeps the pointer to kGlyphRanges, not a copy, and reads it when it is built, so
      // the table must outlive this call.
      fonts.regular[i] = io.Fonts->AddFontFromFileTTF(regular.c_str(), sizes[i], &cfg, kGlyphRanges);
      fonts.bold[i] = io.Fonts->AddFontFromFileTTF(bold.c_str(), sizes[i], &cfg, kGlyphRanges);
    }
    // Without the font files each size gets the built-in font in its regular slot while the bold
    // slots stay null, so a user of bold has to allow for null.
    if (!fonts.regular[i]) {
      cfg.SizePixels = sizes[i];
      fonts.regular[i] = io.Fonts->AddFontDefault(&cfg);
    }
  }
  if (!haveFiles) engine::Log::Info("DejaVu fonts not found; the UI uses the built-in font");
}

// Owns the SDL window, the contexts and the drawing resources made on them. Open may stop halfway:
// handles start null or zero, and sdl_ and imgui_ record what was begun, so Close undoes just that
// much.
class Window {
 public:
  explicit Window(const WindowOptions& o) : options_(o) {}
  ~Window() { Close(); }

  bool Open();
  int Run(engine::World& world);

 private:
  bool CreateWindowAndContext(int samples);
  bool CreateOffscreenTarget(int w, int h);
  void UploadFonts();
  void Close();
  void PollEvents(engine::World& world);
  void HandleKey(engine::World& world, const SDL_KeyboardEvent& k, bool down);
  int FingerSlot(SDL_FingerID id, bool create);
  ui::Vec2 ToCanvas(float x, float y) const { return view_.ToCanvas(x, y); }
  void ApplyApplicationSettings();
  void Draw(engine::World& world);
  // The start-up notice on a dark strip along the bottom edge, above everything the game draws.
  void DrawNotice(ImDrawList& dl, ImVec2 size);
  bool SaveScreenshot();

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  bool sdl_ = false, imgui_ = false;
  bool screenshotMode_ = false;
  // fbo_ stays 0, the window's own framebuffer, unless CreateOffscreenTarget makes one. Draw binds
  // fbo_ in both modes, so the same code reaches the window or the screenshot image.
  GLuint fbo_ = 0, fboColor_ = 0, fboDepth_ = 0;
  GLuint fontTexture_ = 0;
  int targetW_ = 0, targetH_ = 0;  // offscreen size in screenshot mode
  // The level last given to the renderer; ApplyApplicationSettings compares the current setting
  // with it.
  int quality_ = -1;
  bool fullScreen_ = false;

  CanvasView view_;
  SceneCache cache_;
  DrawList drawList_;
  GlRenderer renderer_;
  PostChain post_;
  // This frame's 3D picture, the last frame's and the one the post chain holds (empty when it holds none
  // worth showing again).
  FrameKey key_, lastKey_, keptKey_;
  // Frames that showed the post chain's kept picture instead of drawing the 3D scene; printed by
  // the benchmark.
  int shownAgain_ = 0;
  ParticleField field_;
  std::vector<Sprite> particles_;
  SkidMarkField marks_;
  float frameDelta_ = 0;  // game seconds of the frame being drawn
  UiPainter painter_;
  UiFonts fonts_;
  PointerInput pointers_;
  InputMapper mapper_;
  AudioOutput audio_;
  UrlOpener urls_;
  // The SDL finger holding each pointer slot. An entry means something only while the same index
  // of fingerUsed_ is true, and slot 0 is never given to a finger.
  std::array<SDL_FingerID, PointerInput::kMaxPointers> fingers_{};
  std::array<bool, PointerInput::kMaxPointers> fingerUsed_{};
  // Opened controllers; each is closed on its removal event or, at the latest, in Close.
  std::vector<SDL_GameController*> pads_;
  Clock::time_point start_ = Clock::now();

  // Benchmark sums, seconds.
  double renderCpu_ = 0, sceneCpu_ = 0, buildCpu_ = 0, uiCpu_ = 0;
};

// SDL chooses the pixel format when it creates the window, so the attributes have to be set first.
// On failure both window_ and gl_ are null.
bool Window::CreateWindowAndContext(int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // The hidden window is there to carry the GL context; the screenshot itself is drawn into fbo_.
  if (screenshotMode_) flags |= SDL_WINDOW_HIDDEN;
  else if (engine::Application::fullScreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Street Tuner", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
  if (!window_) return false;
  gl_ = SDL_GL_CreateContext(window_);
  if (!gl_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  return true;
}

// Brings the parts up in the order they depend on each other: SDL, window and context, GUI
// library, fonts, renderer, post chain, then the off-screen target or the audio. When it returns
// false, whatever was started is left for Close.
bool Window::Open() {
  screenshotMode_ = !options_.screenshot.empty();
  // Fingers are handled as fingers; SDL must not also turn them into mouse clicks (or the reverse).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL by default asks an X11 window manager to stop compositing for its window; "0" leaves the
  // compositor running.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Warning("no window: {}", SDL_GetError());
    return false;
  }
  sdl_ = true;
  // Controllers are optional, so a failure here is logged and the window still opens.
  if (!screenshotMode_ && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    engine::Log::Info("game controllers unavailable: {}", SDL_GetError());

  // --fullscreen adds to what the game's settings asked for while the scene loaded.
  if (options_.fullscreen) engine::Application::SetFullScreen(true);
  // Anti-aliasing is drawn off screen (see PostChain), so the setting can change while the game runs.
  bool ok = CreateWindowAndContext(0);
  if (!ok) {
    engine::Log::Warning("no OpenGL 3.3 core window: {}", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, gl_);
  // Waiting for the display would cap a benchmark at the refresh rate and slow a screenshot run,
  // so the swap interval is 1 only in ordinary play.
  SDL_GL_SetSwapInterval(options_.vsync && !screenshotMode_ && options_.benchFrames <= 0 ? 1 : 0);
  fullScreen_ = engine::Application::fullScreen();

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  imgui_ = true;
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep the GUI library from writing its settings and log files into the working
  // directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  LoadFonts(fonts_);
  ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  UploadFonts();

  quality_ = engine::Application::qualityLevel();
  if (!renderer_.Init(quality_)) return false;
  post_.Init();
  if (screenshotMode_ && !CreateOffscreenTarget(options_.width, options_.height)) return false;
  if (options_.audio && !screenshotMode_ && options_.benchFrames <= 0) audio_.Open();
  engine::Log::Info("window {}x{}, {}", options_.width, options_.height, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void Window::UploadFonts() {
  // The GUI library's own upload would make the atlas four bytes a texel on both sides of the driver and keep
  // its CPU copies and the font files: some 20 MB. Its device objects are made over a stand-in atlas of the
  // built-in font instead, and ours goes up as one channel that the texture reads as white with the glyph's alpha.
  ImGuiIO& io = ImGui::GetIO();
  ImFontAtlas* fonts = io.Fonts;
  {
    ImFontAtlas standIn;
    io.Fonts = &standIn;
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts = fonts;
  }
  // These pixels belong to the atlas and are freed by ClearTexData, so the upload has to be
  // finished before that.
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
  GLint last = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &last);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  // Rows are w single bytes, while GL expects each row to start on a multiple of 4 by default: a
  // width of 510 would be read as 512 and skew the image. The default is restored after the
  // upload.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(last));
  fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(fontTexture_)));
  // The glyphs are laid out; what they were made from is no longer needed.
  fonts->ClearTexData();
  fonts->ClearInputData();
}

// Makes the image a screenshot is drawn into. Renderbuffers are enough, since it is read back with
// glReadPixels and not sampled as a texture. If the framebuffer is incomplete the objects stay in
// their members, for Close to delete.
bool Window::CreateOffscreenTarget(int w, int h) {
  targetW_ = w;
  targetH_ = h;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &fboColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, fboColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fboColor_);
  glGenRenderbuffers(1, &fboDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, fboDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fboDepth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) engine::Log::Error("screenshot: cannot make a {}x{} off-screen image", w, h);
  return complete;
}

// Each handle is cleared once released, so a second call finds nothing to do. GL objects and the
// GUI's GL backend go while the context still exists, and SDL_Quit comes last because the
// controllers, context and window all belong to SDL.
void Window::Close() {
  for (auto* p : pads_) SDL_GameControllerClose(p);
  pads_.clear();
  audio_.Close();
  if (gl_) {
    renderer_.Release();
    post_.Release();
    // UploadFonts made this texture itself, so the GUI backend's shutdown does not delete it.
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    fontTexture_ = 0;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (fboColor_) glDeleteRenderbuffers(1, &fboColor_);
    if (fboDepth_) glDeleteRenderbuffers(1, &fboDepth_);
    fbo_ = fboColor_ = fboDepth_ = 0;
  }
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    imgui_ = false;
  }
  if (gl_) SDL_GL_DeleteContext(gl_);
  gl_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdl_) SDL_Quit();
  sdl_ = false;
}

// Finds the pointer slot a finger holds or, with create, claims the lowest free one; -1 when the
// finger is unknown or no slot is free. Fingers keep their slot until lifted: if two take slots 1
// and 2 and the first lifts, the next finger gets 1 while the second stays at 2.
int Window::FingerSlot(SDL_FingerID id, bool create) {
  for (int i = 1; i < PointerInput::kMaxPointers; ++i)
    if (fingerUsed_[static_cast<size_t>(i)] && fingers_[static_cast<size_t>(i)] == id) return i;
  if (!create) return -1;
  for (int i = 1; i < PointerInput::kMaxPointers; ++i)
    if (!fingerUsed_[static_cast<size_t>(i)]) {
      fingerUsed_[static_cast<size_t>(i)] = true;
      fingers_[static_cast<size_t>(i)] = id;
      return i;
    }
  return -1;
}

// Text itself arrives as SDL_TEXTINPUT; this handles editing keys and driving keys. A key release
// goes to the mapper even while a field is focused, so a key held when the focus came does not
// stay pressed.
void Window::HandleKey(engine::World& world, const SDL_KeyboardEvent& k, bool down) {
  if (down && !k.repeat) {
    // While a field takes typing, keys edit it instead of driving.
    if (ui::InputField* field = ui::InputField::Focused(world)) {
      switch (k.keysym.scancode) {
        case SDL_SCANCODE_BACKSPACE: field->Backspace(); break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_ESCAPE: field->SubmitEdit(); break;
        default: break;
      }
      return;
    }
  } else if (down && k.repeat && k.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
    // Holding Backspace goes on deleting. Repeats of other keys are dropped below, because the
    // mapper is told of a press once.
    if (ui::InputField* field = ui::InputField::Focused(world)) field->Backspace();
    return;
  }
  if (down && k.repeat) return;
  Key key = KeyOf(k.keysym.scancode);
  if (down) mapper_.KeyDown(key);
  else mapper_.KeyUp(key);
}

// Turns the queued SDL events into game input. The view is refitted first, so pointer positions
// are converted with this frame's window size; axes, mapped keys and touches are published after
// the queue is empty, ahead of the world's tick.
void Window::PollEvents(engine::World& world) {
  int winW = 1, winH = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  view_ = screenshotMode_ ? CanvasView::Fit(static_cast<float>(targetW_), static_cast<float>(targetH_))
                          : CanvasView::Fit(static_cast<float>(winW), static_cast<float>(winH));
  engine::Application::SetScreenSize(screenshotMode_ ? targetW_ : winW, screenshotMode_ ? targetH_ : winH);
  float mouseX = 0, mouseY = 0, wheel = 0;  // this frame's mouse axes, in the units camera rigs expect
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: world.Quit(); break;
      case SDL_MOUSEWHEEL:
        // One wheel notch gives 0.1, and several within a frame add up.
        if (e.wheel.which != SDL_TOUCH_MOUSEID) wheel += static_cast<float>(e.wheel.y) * 0.1f;
        break;
      case SDL_WINDOWEVENT:
        // Releases made while another window has the focus do not arrive here, so held keys and
        // pointers are let go now instead of sticking.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          mapper_.ReleaseAll();
          pointers_.CancelAll();
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: HandleKey(world, e.key, e.type == SDL_KEYDOWN); break;
      case SDL_TEXTINPUT:
        if (ui::InputField* field = ui::InputField::Focused(world)) field->AppendInput(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Mouse events that SDL makes from touches carry this id; the finger cases already deal
        // with those touches, so counting them here would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT) {
          const char* name = e.button.button == SDL_BUTTON_LEFT ? "Mouse0" : "Mouse1";
          if (e.type == SDL_MOUSEBUTTONDOWN) engine::Input::Press(name);
          else engine::Input::Release(name);
        }
        // The right button is published as "Mouse1" above but does not act on the UI.
        if (e.button.button != SDL_BUTTON_LEFT) break;
        ui::Vec2 p = ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN) pointers_.Down(world, PointerInput::kMouse, p, &painter_);
        else pointers_.Up(world, PointerInput::kMouse, p, &painter_);
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mouseX += static_cast<float>(e.motion.xrel) * 0.1f;
        // SDL's y grows downwards while this axis grows upwards: moving up 20 pixels gives yrel
        // -20 and adds 2.
        mouseY -= static_cast<float>(e.motion.yrel) * 0.1f;
        ui::Vec2 p = ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        painter_.SetHover(p);
        if (e.motion.state & SDL_BUTTON_LMASK) pointers_.Move(world, PointerInput::kMouse, p);
        else pointers_.Hover(world, p);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Only touching down may claim a slot; movement or lifting of a finger that got none is
        // ignored.
        int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        // Finger positions are fractions of the window, so 0.5 in a 1280-wide window is x = 640
        // before the conversion to canvas units.
        ui::Vec2 p = ToCanvas(e.tfinger.x * static_cast<float>(winW), e.tfinger.y * static_cast<float>(winH));
        if (e.type == SDL_FINGERDOWN) pointers_.Down(world, slot, p, &painter_);
        else if (e.type == SDL_FINGERMOTION) pointers_.Move(world, slot, p);
        else {
          pointers_.Up(world, slot, p, &painter_);
          // The slot is freed after Up has used it, and can then go to another finger.
          fingerUsed_[static_cast<size_t>(slot)] = false;
        }
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // SDL also sends this event for controllers already plugged in at start. Here
        // cdevice.which is a device index, as SDL_GameControllerOpen wants; in the removal event
        // it is an instance id, which is why that case compares joystick ids.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          pads_.push_back(pad);
          if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL))
            SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE);
          engine::Log::Info("controller connected: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        std::erase_if(pads_, [&](SDL_GameController* pad) {
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which) return false;
          SDL_GameControllerClose(pad);
          return true;
        });
        // Buttons held on an unplugged controller send no release of their own.
        mapper_.ReleaseAll();
        break;
      case SDL_CONTROLLERAXISMOTION:
        // SDL's range is -32768 to 32767, so a stick gives from just below -1 up to 1, and a
        // trigger 0 to 1.
        mapper_.PadAxisMoved(PadAxisOf(e.caxis.axis), static_cast<float>(e.caxis.value) / 32767.f);
        break;
      case SDL_CONTROLLERBUTTONDOWN: mapper_.PadButtonDown(PadButtonOf(e.cbutton.button)); break;
      case SDL_CONTROLLERBUTTONUP: mapper_.PadButtonUp(PadButtonOf(e.cbutton.button)); break;
      case SDL_CONTROLLERSENSORUPDATE:
        if (e.csensor.sensor == SDL_SENSOR_ACCEL)
          InputMapper::SetGravity({e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]});
        break;
      default: break;
    }
  }
  // The axes are set even when no event came, so they fall back to 0 in a frame without movement.
  engine::Input::SetAxis("Mouse X", mouseX);
  engine::Input::SetAxis("Mouse Y", mouseY);
  engine::Input::SetAxis("Mouse ScrollWheel", wheel);
  mapper_.Apply();
  pointers_.PublishTouches();
}

// Runs between the tick and the draw, so a setting the game changed during the tick already holds
// for this frame's picture. Comparing with the stored values keeps the renderer and the window
// from being reset every frame.
void Window::ApplyApplicationSettings() {
  if (int q = engine::Application::qualityLevel(); q != quality_) {
    quality_ = q;
    renderer_.SetQuality(q);
  }
  if (bool fs = engine::Application::fullScreen(); fs != fullScreen_ && !screenshotMode_) {
    fullScreen_ = fs;
    SDL_SetWindowFullscreen(window_, fs ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
}

// The text wraps inside the padding and the strip grows upwards with it: for text 40 high in a
// 720-high picture, the strip starts at 720 - 40 - 16 = 664 and the text at 672.
void Window::DrawNotice(ImDrawList& dl, ImVec2 size) {
  const float pad = 8;
  const ImVec2 text = ImGui::CalcTextSize(options_.notice.c_str(), nullptr, false, size.x - 2 * pad);
  const ImVec2 top{0, size.y - text.y - 2 * pad};
  dl.AddRectFilled(top, size, IM_COL32(20, 20, 20, 220));
  // A null font with size 0 means the current font at its current size, the same that CalcTextSize
  // measured.
  dl.AddText(nullptr, 0, {pad, top.y + pad}, IM_COL32(255, 210, 80, 255), options_.notice.c_str(), nullptr,
             size.x - 2 * pad);
}

// Draws one frame: the 3D picture into the canvas rectangle, then scene text, UI and notice on
// top. The cache is brought up to date first, since the frame view, draw list, particles, skid
// marks and both painters read from it.
void Window::Draw(engine::World& world) {
  auto t0 = Clock::now();
  int fbW = targetW_, fbH = targetH_;
  if (!screenshotMode_) SDL_GL_GetDrawableSize(window_, &fbW, &fbH);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  int winW = fbW, winH = fbH;
  if (!screenshotMode_) SDL_GetWindowSize(window_, &winW, &winH);
  // Framebuffer pixels per window unit: on a high-density display a 1280-wide window may have 2560
  // pixels, which gives 2. Without it the view, fitted in window units, would cover a quarter of
  // the picture there.
  float px = winW > 0 ? static_cast<float>(fbW) / static_cast<float>(winW) : 1.f;
  float py = winH > 0 ? static_cast<float>(fbH) / static_cast<float>(winH) : 1.f;
  int vx = static_cast<int>(view_.left * px), vw = static_cast<int>(view_.width() * px);
  int vh = static_cast<int>(view_.height() * py);
  // GL counts from the bottom edge and the view from the top: with fbH 800, top 40 and vh 720, vy
  // is 800 - 40 - 720 = 40.
  int vy = fbH - static_cast<int>(view_.top * py) - vh;
  if (vx > 0 || vy > 0 || vw < fbW || vh < fbH) {
    // The bars around the canvas stay black; the 3D view and the UI share the 16:9 rectangle.
    glViewport(0, 0, fbW, fbH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  cache_.Update(world);
  FrameView frame = BuildFrameView(cache_, vh > 0 ? static_cast<float>(vw) / static_cast<float>(vh) : 16.f / 9.f);
  frame.qualityLevel = quality_;
  drawList_.Build(cache_, frame);
  field_.Update(cache_, frameDelta_, quality_);
  field_.Collect(particles_, frame.cameraPosition);
  marks_.Build(cache_, world.time().time, quality_);
  auto tBuilt = Clock::now();
  // Anti-aliasing and bloom draw the scene off screen first; otherwise it goes straight to the target.
  const int samples = engine::Application::antiAliasing();
  engine::PostProcessing* pp = cache_.ActivePostProcessing();
  const bool bloom = pp && pp->bloom && quality_ >= kBloomQuality;
  const PictureSettings picture{vw, vh, samples, bloom, pp ? pp->bloomIntensity : 0.f, pp ? pp->bloomThreshold : 1.f};
  // The key takes in what the picture is made from, including its size, anti-aliasing and bloom
  // settings, so a change in any of these also ends a still picture.
  key_.Build(drawList_.batches(), drawList_.instances(), frame, marks_.vertices(), particles_, picture);
  // A picture like the last frame's is kept off screen, and shown again while nothing in it changes: a still
  // scene is shaded once.
  const bool still = key_ == lastKey_;
  auto drawToTarget = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    renderer_.Draw(drawList_, frame, marks_.vertices(), particles_, vx, vy, vw, vh);
  };
  // A picture is kept from its second equal frame on: if the scene last changes in frame 5, frame
  // 6 is drawn and kept, and frame 7 onwards shows the copy. Holds must agree as well, because the
  // key says which picture was kept and not whether the chain still has it in this form.
  if (still && key_ == keptKey_ && post_.Holds(vw, vh, samples, bloom)) {
    post_.Show(fbo_, vx, vy, picture.bloomIntensity);
    ++shownAgain_;
  } else if (bloom && samples == 0 && !still && post_.BeginOnScreen(vw, vh)) {
    // A moving picture with bloom alone goes straight to the target, the bloom added on top.
    drawToTarget();
    post_.AddBloom(fbo_, vx, vy, picture.bloomIntensity, picture.bloomThreshold);
    // From here the chain no longer counts as holding an earlier picture, so going back to that
    // scene draws it afresh.
    keptKey_.Clear();
  } else if (still && samples == 0 && !bloom) {
    // A still picture without anti-aliasing or bloom is drawn where it shows, and a copy kept to show again.
    drawToTarget();
    // If the copy fails the empty key makes the next frame draw again, so the picture is still
    // right, just not reused.
    if (post_.Keep(fbo_, vx, vy, vw, vh)) keptKey_ = key_;
    else keptKey_.Clear();
  } else if ((samples > 0 || bloom || still) && post_.Begin(vw, vh, samples, bloom)) {
    // The off-screen image is only as big as the canvas rectangle, so drawing starts at 0, 0
    // there; End moves it to vx, vy.
    renderer_.Draw(drawList_, frame, marks_.vertices(), particles_, 0, 0, vw, vh);
    post_.End(fbo_, vx, vy, picture.bloomIntensity, picture.bloomThreshold);
    if (still) keptKey_ = key_;
    else keptKey_.Clear();
  } else {
    // Reached by a moving picture without anti-aliasing and bloom, and also when Begin fails; the
    // scene then shows without those effects.
    drawToTarget();
  }
  // Makes this frame's key the last one without copying its contents; key_ gets the older key,
  // which the next Build replaces.
  std::swap(key_, lastKey_);
  auto t1 = Clock::now();

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // The SDL backend has just set the size from the hidden window, so the target's size must be put
  // in after it and before ImGui::NewFrame reads it.
  if (screenshotMode_) {
    io.DisplaySize = {static_cast<float>(targetW_), static_cast<float>(targetH_)};
    io.DisplayFramebufferScale = {1, 1};
  }
  ImGui::NewFrame();
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::Begin("##canvas", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
                   ImGuiWindowFlags_NoFocusOnAppearing);
  double now = std::chrono::duration<double>(Clock::now() - start_).count();
  // Later items cover earlier ones in the same draw list: scene text lies under the UI, and the
  // notice over both.
  PaintSceneText(*ImGui::GetWindowDrawList(), cache_, frame, view_, fonts_);
  painter_.Paint(*ImGui::GetWindowDrawList(), cache_, view_, fonts_, now);
  if (!options_.notice.empty()) DrawNotice(*ImGui::GetWindowDrawList(), io.DisplaySize);
  ImGui::End();
  ImGui::PopStyleVar(2);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  auto t2 = Clock::now();
  // The build time is part of the scene time, as both start at t0, so the two must not be added
  // up. These are CPU times; work the GPU still has queued is not in them.
  buildCpu_ += std::chrono::duration<double>(tBuilt - t0).count();
  sceneCpu_ += std::chrono::duration<double>(t1 - t0).count();
  uiCpu_ += std::chrono::duration<double>(t2 - t1).count();
  renderCpu_ += std::chrono::duration<double>(t2 - t0).count();
}

bool Window::SaveScreenshot() {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(targetW_) * static_cast<std::size_t>(targetH_) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, targetW_, targetH_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the UI leaves alpha as it blended
  // glReadPixels gives the bottom row first, hence the bottom-up writer.
  if (!WritePngBottomUp(options_.screenshot, targetW_, targetH_, pixels)) return false;
  std::cout << "screenshot " << options_.screenshot.string() << " (" << targetW_ << "x" << targetH_ << ")\n";
  return true;
}

// The main loop; it ends when the world asks to quit or the frame count is reached.
int Window::Run(engine::World& world) {
  const bool fixedStep = screenshotMode_;
  const bool bench = options_.benchFrames > 0;
  // A screenshot run takes 30 frames unless a positive count is given. In ordinary play a negative
  // count means no limit, and 0 ends the loop before its first frame.
  int frames = screenshotMode_ ? (options_.frames > 0 ? options_.frames : 30) : bench ? options_.benchFrames : options_.frames;
  auto last = Clock::now();
  auto benchStart = last;
  int done = 0;
  while (!world.quitRequested() && (frames < 0 || done < frames)) {
    auto frameStart = Clock::now();
    // The fixed step makes a screenshot independent of drawing speed: 30 frames hand the world 0.5
    // seconds however long they take.
    double delta = fixedStep ? 1.0 / 60.0 : std::chrono::duration<double>(frameStart - last).count();
    last = frameStart;
    PollEvents(world);
    world.Tick(delta);
    frameDelta_ = world.time().deltaTime;
    ApplyApplicationSettings();
    urls_.OpenQueued(!screenshotMode_ && !bench);
    Draw(world);
    audio_.Update(cache_);  // after the draw, which brought the cache up to this frame
    ++done;
    if (screenshotMode_) {
      if (done == frames) return SaveScreenshot() ? kWindowOk : kScreenshotFailed;
      continue;
    }
    SDL_GL_SwapWindow(window_);
    int target = world.time().targetFrameRate;
    if (!bench && target > 0) {
      // The wait counts from the start of the frame, so time already spent is taken off: at 60
      // frames a second, a frame that took 10 ms waits about 6.7 ms more.
      auto next = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
      // Sleep most of the wait, then yield the last stretch so the frame starts on time.
      auto now = Clock::now();
      if (next - now > std::chrono::milliseconds(2)) std::this_thread::sleep_for(next - now - std::chrono::milliseconds(1));
      while (Clock::now() < next) std::this_thread::yield();
    }
  }
  if (bench && done > 0) {
    // Waits for the GPU to finish, so the wall time covers the drawing of all the frames counted
    // and not just their submission.
    glFinish();
    double wall = std::chrono::duration<double>(Clock::now() - benchStart).count();
    int fbW = 0, fbH = 0;
    SDL_GL_GetDrawableSize(window_, &fbW, &fbH);
    std::cout << "bench " << world.activeScene().name << " " << fbW << "x" << fbH << ": " << done << " frames, "
              << static_cast<double>(done) / wall << " fps; renderer CPU " << 1000.0 * renderCpu_ / done
              << " ms/frame (3D " << 1000.0 * sceneCpu_ / done << " of which gathering and batching "
              << 1000.0 * buildCpu_ / done << ", UI " << 1000.0 * uiCpu_ / done << "); "
              << drawList_.instances().size() << " instances in " << drawList_.batches().size() << " batches; "
              << shownAgain_ << " frames showed the still 3D picture again\n";
  }
  return kWindowOk;
}

}  // namespace

// True when an X11 or Wayland display is named in the environment; a variable that is set but
// empty counts as unset. It does not try to connect.
bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// The Window lives only for this call, so its destructor releases everything on both returns, also
// after an Open that failed halfway.
int RunWindow(engine::World& world, const WindowOptions& options) {
  Window window(options);
  if (!window.Open()) return kNoWindow;
  return window.Run(world);
}

}  // namespace desktop
