#pragma once
// A test world with the scripted ad service installed, the engine log captured, and a small build list:
// scene 0 stands for the menu, 1 for the city, 2 for another race scene. Each scene built here holds
// whatever the test's builder adds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/ads/scripted_ad_service.h"
#include "platform/ads/sdk.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/testing/world.h"
#include "services/AdsHub.h"

namespace adstest {

using ads::AdKind;

// A feature paid by a named message, the way the menu's reward features take their reward.
class MessageTarget : public engine::Component {
 public:
  explicit MessageTarget(std::string message) {
    OnMessage(message, [this](const engine::MessageArg&) { ++calls; });
  }
  int calls = 0;
};

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AudioListener::SetVolume(1);
    ads = std::make_shared<ads::ScriptedAdService>();
    ads::Sdk::Install(w.world(), ads);
    for (int i = 0; i < 3; ++i)
      w->AddScene(i, "Scene" + std::to_string(i), [this, i](engine::World& world) {
        if (builders[i]) builders[i](world);
      });
  }
  void TearDown() override { ads::Sdk::Uninstall(); }

  // Loads scene `index` now and runs its first frame.
  void Load(int index) {
    ASSERT_TRUE(w->LoadSceneNow(index));
    w.Frames(1);
  }
  // Scene 0 with an active hub (as after a consent answer); the hub's object is returned.
  engine::GameObject* MenuWithHub(std::function<void(engine::World&, game::AdsHub&)> more = {}) {
    builders[0] = [more](engine::World& world) {
      auto* o = world.CreateObject("AdsManager");
      o->tag = "AdsManager";
      auto* hub = o->AddComponent<game::AdsHub>();
      if (more) more(world, *hub);
    };
    Load(0);
    return game::AdsHub::Instance() ? &game::AdsHub::Instance()->gameObject() : nullptr;
  }
  // Runs until the hub's first loads (3 s after its set-up) have gone out.
  void PastFirstLoads() { w.Advance(game::AdsHub::kFirstLoadDelay + 0.1); }
  // Makes a rewarded ad ready, shows it through the hub under `placement` and watches it to the end.
  void WatchRewarded(const std::string& placement) {
    ads->CompleteLoad(AdKind::Rewarded);
    w.Frames(1);
    game::AdsHub::Instance()->ShowRewardedAdsV2(placement);
    w.Frames(1);
    ads->Watch();
    w.Frames(1);
  }
  bool Logged(const std::string& text) const { return log.Contains(text); }

  engine::testing::World w;
  engine::LogCapture log;
  std::shared_ptr<ads::ScriptedAdService> ads;
  std::function<void(engine::World&)> builders[3];
};

}  // namespace adstest
