#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/world.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records every hook it gets as "name:Hook".
class Recorder : public Component {
 public:
  std::string id;
  bool disableInAwake = false;
  bool destroyInAwake = false;
  bool activateOtherInStart = false;
  Ref<GameObject> other;

 protected:
  void Awake() override {
    g_calls.push_back(id + ":Awake");
    if (disableInAwake) SetEnabled(false);
    if (destroyInAwake) world().Destroy(&gameObject());
  }
  void OnEnable() override { g_calls.push_back(id + ":OnEnable"); }
  void Start() override { g_calls.push_back(id + ":Start"); }
  void Update() override { g_calls.push_back(id + ":Update"); }
  void OnDisable() override { g_calls.push_back(id + ":OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ":OnDestroy"); }
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    Prefs::UseMemory();
  }
  void Frame() { w.Tick(1.0 / 60); }
  Recorder* Make(const std::string& id, Transform* parent = nullptr) {
    auto* o = w.CreateObject(id, parent);
    auto* r = o->AddComponent<Recorder>();
    r->id = id;
    return r;
  }
  int Count(const std::string& call) const { return static_cast<int>(std::count(g_calls.begin(), g_calls.end(), call)); }
  size_t IndexOf(const std::string& call) const {
    return static_cast<size_t>(std::find(g_calls.begin(), g_calls.end(), call) - g_calls.begin());
  }
  World w;
};

TEST_F(WorldTest, SceneLoadRunsEveryAwakeAndOnEnableBeforeAnyStart) {
  w.AddScene(0, "menu", [](World& world) {
    for (const char* id : {"a", "b"}) {
      auto* r = world.CreateObject(id)->AddComponent<Recorder>();
      r->id = id;  // set by the builder before Awake runs
    }
  });
  ASSERT_TRUE(w.LoadSceneNow(0));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start",
                                               "a:Update", "b:Update"}));
}

TEST_F(WorldTest, AwakeThatDisablesOrDestroysStopsFurtherCallbacks) {
  auto* quiet = w.CreateObject("q");
  auto* r1 = quiet->AddComponent<Recorder>();
  r1->id = "q";
  r1->disableInAwake = true;
  // Fields are set after AddComponent, so build inside a batch like a scene does.
  {
    World::Batch b(w);
    auto* r = w.CreateObject("d")->AddComponent<Recorder>();
    r->id = "d";
    r->destroyInAwake = true;
  }
  {
    World::Batch b(w);
    auto* r = w.CreateObject("q2")->AddComponent<Recorder>();
    r->id = "q2";
    r->disableInAwake = true;
  }
  Frame();
  Frame();
  EXPECT_EQ(Count("q2:Awake"), 1);
  EXPECT_EQ(Count("q2:OnEnable") + Count("q2:Start") + Count("q2:Update"), 0);
  EXPECT_EQ(Count("d:OnEnable") + Count("d:Start") + Count("d:Update"), 0);
  EXPECT_EQ(w.Find("d"), nullptr);
}

TEST_F(WorldTest, AwakeWaitsForFirstActivationAndStartForTheNextFrame) {
  auto* parent = w.CreateObject("p");
  parent->SetActive(false);
  Make("c", &parent->transform());
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  Frame();
  EXPECT_EQ(Count("c:Start"), 1);
  parent->SetActive(false);
  parent->SetActive(true);
  Frame();
  EXPECT_EQ(Count("c:Awake"), 1);
  EXPECT_EQ(Count("c:Start"), 1);
  EXPECT_EQ(Count("c:OnDisable"), 1);
  EXPECT_EQ(Count("c:OnEnable"), 2);
}

TEST_F(WorldTest, ComponentEnabledFlagIsSeparateFromObjectActive) {
  auto* r = Make("x");
  Frame();
  r->SetEnabled(false);
  Frame();
  EXPECT_EQ(Count("x:Update"), 1);
  EXPECT_EQ(Count("x:OnDisable"), 1);
  EXPECT_TRUE(r->gameObject().activeInHierarchy());
  r->gameObject().SetActive(false);
  EXPECT_EQ(Count("x:OnDisable"), 1);  // already disabled: nothing owed
  r->gameObject().SetActive(true);
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(Count("x:Update"), 2);
}

// The frame passes read the component's own copy of isActiveAndEnabled: it must follow every change of the
// component's switch, its object's and parents' active flags, re-parenting and a pending destroy.
TEST_F(WorldTest, ActiveAndEnabledFollowsSwitchesParentsReparentingAndDestroy) {
  auto* parent = w.CreateObject("parent");
  auto* other = w.CreateObject("other");
  Recorder* r = Make("x", &parent->transform());
  Recorder* kid = Make("kid", &r->transform());
  Frame();
  auto expected = [](const Component* c) {
    return c->enabled() && c->gameObject().activeInHierarchy() && !c->gameObject().destroyPending();
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    bool x, kid;
  };
  const Step steps[] = {
      {"start", [] {}, true, true},
      {"disable x", [&] { r->SetEnabled(false); }, false, true},
      {"enable x", [&] { r->SetEnabled(true); }, true, true},
      {"parent inactive", [&] { parent->SetActive(false); }, false, false},
      {"moved to an active parent", [&] { r->transform().SetParent(&other->transform()); }, true, true},
      {"that one inactive", [&] { other->SetActive(false); }, false, false},
      {"back active", [&] { other->SetActive(true); }, true, true},
      {"kid's own object off", [&] { kid->gameObject().SetActive(false); }, true, false},
      {"kid's object on", [&] { kid->gameObject().SetActive(true); }, true, true},
      {"added to an inactive object, then shown", [&] {
         parent->SetActive(true);
         auto* late = w.CreateObject("late", &parent->transform());
         late->SetActive(false);
         auto* c = late->AddComponent<Recorder>();
         EXPECT_FALSE(c->isActiveAndEnabled());
         late->SetActive(true);
         EXPECT_TRUE(c->isActiveAndEnabled());
       }, true, true},
      {"destroyed", [&] { w.Destroy(&r->gameObject()); }, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    EXPECT_EQ(r->isActiveAndEnabled(), s.x);
    EXPECT_EQ(kid->isActiveAndEnabled(), s.kid);
    EXPECT_EQ(r->isActiveAndEnabled(), expected(r));
    EXPECT_EQ(kid->isActiveAndEnabled(), expected(kid));
  }
  // Built in a batch: not active until the batch closes.
  Component* batched = nullptr;
  {
    World::Batch batch(w);
    batched = w.CreateObject("batched")->AddComponent<Recorder>();
    EXPECT_FALSE(batched->isActiveAndEnabled());
  }
  EXPECT_TRUE(batched->isActiveAndEnabled());
}

TEST_F(WorldTest, DestroyIsDeferredAndStaleRefsReadNone) {
  auto* r = Make("victim");
  Make("child", &r->transform());
  Frame();
  Ref<Recorder> ref(r);
  Ref<GameObject> objRef(&r->gameObject());
  w.Destroy(&r->gameObject());
  EXPECT_TRUE(ref);  // still there until the end of the frame
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(Count("victim:Update"), 1);  // no Update in the frame it was destroyed in
  EXPECT_EQ(Count("victim:OnDestroy"), 1);
  EXPECT_EQ(Count("child:OnDestroy"), 1);
  EXPECT_EQ(w.Find("child"), nullptr);
  Frame();
  EXPECT_EQ(Count("victim:Update"), 1);
}

TEST_F(WorldTest, AStaleRefStaysNoneWhenLaterObjectsTakeTheDestroyedOnesPlace) {
  std::vector<Ref<GameObject>> stale;
  for (int i = 0; i < 8; ++i) {
    auto* o = w.CreateObject("gone");
    o->AddComponent<Recorder>();
    stale.emplace_back(o);
    w.Destroy(o);
  }
  Frame();
  std::vector<Ref<GameObject>> fresh;
  for (int i = 0; i < 64; ++i) fresh.emplace_back(w.CreateObject("new"));
  for (const auto& r : stale) EXPECT_FALSE(r);
  for (const auto& r : fresh) EXPECT_TRUE(r);
  Ref<GameObject> copy = fresh[3];
  w.Destroy(fresh[3].get());
  Frame();
  EXPECT_FALSE(copy);
  EXPECT_TRUE(fresh[4]);
}

class Waiter : public Component {
 public:
  int stage = 0;
  Routine GameWait(double s) {
    stage = 1;
    co_await WaitSeconds(s);
    stage = 2;
  }
  Routine RealWait(double s) {
    stage = 1;
    co_await WaitRealSeconds(s);
    stage = 2;
  }
  Routine Frames() {
    for (;;) {
      ++stage;
      co_await NextFrame{};
    }
  }
};

TEST_F(WorldTest, GameSecondWaitsStopAtTimeScaleZeroRealWaitsDoNot) {
  auto* o = w.CreateObject("o");
  auto* game = o->AddComponent<Waiter>();
  auto* real = o->AddComponent<Waiter>();
  game->StartCoroutine(game->GameWait(1.0));
  real->StartCoroutine(real->RealWait(1.0));
  EXPECT_EQ(game->stage, 1);  // ran synchronously up to the wait
  w.SetTimeScale(0);
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(game->stage, 1);
  EXPECT_EQ(real->stage, 2);
  w.SetTimeScale(1);
  for (int i = 0; i < 59; ++i) Frame();
  EXPECT_EQ(game->stage, 1);
  Frame();
  Frame();  // rounding of 1/60 steps: the 60th or 61st frame
  EXPECT_EQ(game->stage, 2);
}

TEST_F(WorldTest, ZeroSecondWaitNeverResumesWhilePaused) {
  auto* w0 = w.CreateObject("o")->AddComponent<Waiter>();
  w0->StartCoroutine(w0->GameWait(0));
  w.SetTimeScale(0);
  Frame();
  EXPECT_EQ(w0->stage, 1);
  w.SetTimeScale(1);
  Frame();
  EXPECT_EQ(w0->stage, 2);
}

TEST_F(WorldTest, RoutinesStopOnDeactivationButNotOnDisable) {
  auto* a = w.CreateObject("a")->AddComponent<Waiter>();
  auto h = a->StartCoroutine(a->Frames());
  Frame();
  EXPECT_EQ(a->stage, 2);
  a->SetEnabled(false);
  Frame();
  EXPECT_EQ(a->stage, 3);
  EXPECT_TRUE(h.IsRunning());
  a->gameObject().SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  a->gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(a->stage, 3);
  a->gameObject().SetActive(false);
  LogCapture log;
  EXPECT_FALSE(a->StartCoroutine(a->Frames()).IsRunning());  // refused on an inactive object
  EXPECT_TRUE(log.Contains("inactive", LogLevel::Warning));

  // A parent switched off stops its children's routines, those of every component there, and no others.
  GameObject* parent = w.CreateObject("parent");
  GameObject* kid = w.CreateObject("kid");
  kid->transform().SetParent(&parent->transform());
  auto* k1 = kid->AddComponent<Waiter>();
  auto* k2 = kid->AddComponent<Waiter>();
  auto* other = w.CreateObject("other")->AddComponent<Waiter>();
  auto hk1 = k1->StartCoroutine(k1->Frames());
  auto hk1b = k1->StartCoroutine(k1->Frames());
  auto hk2 = k2->StartCoroutine(k2->Frames());
  auto ho = other->StartCoroutine(other->Frames());
  parent->SetActive(false);
  EXPECT_FALSE(hk1.IsRunning());
  EXPECT_FALSE(hk1b.IsRunning());
  EXPECT_FALSE(hk2.IsRunning());
  EXPECT_TRUE(ho.IsRunning());
}

TEST_F(WorldTest, InvokesRunOnGameTimeAndCancel) {
  auto* c = w.CreateObject("o")->AddComponent<Waiter>();
  int once = 0, rep = 0;
  c->Invoke(0.5, [&] { ++once; });
  c->InvokeRepeating(0.1, 0.1, [&] { ++rep; });
  for (int i = 0; i < 31; ++i) Frame();
  EXPECT_EQ(once, 1);
  EXPECT_GE(rep, 4);
  c->CancelInvoke();
  int before = rep;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(rep, before);
  EXPECT_FALSE(c->IsInvoking());
}

TEST_F(WorldTest, FixedStepsFollowScaledTime) {
  struct Counter : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  auto* c = w.CreateObject("o")->AddComponent<Counter>();
  for (int i = 0; i < 61; ++i) Frame();  // first frame runs Start only before its steps
  EXPECT_NEAR(c->n, 50, 1);
  w.SetTimeScale(0);
  int before = c->n;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(c->n, before);
}

TEST(WorldEndTest, EndingWorldDisablesAndDestroysEverything) {
  static Event<> announced;
  struct Listener : Component {
    EventToken token = 0;
    void OnEnable() override { token = announced.Add([] {}); }
    void OnDisable() override { announced.Remove(token); }
  };
  Prefs::UseMemory();
  g_calls.clear();
  {
    World w;
    w.CreateObject("l")->AddComponent<Listener>();
    auto* r = w.CreateObject("r")->AddComponent<Recorder>();
    r->id = "r";
    w.Tick(1.0 / 60);
    EXPECT_EQ(announced.Count(), 1u);
  }
  EXPECT_TRUE(announced.Empty());  // no handler outlives its world
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "r:OnDestroy"), g_calls.end());
}

TEST(EventTest, HandlerMayUnsubscribeDuringRaiseAndEmptyRaiseDoesNothing) {
  Event<int> e;
  e.Raise(1);  // no subscribers
  std::vector<std::string> seen;
  EventToken second = 0;
  EventToken first = e.Add([&](int v) {
    seen.push_back("first" + std::to_string(v));
    e.Remove(first);
    e.Remove(second);
  });
  second = e.Add([&](int v) { seen.push_back("second" + std::to_string(v)); });
  e.Raise(1);
  e.Raise(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"first1", "second1"}));
  EXPECT_TRUE(e.Empty());
}

TEST_F(WorldTest, MessagesReachHandlersAndActiveDescendants) {
  auto* root = w.CreateObject("root");
  auto* kid = w.CreateObject("kid", &root->transform());
  auto* off = w.CreateObject("off", &root->transform());
  off->SetActive(false);
  std::vector<std::string> got;
  for (auto* o : {root, kid, off}) {
    auto* c = o->AddComponent<Waiter>();
    c->OnMessage("GetNumber", [&got, o](const MessageArg& a) { got.push_back(o->name + std::to_string(std::get<int>(a))); });
  }
  SendMessage(*kid, "Missing");  // no receiver: fine
  BroadcastMessage(*root, "GetNumber", 7);
  EXPECT_EQ(got, (std::vector<std::string>{"root7", "kid7"}));
}

TEST_F(WorldTest, SceneLoadKeepsSurvivorsAndRefusesUnknownNames) {
  w.AddScene(0, "menu", [](World& world) { world.CreateObject("menuThing"); });
  w.AddScene(1, "city", [](World& world) { world.CreateObject("cityThing"); });
  ASSERT_TRUE(w.LoadSceneNow(0));
  auto* keep = w.CreateObject("hub");
  w.DontDestroyOnLoad(keep);
  Ref<GameObject> menuThing(w.Find("menuThing"));
  {
    LogCapture log;
    EXPECT_FALSE(w.LoadScene("nowhere"));
    EXPECT_TRUE(log.Contains("nowhere", LogLevel::Error));
  }
  EXPECT_TRUE(w.LoadScene("city"));
  EXPECT_EQ(w.activeScene().buildIndex, 0);  // not before the end of the frame
  Frame();
  EXPECT_EQ(w.activeScene().name, "city");
  EXPECT_FALSE(menuThing);
  EXPECT_NE(w.Find("hub"), nullptr);
  EXPECT_NE(w.Find("cityThing"), nullptr);
}

TEST_F(WorldTest, AsyncLoadReportsProgressThenDone) {
  w.AddScene(0, "menu", [](World&) {});
  w.AddScene(1, "city", [](World& world) { world.CreateObject("cityThing"); });
  w.LoadSceneNow(0);
  auto op = w.LoadSceneAsync("city");
  ASSERT_TRUE(op);
  float last = -1;
  int frames = 0;
  while (!op->isDone && frames < 20) {
    EXPECT_GE(op->progress, last);
    last = op->progress;
    Frame();
    ++frames;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.f);
  EXPECT_GT(frames, 1);
  EXPECT_NE(w.Find("cityThing"), nullptr);
  EXPECT_EQ(w.LoadSceneAsync("nope"), nullptr);
}

TEST_F(WorldTest, FindRulesByNamePathTagAndType) {
  auto* canvas = w.CreateObject("Canvas");
  auto* panel = w.CreateObject("Panel", &canvas->transform());
  auto* label = w.CreateObject("Label", &panel->transform());
  label->tag = "Player";
  label->AddComponent<Waiter>();
  EXPECT_EQ(w.Find("Label"), label);
  EXPECT_EQ(w.Find("Canvas/Panel/Label"), label);
  EXPECT_EQ(w.FindWithTag("Player"), label);
  EXPECT_EQ(w.FindObjectOfType<Waiter>(), label->GetComponent<Waiter>());
  EXPECT_EQ(canvas->GetComponentInChildren<Waiter>(), label->GetComponent<Waiter>());
  EXPECT_EQ(label->GetComponentInParent<Waiter>(), label->GetComponent<Waiter>());
  panel->SetActive(false);
  EXPECT_EQ(w.Find("Label"), nullptr);
  EXPECT_EQ(w.FindWithTag("Player"), nullptr);
  EXPECT_EQ(w.FindObjectOfType<Waiter>(), nullptr);
  EXPECT_NE(w.FindObjectOfType<Waiter>(true), nullptr);
  EXPECT_EQ(canvas->GetComponentInChildren<Waiter>(), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<Waiter>(true), nullptr);
  EXPECT_EQ(w.FindIncludingInactive("Label"), label);
}

TEST(TransformTest, WorldAndLocalPosesCompose) {
  World w;
  auto* p = w.CreateObject("p");
  auto* c = w.CreateObject("c", &p->transform());
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetEulerAngles({0, 90, 0});
  c->transform().SetLocalPosition({0, 0, 1});
  Vec3 wp = c->transform().position();
  EXPECT_NEAR(wp.x, 11, 1e-4);
  EXPECT_NEAR(wp.z, 0, 1e-4);
  Vec3 f = p->transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-4);  // yaw 90 faces +x
  Vec3 e = Quat::Euler(30, 45, 60).EulerAngles();
  EXPECT_NEAR(e.x, 30, 1e-2);
  EXPECT_NEAR(e.y, 45, 1e-2);
  EXPECT_NEAR(e.z, 60, 1e-2);
  c->transform().SetParent(nullptr);  // keeps its world pose
  EXPECT_NEAR(c->transform().position().x, 11, 1e-4);
  EXPECT_EQ(p->transform().childCount(), 0);
}

}  // namespace
