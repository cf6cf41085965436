#pragma once
// The runtime: owns the objects of the loaded scene and of the survivors, runs the frame loop in the
// order written down in frame_order.md, keeps time, routines, invokes and the scene build list.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace engine {

class Camera;

struct Time {
  float deltaTime = 0;            // scaled; the fixed delta while inside a fixed step
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;   // = 0.02 s of game time
  float timeScale = 1;            // 0 stops game time, fixed steps and game-second waits
  float maximumDeltaTime = 1.f / 3.f;  // longer frames are clamped (at most this many fixed steps catch up)
  double time = 0;                // game time since start
  double timeSinceLevelLoad = 0;  // game time since the scene loaded
  double fixedTime = 0;
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  std::int64_t frameCount = 0;
  std::int64_t fixedStepCount = 0;
  int targetFrameRate = -1;       // stored; the window paces frames by it
  bool inFixedStep = false;
};

// A platform service hooked into the loop (physics, audio, input, ...).
class System {
 public:
  virtual ~System() = default;
  virtual void FixedStep(World&, float /*dt*/) {}  // after every FixedUpdate pass
  virtual void BeforeUpdate(World&) {}             // once a frame, after the fixed steps
  virtual void FrameEnd(World&) {}                 // after destroys and loads
  virtual void ObjectDestroyed(World&, GameObject&) {}
  virtual void SceneLoaded(World&) {}
  virtual void WorldEnded(World&) {}  // the world is going away: forget it (its objects are gone already)
};

// Progress of an asynchronous scene load; the load itself happens at the end of a frame.
struct AsyncLoad {
  float progress = 0;  // 0..1
  bool isDone = false;
  int buildIndex = -1;
};

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
  int handle = 0;  // changes at every load, so a reload is a new scene
};

using SceneBuilder = std::function<void(World&)>;
using PrefabBuilder = std::function<GameObject*(World&)>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world running now; static facades (wallet, pop-ups) reach the active scene through it.
  static World* Current();
  void MakeCurrent();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void SetTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
  void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }

  // --- objects
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Builds a prefab registered with Resources (or the given builder) at a pose; Awake runs after the builder returns.
  GameObject* Instantiate(const std::string& prefab, Vec3 position = {}, Quat rotation = {}, Transform* parent = nullptr);
  GameObject* Instantiate(const PrefabBuilder& builder, Vec3 position = {}, Quat rotation = {}, Transform* parent = nullptr);
  // Deferred to the end of the frame.
  void Destroy(GameObject* obj);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* obj);

  // Objects built while a batch is open get their Awake/OnEnable when the outermost batch closes.
  class Batch {
   public:
    explicit Batch(World& w) : w_(w) { ++w_.batchDepth_; }
    ~Batch() { w_.CloseBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
   private:
    World& w_;
  };

  // --- finding
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      if (auto* t = o->GetComponent<T>(); t && (includeInactive || t->enabled())) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      for (auto* t : o->GetComponents<T>())
        if (includeInactive || t->enabled()) out.push_back(t);
    }
    return out;
  }
  // Active object by exact name, or by slash path from a root ("Canvas/Panel/Text").
  GameObject* Find(const std::string& nameOrPath) const;
  // First object by name including inactive ones (tools and tests).
  GameObject* FindIncludingInactive(const std::string& nameOrPath) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  std::vector<GameObject*> Roots() const;
  std::size_t ObjectCount() const { return objects_.size(); }

  // --- scenes
  void AddScene(int buildIndex, std::string name, SceneBuilder builder);
  int SceneCountInBuild() const { return static_cast<int>(scenes_.size()); }
  // Index of a scene by name, or -1.
  int SceneIndex(const std::string& name) const;
  const std::string& SceneName(int buildIndex) const;
  // The builder of a scene of the list (empty when there is none): to wrap it in a test.
  SceneBuilder SceneBuilderOf(int buildIndex) const;
  // Loads at the end of this frame; an unknown scene is refused with a logged error.
  bool LoadScene(int buildIndex);
  bool LoadScene(const std::string& name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
  // Loads now (outside any frame): for start-up and tests.
  bool LoadSceneNow(int buildIndex);
  const SceneInfo& activeScene() const { return active_; }

  // --- loop
  void Tick(double realDelta);
  void AddSystem(System* s);
  void RemoveSystem(System* s);
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- used by components
  RoutineHandle StartRoutine(Component* owner, Routine r);
  void StopRoutine(const RoutineHandle& h);
  void StopRoutinesOf(const Component* owner);
  void AddInvoke(Component* owner, double delay, double period, std::function<void()> fn);
  void CancelInvokes(const Component* owner);
  bool HasInvokes(const Component* owner) const;
  std::int64_t waitSerial() const { return waitSerial_; }
  // Cameras that are enabled on active objects, kept by the cameras themselves (no scene search).
  std::vector<Camera*>& cameras() { return cameras_; }
  std::int64_t NextWaitSerial() { return ++waitSerial_; }

 private:
  friend class GameObject;
  friend class Component;
  struct InvokeEntry {
    Component* owner;
    LiveToken alive;
    double due;
    double period;  // < 0: once
    std::int64_t frame;
    std::function<void()> fn;
    bool done = false;
  };

  void CloseBatch();
  void Activate(GameObject& o, bool becameActive);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void QueueStart(Component& c);
  void RunStarts();
  void RunFixedSteps();
  template <typename F>
  void Pass(std::vector<Component*>& list, F&& call, bool Component::*noneFlag);
  void ResumeRoutines(WaitKind phase);
  void Resume(RoutineState& s);
  void RunInvokes();
  void RunDestroys();
  void DestroyNow(GameObject& o);
  void RunLoad();
  void DoLoad(int buildIndex);
  void Compact();
  GameObject* FindIn(const std::string& nameOrPath, bool includeInactive) const;

  Time time_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> batchObjects_;
  int batchDepth_ = 0;
  std::vector<Component*> pendingStarts_, updaters_, fixedUpdaters_, lateUpdaters_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<InvokeEntry> invokes_;
  std::vector<System*> systems_;
  struct Entry { std::string name; SceneBuilder build; };
  std::vector<Entry> scenes_;
  SceneInfo active_;
  int pendingLoad_ = -1;
  std::shared_ptr<AsyncLoad> pendingAsync_;
  std::vector<Camera*> cameras_;
  double fixedAccumulator_ = 0;
  std::int64_t waitSerial_ = 0;
  int nextSceneHandle_ = 1;
  bool quitRequested_ = false;
  bool listsDirty_ = false;
};

}  // namespace engine
