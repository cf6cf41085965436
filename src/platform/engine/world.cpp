/*
 * Keeps a set of game objects alive and drives them one frame at a time. Tick advances the clocks,
 * runs queued Starts, fixed steps, updates, routines and invokes, then applies the frame's
 * destroys and scene load. Most requests are only recorded when made: Destroy, LoadScene and
 * QueueStart fill queues that RunDestroys, RunLoad and RunStarts empty at fixed points. The update
 * lists, routines and invokes point to components owned by objects_, so RunDestroys purges them
 * before it frees memory. Callbacks can re-enter the world, which is why loops go by index or over
 * moved-out lists.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <exception>

#include "platform/engine/guard.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/web.h"

namespace engine {
namespace {
World* g_current = nullptr;
// Limits catch-up within one Tick. At the default 0.02 s step, a 0.2 s frame runs eight steps
// (0.16 s) and the remaining 0.04 s is dropped.
constexpr int kMaxFixedSteps = 8;

}  // namespace

World::World() {
  // The first world constructed becomes current; a later one takes over only through MakeCurrent
  // or its own Tick.
  if (!g_current) g_current = this;
}

World::~World() {
  // Every object gets its OnDisable and OnDestroy, so handlers on static events are removed.
  World* previous = g_current;
  // Teardown handlers may reach for World::Current(), so it must be this world until they have
  // run. The former one is put back at the end, or null if this was it.
  g_current = this;
  // Destroy only marks and queues, so objects_ doesn't change under this loop. Roots suffice
  // because DestroyNow descends into children.
  for (auto& o : objects_)
    if (!o->transform_.parent()) Destroy(o.get());
  RunDestroys();
  // RunDestroys has stopped the routines whose owner died; this frees the coroutine frames that
  // remain, such as those of routines without an owner. Marking them finished informs anyone still
  // holding the shared state.
  for (auto& r : routines_)
    if (r->handle) { r->handle.destroy(); r->handle = {}; r->finished = true; }
  routines_.clear();
  objects_.clear();
  // Iterates over a copy, since a system may call RemoveSystem from WorldEnded.
  auto systems = systems_;
  for (auto* s : systems) s->WorldEnded(*this);
  g_current = previous == this ? nullptr : previous;
}

World* World::Current() { return g_current; }
void World::MakeCurrent() { g_current = this; }

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  // Stamps the object with the load it was created under; DoLoad sets active_ before the builder
  // runs so that new objects get the new handle.
  raw->sceneHandle_ = active_.handle;
  objects_.push_back(std::move(obj));
  if (parent) raw->transform_.SetParent(parent, false);
  // The parent is already set here, so activation sees the final parent chain. In an open batch it
  // waits for CloseBatch, otherwise Awake and OnEnable can run before this returns.
  if (batchDepth_ > 0) {
    raw->pendingActivation_ = true;
    batchObjects_.push_back(raw);
  } else {
    raw->RefreshActive();
  }
  return raw;
}

GameObject* World::Instantiate(const std::string& prefab, Vec3 position, Quat rotation, Transform* parent) {
  const PrefabBuilder* b = Resources::FindPrefab(prefab);
  if (!b) {
    Log::Error("no prefab named '{}'", prefab);
    return nullptr;
  }
  return Instantiate(*b, position, rotation, parent);
}

GameObject* World::Instantiate(const PrefabBuilder& builder, Vec3 position, Quat rotation, Transform* parent) {
  GameObject* root = nullptr;
  {
    // The inner scope closes the batch before the return, so Awake sees the final parent and pose.
    // If a caller holds an outer batch, activation waits for that one instead.
    Batch batch(*this);
    root = builder(*this);
    if (root) {
      if (parent) root->transform_.SetParent(parent, false);
      root->transform_.SetPosition(position);
      root->transform_.SetRotation(rotation);
    }
  }
  return root;
}

void World::CloseBatch() {
  // Only the outermost close does the work: with two nested batches the depth goes from 2 to 1 and
  // returns, then from 1 to 0 and activates.
  if (--batchDepth_ > 0) return;
  // The list is moved out because handlers run below may open batches of their own, which then
  // fill a fresh list.
  auto built = std::move(batchObjects_);
  batchObjects_.clear();
  for (auto* o : built) o->pendingActivation_ = false;
  // Parents before children: creation order, with each object's state derived from its parent chain.
  for (auto* o : built) {
    Ref<GameObject> alive(o);
    if (!alive || o->destroyPending_ || o->activeInHierarchy_) continue;
    Transform* p = o->transform_.parent();
    // A child under an inactive parent stays inactive even if its own activeSelf_ is true.
    bool now = o->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (!now) continue;
    // An ancestor built in this batch may still be waiting: activate top-down from the highest inactive one.
    o->RefreshActive();
  }
}

// Applies a change of active state to the components. Handlers may add components, deactivate the
// object or end its life, so size and state are read again on each turn.
void World::Activate(GameObject& o, bool becameActive) {
  Ref<GameObject> alive(&o);
  if (becameActive) {
    for (size_t i = 0; i < o.components_.size() && alive && o.activeInHierarchy_; ++i)
      ActivateComponent(*o.components_[i]);
  } else {
    for (size_t i = 0; i < o.components_.size() && alive; ++i) DeactivateComponent(*o.components_[i]);
    // Routines of a deactivated object stop.
    const auto owned = std::move(o.routines_);
    o.routines_.clear();
    // The entries are weak, so expired ones are skipped. A routine that deactivates its own object
    // is still running here, and StopRoutine then only requests the stop.
    for (const auto& w : owned)
      if (auto r = w.lock(); r && !r->finished && r->ownerAlive.Alive()) StopRoutine(RoutineHandle(r));
  }
}

// Awake runs once per component, even for a disabled one, as enabled_ is tested only afterwards.
// OnEnable needs both the component enabled and the object active.
void World::ActivateComponent(Component& c) {
  if (c.detached_) return;
  GameObject& o = *c.owner_;
  if (!c.awoken_) {
    // Set before the call, so that a handler re-entering activation can't run Awake twice.
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
  }
  // Awake may have destroyed or deactivated its own object, so everything is checked again before
  // OnEnable.
  if (!c.Alive() || c.detached_ || o.destroyPending_ || !o.activeInHierarchy_) return;
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    QueueStart(c);
  }
}

void World::DeactivateComponent(Component& c) {
  // enableCalled_ pairs the hooks: OnDisable runs only after an OnEnable, and clearing the flag
  // first prevents a second call on re-entry.
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::QueueStart(Component& c) {
  // started_ makes Start a one-time event, while startQueued_ keeps duplicates out: enabling,
  // disabling and enabling again before the next frame leaves one entry.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.push_back(&c);
}

void World::Destroy(GameObject* obj) {
  if (!obj || obj->destroyPending_ || !obj->Alive()) return;
  // The whole subtree is pending; it gets no callbacks but its own OnDisable/OnDestroy at the end of the frame.
  std::function<void(GameObject&)> mark = [&](GameObject& g) {
    g.destroyPending_ = true;
    g.RefreshComponents();
    for (auto* k : g.transform_.children()) mark(k->gameObject());
  };
  mark(*obj);
  // Only the top of the subtree is queued, as DestroyNow recurses. A child queued earlier is
  // processed first and detached, so its parent doesn't visit it again.
  destroyQueue_.push_back(obj);
}

void World::Destroy(Component* c) {
  if (!c || c->detached_ || !c->Alive()) return;
  // Takes effect at once: Pass skips detached components and a repeated Destroy returns early.
  // OnDisable and OnDestroy follow in RunDestroys.
  c->detached_ = true;
  componentDestroyQueue_.push_back(c);
}

void World::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // DoLoad checks survivesLoad_ on roots only, so the mark goes to the topmost ancestor and the
  // whole tree survives with it.
  Transform* t = &obj->transform_;
  while (t->parent()) t = t->parent();
  t->gameObject().survivesLoad_ = true;
}

// ---------------------------------------------------------------- finding

GameObject* World::FindIn(const std::string& path, bool includeInactive) const {
  // Objects pending destruction are not found, even when inactive ones are included.
  auto ok = [&](const GameObject& o) { return !o.destroyPending_ && (includeInactive || o.activeInHierarchy_); };
  auto slash = path.find('/');
  if (slash == std::string::npos) {
    for (auto& o : objects_)
      if (o->name == path && ok(*o)) return o.get();
    return nullptr;
  }
  // "Canvas/Panel/Text" splits into the root name "Canvas" and "Panel/Text", resolved below it.
  // Roots sharing a name are tried in turn, whereas a name without a slash matches objects at any
  // depth.
  std::string head = path.substr(0, slash), rest = path.substr(slash + 1);
  for (auto& o : objects_) {
    if (o->transform_.parent() || o->name != head) continue;
    if (Transform* t = o->transform_.Find(rest); t && ok(t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

GameObject* World::Find(const std::string& nameOrPath) const { return FindIn(nameOrPath, false); }
GameObject* World::FindIncludingInactive(const std::string& nameOrPath) const { return FindIn(nameOrPath, true); }

GameObject* World::FindWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy_ && !o->destroyPending_) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy_ && !o->destroyPending_) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform_.parent() && !o->destroyPending_) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- scenes

void World::AddScene(int buildIndex, std::string name, SceneBuilder builder) {
  if (buildIndex < 0) return;
  // Gaps become entries without a builder: adding index 2 to an empty list makes the count 3, yet
  // 0 and 1 are refused by LoadScene. Adding an index again replaces its entry.
  if (static_cast<int>(scenes_.size()) <= buildIndex) scenes_.resize(static_cast<size_t>(buildIndex) + 1);
  scenes_[static_cast<size_t>(buildIndex)] = {std::move(name), std::move(builder)};
}

int World::SceneIndex(const std::string& name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].build && scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

SceneBuilder World::SceneBuilderOf(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) return {};
  return scenes_[static_cast<size_t>(buildIndex)].build;
}

const std::string& World::SceneName(int buildIndex) const {
  // The function returns a reference, so the empty result must outlive the call.
  static const std::string none;
  if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) return none;
  return scenes_[static_cast<size_t>(buildIndex)].name;
}

bool World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuild() || !scenes_[static_cast<size_t>(buildIndex)].build) {
    Log::Error("scene {} is not in the build", buildIndex);
    return false;
  }
  // Only recorded, so the running frame finishes with the old scene; a later request in the same
  // frame overwrites it.
  pendingLoad_ = buildIndex;
  return true;
}

bool World::LoadScene(const std::string& name) {
  int i = SceneIndex(name);
  if (i < 0) {
    Log::Error("scene '{}' is not in the build", name);
    return false;
  }
  return LoadScene(i);
}

std::shared_ptr<AsyncLoad> World::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuild() || !scenes_[static_cast<size_t>(buildIndex)].build) {
    Log::Error("scene {} is not in the build", buildIndex);
    return nullptr;
  }
  pendingAsync_ = std::make_shared<AsyncLoad>();
  pendingAsync_->buildIndex = buildIndex;
  // The caller shares this object and can poll it while RunLoad advances it.
  return pendingAsync_;
}

std::shared_ptr<AsyncLoad> World::LoadSceneAsync(const std::string& name) {
  int i = SceneIndex(name);
  if (i < 0) {
    Log::Error("scene '{}' is not in the build", name);
    return nullptr;
  }
  return LoadSceneAsync(i);
}

bool World::LoadSceneNow(int buildIndex) {
  if (!LoadScene(buildIndex)) return false;
  RunLoad();
  return true;
}

void World::RunLoad() {
  // An asynchronous load shows progress over a few frames, then loads like a plain one.
  if (pendingLoad_ < 0 && pendingAsync_) {
    // Progress goes 0.3, 0.6, 0.9, so the load happens on the third pass; 1 is set only after
    // DoLoad returns.
    pendingAsync_->progress = std::min(0.9f, pendingAsync_->progress + 0.3f);
    if (pendingAsync_->progress >= 0.9f) pendingLoad_ = pendingAsync_->buildIndex;
  }
  if (pendingLoad_ < 0) return;
  int index = pendingLoad_;
  // The request is cleared before DoLoad, so a load asked for by a handler during it is kept for
  // the next pass.
  pendingLoad_ = -1;
  auto async = std::move(pendingAsync_);
  pendingAsync_.reset();
  DoLoad(index);
  if (async) {
    async->progress = 1;
    async->isDone = true;
  }
}

void World::DoLoad(int buildIndex) {
  for (auto& o : objects_)
    if (!o->transform_.parent() && !o->survivesLoad_) Destroy(o.get());
  // The old scene's OnDestroy handlers finish before the builder creates anything.
  RunDestroys();
  active_ = {buildIndex, scenes_[static_cast<size_t>(buildIndex)].name, nextSceneHandle_++};
  time_.timeSinceLevelLoad = 0;
  {
    // One batch spans the whole builder, so each Awake can find every object the scene built,
    // whatever the creation order.
    Batch batch(*this);
    scenes_[static_cast<size_t>(buildIndex)].build(*this);
  }
  for (auto* s : std::vector<System*>(systems_)) s->SceneLoaded(*this);
}

// ---------------------------------------------------------------- routines and invokes

RoutineHandle World::StartRoutine(Component* owner, Routine r) {
  // The coroutine handle leaves the Routine here; from now on the world destroys the frame, in
  // Resume, StopRoutine or the destructor.
  auto h = r.Release();
  if (!h) return {};
  auto state = std::make_shared<RoutineState>();
  state->handle = h;
  state->owner = owner;
  state->ownerAlive = owner ? owner->AliveToken() : LiveToken{};
  h.promise().world = this;
  routines_.push_back(state);
  if (owner) {
    auto& owned = owner->gameObject().routines_;
    // Pruning on each start keeps a long-lived object's list from growing with finished routines.
    std::erase_if(owned, [](const std::weak_ptr<RoutineState>& w) {
      auto r = w.lock();
      return !r || r->finished;
    });
    owned.push_back(state);
  }
  // The body runs up to its first wait before the caller gets the handle, so a short routine may
  // already be finished.
  Resume(*state);
  return RoutineHandle(state);
}

void World::Resume(RoutineState& s) {
  if (s.finished || !s.handle) return;
  // A coroutine can't be destroyed while it executes. If the body stops itself, StopRoutine sees
  // this flag and leaves stopRequested, and the frame is freed below once it suspends.
  s.running = true;
  s.handle.promise().wait = {};
  s.handle.resume();
  s.running = false;
  if (s.handle.done() || s.stopRequested) {
    s.handle.destroy();
    s.handle = {};
    s.finished = true;
    listsDirty_ = true;
  }
}

void World::StopRoutine(const RoutineHandle& h) {
  auto& s = h.state();
  if (!s || s->finished) return;
  if (s->running) {
    s->stopRequested = true;
    return;
  }
  if (s->handle) s->handle.destroy();
  s->handle = {};
  s->finished = true;
  listsDirty_ = true;
}

void World::StopRoutinesOf(const Component* owner) {
  for (auto& r : routines_)
    if (!r->finished && r->owner == owner) StopRoutine(RoutineHandle(r));
}

void World::ResumeRoutines(WaitKind phase) {
  // Waits stamped during this pass have a higher serial and are left for a later one. With 41 on
  // entry, a wait stamped 42 is skipped, so a routine can't loop within one phase.
  const std::int64_t serial = waitSerial_;
  const auto& t = time_;
  for (size_t i = 0; i < routines_.size(); ++i) {
    // The copied pointer keeps the state valid if the resumed body starts routines and routines_
    // reallocates.
    auto s = routines_[i];
    if (s->finished || s->running || !s->handle) continue;
    if (s->owner && !s->ownerAlive.Alive()) {
      StopRoutine(RoutineHandle(s));
      continue;
    }
    const WaitState& w = s->handle.promise().wait;
    if (w.serial > serial) continue;
    bool ready = false;
    switch (w.kind) {
      // The frame test makes even a zero-second wait last until a later frame, and 1e-9 absorbs
      // rounding in the summed time. A zero deltaTime holds game-second waits, but not real-second
      // ones.
      case WaitKind::GameSeconds:
        ready = phase == WaitKind::NextFrame && t.frameCount > w.frame && t.deltaTime > 0 && t.time >= w.until - 1e-9;
        break;
      case WaitKind::RealSeconds:
        ready = phase == WaitKind::NextFrame && t.frameCount > w.frame && t.realtimeSinceStartup >= w.until - 1e-9;
        break;
      case WaitKind::NextFrame: ready = phase == WaitKind::NextFrame && t.frameCount > w.frame; break;
      case WaitKind::Until:
        ready = phase == WaitKind::NextFrame && t.frameCount > w.frame && w.predicate && w.predicate();
        break;
      // RunFixedSteps raises the count just before this phase, so a wait recorded at count 5 is
      // ready at 6.
      case WaitKind::FixedStep: ready = phase == WaitKind::FixedStep && t.fixedStepCount > w.frame; break;
      case WaitKind::EndOfFrame: ready = phase == WaitKind::EndOfFrame; break;
      case WaitKind::None: ready = phase == WaitKind::NextFrame; break;
    }
    if (ready) Resume(*s);
  }
}

void World::AddInvoke(Component* owner, double delay, double period, std::function<void()> fn) {
  // The due time is absolute game time, so timeScale stretches the delay. The owner must not be
  // null.
  invokes_.push_back({owner, owner->AliveToken(), time_.time + delay, period, time_.frameCount, std::move(fn)});
}

void World::CancelInvokes(const Component* owner) {
  // Only marks entries, because a callback may cancel while RunInvokes is walking the vector by
  // index.
  for (auto& e : invokes_)
    if (e.owner == owner) e.done = true;
}

bool World::HasInvokes(const Component* owner) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) { return !e.done && e.owner == owner; });
}

void World::RunInvokes() {
  if (time_.deltaTime <= 0) return;
  for (size_t i = 0; i < invokes_.size(); ++i) {
    // An invoke added this frame waits for a later one, even with zero delay.
    if (invokes_[i].done || !invokes_[i].alive.Alive() || invokes_[i].frame >= time_.frameCount) continue;
    if (time_.time < invokes_[i].due - 1e-9) continue;
    auto fn = invokes_[i].fn;  // the call may add invokes
    Component* owner = invokes_[i].owner;
    // Updated before the call, so HasInvokes is right inside it. Repeats advance from the due
    // time, not from now, and so don't drift: due 1.0 with period 0.5 gives 1.5. The minimum
    // increment makes a zero period advance too.
    if (invokes_[i].period < 0) invokes_[i].done = true;
    else invokes_[i].due += std::max(invokes_[i].period, 1e-6);
    Guard(*owner, "Invoke", fn);
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.done || !e.alive.Alive(); });
}

// ---------------------------------------------------------------- loop

void World::AddSystem(System* s) {
  if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void World::RemoveSystem(System* s) { std::erase(systems_, s); }

void World::RunStarts() {
  // Components queued by a Start handler go to the fresh list and start next frame.
  auto starts = std::move(pendingStarts_);
  pendingStarts_.clear();
  for (auto* c : starts) {
    // Cleared even if the component is skipped below, so its next OnEnable can queue it again.
    c->startQueued_ = false;
    if (c->started_ || c->detached_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    Guard(*c, "Start", [&] { c->Start(); });
    if (c->detached_) continue;
    // Components join the lists once, after Start, and stay while disabled; Pass skips them then.
    updaters_.push_back(c);
    fixedUpdaters_.push_back(c);
    lateUpdaters_.push_back(c);
  }
}

template <typename F>
void World::Pass(std::vector<Component*>& list, F&& call, bool Component::*noneFlag) {
  // The length is fixed on entry, so components appended during the pass wait for the next one.
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->isActiveAndEnabled() || c->detached_) continue;
    call(*c);
    if (c->*noneFlag) {
      list[i] = nullptr;  // the component has no such hook: skip it from now on
      listsDirty_ = true;
    }
  }
}

void World::RunFixedSteps() {
  // The remainder carries over: a 0.05 s frame at a 0.02 s step runs two steps and leaves 0.01 s.
  fixedAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7 && time_.fixedDeltaTime > 0) {
    if (steps == kMaxFixedSteps) {
      fixedAccumulator_ = 0;  // drop the backlog rather than spiral
      break;
    }
    ++steps;
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    Pass(fixedUpdaters_, [](Component& c) { Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); }); }, &Component::noFixedUpdate_);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this, time_.fixedDeltaTime);  // no copy per step
    ++time_.fixedStepCount;
    ResumeRoutines(WaitKind::FixedStep);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
}

void World::Tick(double realDelta) {
  MakeCurrent();
  if (realDelta < 0) realDelta = 0;
  ++time_.frameCount;
  // Only game and unscaled time are clamped. A 1 s hitch at timeScale 0.5 adds about 0.167 s to
  // time, 0.333 s to unscaledTime and the full 1 s to realtimeSinceStartup.
  float unscaled = static_cast<float>(std::min<double>(realDelta, time_.maximumDeltaTime));
  time_.unscaledDeltaTime = unscaled;
  time_.deltaTime = unscaled * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.timeSinceLevelLoad += time_.deltaTime;
  time_.unscaledTime += unscaled;
  time_.realtimeSinceStartup += realDelta;

  RunStarts();
  RunFixedSteps();
  Web::Poll();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeUpdate(*this);
  Pass(updaters_, [](Component& c) { Guard(c, "Update", [&] { c.Update(); }); }, &Component::noUpdate_);
  ResumeRoutines(WaitKind::NextFrame);
  RunInvokes();
  Pass(lateUpdaters_, [](Component& c) { Guard(c, "LateUpdate", [&] { c.LateUpdate(); }); }, &Component::noLateUpdate_);
  Input::EndFrame();
  ResumeRoutines(WaitKind::EndOfFrame);
  // Passes and routines are done for this frame, so erasing from their lists can't upset a running
  // loop.
  RunDestroys();
  RunLoad();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameEnd(*this);
  Compact();
  Prefs::Flush();
}

// Handlers run parent first, and every OnDisable on an object comes before its first OnDestroy.
// Nothing is freed here; RunDestroys erases what is marked dead.
void World::DestroyNow(GameObject& o) {
  Ref<GameObject> alive(&o);
  for (auto& c : o.components_) {
    if (c->enableCalled_) DeactivateComponent(*c);
  }
  for (auto& c : o.components_) {
    // A component that never had Awake gets no OnDestroy.
    if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    c->detached_ = true;
    // Only this object's routines can be the component's: a whole scene torn down costs no look at every
    // routine per component.
    for (const auto& w : o.routines_)
      if (auto r = w.lock(); r && !r->finished && r->owner == c.get()) StopRoutine(RoutineHandle(r));
    CancelInvokes(c.get());
  }
  for (auto* s : std::vector<System*>(systems_)) s->ObjectDestroyed(*this, o);
  // A copy, since a child's handlers may change the parent's list.
  auto kids = o.transform_.children();
  for (auto* k : kids) DestroyNow(k->gameObject());
  o.activeInHierarchy_ = false;
  o.RefreshComponents();
  o.MarkDead();
  for (auto& c : o.components_) c->MarkDead();
}

void World::RunDestroys() {
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
  // Both queues are moved out before their handlers run; a Destroy call made by a handler lands in
  // a fresh queue, and those left there wait for the next RunDestroys.
  auto comps = std::move(componentDestroyQueue_);
  componentDestroyQueue_.clear();
  for (auto* c : comps) {
    if (!c->Alive()) continue;
    if (c->enableCalled_) DeactivateComponent(*c);
    if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    StopRoutinesOf(c);
    CancelInvokes(c);
    c->MarkDead();
  }
  auto roots = std::move(destroyQueue_);
  destroyQueue_.clear();
  for (auto* o : roots)
    if (o->Alive()) {
      // A surviving parent must not keep a pointer to the child about to be freed.
      if (Transform* p = o->transform_.parent()) p->DetachChild(&o->transform_);
      o->transform_.parent_ = nullptr;
      DestroyNow(*o);
    }
  // Drop every dead component from the lists before the memory goes.
  auto dead = [](Component* c) { return !c || !c->Alive(); };
  std::erase_if(pendingStarts_, dead);
  std::erase_if(updaters_, dead);
  std::erase_if(fixedUpdaters_, dead);
  std::erase_if(lateUpdaters_, dead);
  for (auto& r : routines_)
    if (r->owner && !r->ownerAlive.Alive()) StopRoutine(RoutineHandle(r));
  std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.alive.Alive(); });
  // Covers components destroyed singly on objects that live on.
  for (auto& o : objects_)
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->Alive(); });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->Alive(); });
}

void World::Compact() {
  // Finished routines and nulled list slots are only marked during the frame and removed here,
  // where no index loop depends on their positions.
  if (!listsDirty_) return;
  listsDirty_ = false;
  std::erase(updaters_, nullptr);
  std::erase(fixedUpdaters_, nullptr);
  std::erase(lateUpdaters_, nullptr);
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->finished; });
}

}  // namespace engine
