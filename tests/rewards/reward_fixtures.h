#pragma once
// Shared pieces of the reward tests: a stand-in for the ad hub that records the rewarded-ad requests,
// and pumping the world while a loopback server answers.
#include <chrono>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/world.h"

namespace game::testing {

// Takes "ShowRewardedAdsV2" requests like the ad hub and only records their placements; the test then
// plays the earned reward by calling the feature.
class AdHubStandIn : public engine::Component {
 public:
  std::vector<std::string> asked;

 protected:
  void Awake() override {
    OnMessage("ShowRewardedAdsV2", [this](const engine::MessageArg& a) {
      if (auto* s = std::get_if<std::string>(&a)) asked.push_back(*s);
    });
  }
};

inline AdHubStandIn* MakeAdHub(engine::World& w) {
  auto* o = w.CreateObject("AdsHub");
  o->tag = "AdsManager";
  return o->AddComponent<AdHubStandIn>();
}

// The index of the one shown child of `group`; -1 for none, -2 for several.
inline int ShownChild(const engine::GameObject& group) {
  int shown = -1;
  const auto& kids = group.transform().children();
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i]->gameObject().activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
  return shown;
}

// A reward table whose only reachable row sits at `position`: the rows before it pay 1 cash on values no
// draw gives.
template <typename Table, typename Row>
Table RowAt(int position, Row row) {
  Table t;
  Row unreachable{};
  unreachable.cash = true;
  unreachable.amount = 1;
  unreachable.possibilityMin = 200;
  unreachable.possibilityMax = 300;
  for (int i = 0; i < position; ++i) t.parts.push_back(unreachable);
  t.parts.push_back(row);
  return t;
}

// Runs frames (with a short real pause between them) until `done` holds; false after the limit.
template <class Pred>
bool FramesUntil(engine::testing::World& w, Pred done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    w.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace game::testing
