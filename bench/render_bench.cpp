// The window's draw path: gathering and batching the 3D scene, painting the UI, and whole GL frames
// (these need a display: run the benchmark under xvfb-run). Allocations are counted per frame, since
// the draw path should make none once its buffers have grown.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "app/desktop/canvas_view.h"
#include "app/desktop/draw_list.h"
#include "app/desktop/gl_renderer.h"
#include "app/desktop/scene_cache.h"
#include "app/desktop/skid_mark_field.h"
#include "app/desktop/ui_painter.h"
#include "app/desktop/window.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/skid_marks.h"
#include "platform/engine/world.h"
#include "scenes/build.h"

namespace {
std::atomic<long long> g_allocations{0};
}

// Counting every allocation of the benchmark program; the other benchmarks are not affected otherwise.
// (The replacement pair is malloc and free, which the compiler cannot see match.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using engine::Vec3;

std::shared_ptr<engine::Material> Mat(engine::Color c, float metallic = 0, float smooth = 0.3f, bool emissive = false) {
  auto m = std::make_shared<engine::Material>();
  m->SetColor(c);
  m->SetFloat("_Metallic", metallic);
  m->SetFloat("_Glossiness", smooth);
  if (emissive) {
    m->SetColor("_EmissionColor", c);
    m->EnableKeyword("_EMISSION");
  }
  return m;
}

engine::Renderer* Part(engine::World& w, engine::Transform* parent, engine::Shape s, Vec3 size, Vec3 at,
                       const std::shared_ptr<engine::Material>& m) {
  auto* o = w.CreateObject("Part", parent);
  o->transform().SetLocalPosition(at);
  auto* r = o->AddComponent<engine::Renderer>();
  r->shape = s;
  r->size = size;
  r->sharedMaterials = {m};
  return r;
}

// A stretch of multi-lane road among buildings and street lamps, the player's car and `traffic` cars
// ahead of it, seen by a chase camera: what a race frame holds until the race scenes exist.
void BuildTrafficScene(engine::World& w, int traffic) {
  auto* cam = w.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 3, -7});
  cam->transform().LookAt({0, 1, 8});
  cam->AddComponent<engine::Camera>()->farClipPlane = 600;
  auto* sun = w.CreateObject("Sun");
  sun->transform().SetEulerAngles({45, -30, 0});
  sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
  auto road = Mat({0.2f, 0.2f, 0.22f, 1}), line = Mat({0.9f, 0.9f, 0.85f, 1}), grass = Mat({0.25f, 0.45f, 0.2f, 1});
  auto lampPost = Mat({0.4f, 0.4f, 0.42f, 1}, 0.8f, 0.6f), lamp = Mat({1, 0.85f, 0.5f, 1}, 0, 0.5f, true);
  auto tyre = Mat({0.05f, 0.05f, 0.05f, 1}), glass = Mat({0.1f, 0.12f, 0.16f, 1}, 0.2f, 0.9f);
  std::shared_ptr<engine::Material> walls[4] = {Mat({0.6f, 0.55f, 0.5f, 1}), Mat({0.45f, 0.5f, 0.6f, 1}),
                                                Mat({0.7f, 0.7f, 0.72f, 1}), Mat({0.5f, 0.35f, 0.3f, 1})};
  std::shared_ptr<engine::Material> paints[6] = {Mat({0.8f, 0.1f, 0.1f, 1}, 0.6f, 0.7f), Mat({0.1f, 0.3f, 0.8f, 1}, 0.6f, 0.7f),
                                                 Mat({0.9f, 0.9f, 0.9f, 1}, 0.6f, 0.7f), Mat({0.1f, 0.1f, 0.1f, 1}, 0.6f, 0.7f),
                                                 Mat({0.9f, 0.7f, 0.1f, 1}, 0.6f, 0.7f), Mat({0.2f, 0.6f, 0.3f, 1}, 0.6f, 0.7f)};
  Part(w, nullptr, engine::Shape::Plane, {20, 0, 1200}, {0, 0, 500}, road);
  Part(w, nullptr, engine::Shape::Plane, {400, 0, 1200}, {0, -0.02f, 500}, grass);
  for (int i = 0; i < 200; ++i)
    for (float x : {-3.f, 0.f, 3.f}) Part(w, nullptr, engine::Shape::Box, {0.15f, 0.02f, 3}, {x, 0.01f, static_cast<float>(i) * 6}, line);
  for (int i = 0; i < 120; ++i) {
    float side = i % 2 ? 1.f : -1.f, h = 8 + static_cast<float>((i * 37) % 25);
    Part(w, nullptr, engine::Shape::Box, {12, h, 14}, {side * 22, h / 2, static_cast<float>(i / 2) * 18}, walls[i % 4]);
  }
  for (int i = 0; i < 40; ++i) {
    float side = i % 2 ? 1.f : -1.f, z = static_cast<float>(i / 2) * 40;
    Part(w, nullptr, engine::Shape::Cylinder, {0.2f, 6, 0.2f}, {side * 11, 3, z}, lampPost);
    auto* head = Part(w, nullptr, engine::Shape::Sphere, {0.6f, 0.6f, 0.6f}, {side * 10.5f, 6, z}, lamp);
    auto* l = head->gameObject().AddComponent<engine::Light>();
    l->range = 18;
    l->color = {1, 0.85f, 0.6f, 1};
  }
  for (int c = 0; c <= traffic; ++c) {
    auto* car = w.CreateObject("Car");
    float lane = -4.5f + static_cast<float>(c % 4) * 3;
    car->transform().SetPosition({c == 0 ? 1.5f : lane, 0, c == 0 ? 0.f : 10.f + static_cast<float>(c) * 12});
    auto* t = &car->transform();
    Part(w, t, engine::Shape::CarBody, {1.8f, 0.6f, 4.3f}, {0, 0.55f, 0}, paints[c % 6]);
    Part(w, t, engine::Shape::Box, {1.5f, 0.45f, 2}, {0, 1.05f, -0.2f}, glass);
    for (Vec3 at : {Vec3{-0.8f, 0.34f, 1.35f}, Vec3{0.8f, 0.34f, 1.35f}, Vec3{-0.8f, 0.34f, -1.3f}, Vec3{0.8f, 0.34f, -1.3f}})
      Part(w, t, engine::Shape::Wheel, {0.25f, 0.68f, 0.68f}, at, tyre);
  }
}

// The scene of a benchmark argument: 0 the menu, 1 the drive-test scene, 2 the traffic stand-in with
// 50 cars (also taken when the build has no drive-test scene).
const char* PrepareScene(engine::World& w, std::int64_t which) {
  scenes::RegisterBuild(w);
  if (which == 0 && w.LoadSceneNow(scenes::kMenuScene)) return "menu";
  int index = w.SceneIndex("drive-test");
  if (which == 1 && index >= 0 && w.LoadSceneNow(index)) return "drive-test";
  BuildTrafficScene(w, 50);
  return "traffic, 50 cars";
}

// The car roots of the scene, moved a little every frame so their poses are recomputed as in a race.
std::vector<engine::Transform*> Cars(engine::World& w) {
  std::vector<engine::Transform*> cars;
  for (auto* root : w.Roots())
    if (root->name == "Car") cars.push_back(&root->transform());
  return cars;
}

// One game frame outside the measured draw path: the cars move and the world ticks (so the draw path sees
// frame counts move and gathers again now and then, as in the game).
void GameFrame(engine::World& w, const std::vector<engine::Transform*>& cars, int frame) {
  for (auto* t : cars) t->Translate({0, 0, frame % 2 ? 0.05f : -0.05f});
  w.Tick(1.0 / 60);
}

void BM_DrawListBuild(benchmark::State& state) {
  engine::Prefs::UseMemory();
  engine::World w;
  const char* scene = PrepareScene(w, state.range(0));
  auto cars = Cars(w);
  desktop::SceneCache cache;
  desktop::DrawList list;
  int frame = 0;
  long long drawAllocs = 0;
  auto drawPath = [&] {
    long long before = g_allocations.load();
    cache.Update(w);
    desktop::FrameView v = desktop::BuildFrameView(cache, 16.f / 9.f);
    list.Build(cache, v);
    drawAllocs += g_allocations.load() - before;
  };
  for (int i = 0; i < 2 * desktop::SceneCache::kRefreshFrames; ++i) {  // buffers grown to the scene
    GameFrame(w, cars, frame++);
    drawPath();
  }
  drawAllocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameFrame(w, cars, frame++);
    state.ResumeTiming();
    drawPath();
  }
  state.SetLabel(scene);
  // Between gathers a frame allocates nothing; a gather (every kRefreshFrames frames) does a few.
  state.counters["allocs/frame"] = static_cast<double>(drawAllocs) / static_cast<double>(state.iterations());
  state.counters["instances"] = static_cast<double>(list.instances().size());
  state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_DrawListBuild)->DenseRange(0, 2)->ArgNames({"scene"});

// The CPU draw path with many lamps along the road: the frame keeps the nearest ones in view and each batch
// the ones reaching its bounds, so the cost should grow little with the lamp count.
void BM_DrawListManyLights(benchmark::State& state) {
  engine::Prefs::UseMemory();
  engine::World w;
  PrepareScene(w, 2);
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    auto* o = w.CreateObject("Lamp");
    o->transform().SetPosition({static_cast<float>(i % 2 ? 9 : -9), 7, static_cast<float>(i) * 3.f - 200});
    auto* l = o->AddComponent<engine::Light>();
    l->type = engine::LightType::Spot;
    l->range = 18;
  }
  auto cars = Cars(w);
  desktop::SceneCache cache;
  desktop::DrawList list;
  int frame = 0;
  desktop::FrameView v;
  for (auto _ : state) {
    state.PauseTiming();
    GameFrame(w, cars, frame++);
    state.ResumeTiming();
    cache.Update(w);
    v = desktop::BuildFrameView(cache, 16.f / 9.f);
    list.Build(cache, v);
  }
  state.counters["frame lights"] = v.pointCount;
  state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_DrawListManyLights)->Arg(0)->Arg(100)->Arg(1000)->ArgNames({"lamps"});

// Skid marks turned into road quads every frame from a full ring (a long winding trail), at a quality level:
// the quads are rebuilt each frame for their fading, into a buffer that no longer grows.
void BM_SkidMarksBuild(benchmark::State& state) {
  engine::World w;
  auto* marks = w.CreateObject("Marks")->AddComponent<engine::SkidMarks>();
  int last = -1;
  for (int i = 0; i < 4 * engine::SkidMarks::kDefaultCapacity; ++i) {
    const float t = static_cast<float>(i) * 0.05f;
    last = marks->AddSkidMark({20 * std::sin(t * 0.1f), 0.02f, t * 6}, {0, 1, 0}, 0.8f, 0.24f, last);
  }
  desktop::SceneCache cache;
  cache.Update(w);
  desktop::SkidMarkField field;
  field.Build(cache, 1, static_cast<int>(state.range(0)));
  long long allocs = 0;
  for (auto _ : state) {
    long long before = g_allocations.load();
    field.Build(cache, 1, static_cast<int>(state.range(0)));
    allocs += g_allocations.load() - before;
    benchmark::DoNotOptimize(field.vertices().data());
  }
  state.counters["quads"] = field.quads();
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SkidMarksBuild)->Arg(0)->Arg(3)->ArgNames({"quality"});

void BM_UiPaintMenu(benchmark::State& state) {
  engine::Prefs::UseMemory();
  engine::World w;
  scenes::RegisterBuild(w);
  w.LoadSceneNow(scenes::kMenuScene);
  w.Tick(1.0 / 60);
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = {1280, 720};
  unsigned char* px = nullptr;
  int tw = 0, th = 0;
  io.Fonts->GetTexDataAsRGBA32(&px, &tw, &th);
  desktop::SceneCache cache;
  cache.Update(w);
  desktop::UiPainter painter;
  desktop::UiFonts fonts;
  auto view = desktop::CanvasView::Fit(1280, 720);
  auto paint = [&] {
    ImGui::NewFrame();
    ImGui::Begin("##b", nullptr, ImGuiWindowFlags_NoDecoration);
    painter.Paint(*ImGui::GetWindowDrawList(), cache, view, fonts, 0);
    ImGui::End();
    ImGui::Render();
  };
  for (int i = 0; i < 10; ++i) paint();  // the draw list's buffers grown
  long long before = g_allocations.load();
  for (auto _ : state) paint();
  state.counters["allocs/frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["widgets"] = painter.objectsDrawn();
  ImGui::DestroyContext();
}
BENCHMARK(BM_UiPaintMenu);

// Whole 3D frames with GL at 1280x720, finished each time, so the figure is frames per second of the
// draw path on this machine's GL (under Xvfb: the software rasteriser).
void BM_GlFrame(benchmark::State& state) {
  if (!desktop::DisplayAvailable() || SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("needs a display: run under xvfb-run");
    return;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* win = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
  if (!ctx) {
    state.SkipWithError("no GL 3.3 core context");
    if (win) SDL_DestroyWindow(win);
    SDL_Quit();
    return;
  }
  {
    engine::Prefs::UseMemory();
    engine::World w;
    const char* scene = PrepareScene(w, state.range(0));
    desktop::SceneCache cache;
    desktop::DrawList list;
    desktop::GlRenderer gl;
    gl.Init(3);
    auto cars = Cars(w);
    int frame = 0;
    for (auto _ : state) {
      state.PauseTiming();
      GameFrame(w, cars, frame++);
      state.ResumeTiming();
      cache.Update(w);
      desktop::FrameView v = desktop::BuildFrameView(cache, 16.f / 9.f);
      list.Build(cache, v);
      gl.Draw(list, v, {}, {}, 0, 0, 1280, 720);
      glFinish();
    }
    state.SetLabel(scene);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw calls"] = gl.drawCalls();
    gl.Release();
  }
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(win);
  SDL_Quit();
}
BENCHMARK(BM_GlFrame)->DenseRange(1, 2)->ArgNames({"scene"})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
