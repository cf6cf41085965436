/*
 * Serves ads drawn by the game itself through the hooks of AdService, with settings from the "ads"
 * object of a JSON file. Advance drives two kinds of clock in real seconds: a delay per ad kind,
 * which ends in FinishLoad or FailLoad, and the countdown of the open ad, which ends in
 * CountdownEnded. OnAdOpened starts that countdown and shows the panel; the close button leads
 * through ClickClose and CloseAd to OnAdClosed, which hides it.
 */
#include "platform/ads/house_ad_service.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/json_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace ads {
namespace {
constexpr size_t kMaxLoadErrorBytes = 256;
}  // namespace

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, HouseAdSettings& s) {
  r.Field(j, "loadDelay", s.loadDelay);
  r.Field(j, "fill", s.fill);
  r.Field(j, "loadError", s.loadError);
  r.Field(j, "interstitialSeconds", s.interstitialSeconds);
  r.Field(j, "rewardedSeconds", s.rewardedSeconds);
  // The draws' seed is unsigned: -1 is refused, not wrapped to 4294967295.
  long long seed = s.seed;
  r.Field(j, "seed", seed, 0, static_cast<double>(std::numeric_limits<std::uint32_t>::max()));
  s.seed = static_cast<std::uint32_t>(seed);
  r.Field(j, "initFails", s.initFails);
  if (!r.ok()) return;
  auto check = [&](const char* field, float v, float lo, float hi) {
    // Written as a negated "inside" test so that NaN is refused too; r.ok() keeps the first
    // failure as the one reported.
    if (r.ok() && !(v >= lo && v <= hi)) r.FailField(field, fmt::format("must be between {} and {}", lo, hi));
  };
  // Shown in the log with every failed load: a line of text, not a file.
  if (s.loadError.size() > kMaxLoadErrorBytes)
    return r.FailField("ads.loadError", fmt::format("must be at most {} bytes, is {}", kMaxLoadErrorBytes, s.loadError.size()));
  check("ads.loadDelay", s.loadDelay, 0, 3600);
  check("ads.fill", s.fill, 0, 1);
  check("ads.interstitialSeconds", s.interstitialSeconds, 0, 600);
  check("ads.rewardedSeconds", s.rewardedSeconds, 0, 600);
}

// False only for an "ads" object that was refused. No file, or one without that object, returns
// true and leaves `out` untouched.
bool LoadHouseAdSettings(const std::filesystem::path& settingsFile, HouseAdSettings& out) {
  std::string text;
  if (!engine::Resources::ReadFile(settingsFile, text)) return true;
  auto j = engine::ParseJson(text);
  if (!j.is_object() || !j.contains("ads")) return true;  // the runner reports a broken file itself
  engine::JsonReader r(settingsFile.string());
  // Read into a fresh copy, so a refused setting cannot leave `out` half filled.
  HouseAdSettings s;
  r.Field(j, "ads", s);
  if (!r.ok()) {
    engine::Log::Error("{}; house ads keep their defaults", r.error());
    return false;
  }
  out = s;
  return true;
}

namespace {

engine::GameObject* Node(engine::World& w, engine::GameObject* parent, const std::string& name, ui::Rect box) {
  auto* o = w.CreateObject(name, parent ? &parent->transform() : nullptr);
  auto* r = o->AddComponent<ui::RectTransform>();
  // Anchors and pivot at the lower left make box.x and box.y the offset from the parent's lower
  // left corner: "Sky" at y 300 inside "HouseAdArt" at y 200 begins at 500 on the canvas.
  r->anchorMin = r->anchorMax = r->pivot = {0, 0};
  r->anchoredPosition = {box.x, box.y};
  r->size = {box.width, box.height};
  return o;
}

ui::Image* Fill(engine::World& w, engine::GameObject* parent, const std::string& name, ui::Rect box, engine::Color c) {
  auto* img = Node(w, parent, name, box)->AddComponent<ui::Image>();
  img->color = c;
  return img;
}

ui::Text* Write(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& text, ui::Rect box,
                int size, engine::Color c = engine::Color::White, bool bold = false) {
  auto* t = Node(w, parent, name, box)->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = c;
  t->bold = bold;
  return t;
}

}  // namespace

// fillDraws_ is seeded from the member, as `s` has been moved from by then; this needs settings
// declared ahead of fillDraws_ in the class.
HouseAdService::HouseAdService(HouseAdSettings s) : settings(std::move(s)), fillDraws_(settings.seed) {}

void HouseAdService::OnInitializeRequested() {
  FinishInitialize(!settings.initFails, "house ads are switched off in the settings");
}

// A value of 0 or more marks a pending load, so even with a delay of 0 the answer comes with the
// next Advance, not inside Load.
void HouseAdService::OnLoadRequested(AdKind kind) { loadLeft_[kind == AdKind::Interstitial ? 0 : 1] = settings.loadDelay; }

void HouseAdService::Advance(engine::World&, float realSeconds) {
  for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    float& left = loadLeft_[kind == AdKind::Interstitial ? 0 : 1];
    if (left < 0) continue;
    left -= realSeconds;
    // With a delay of 1 and frames of 0.4 s, 0.6 and then 0.2 are left, and the load ends in the
    // third frame.
    if (left > 0) continue;
    left = -1;
    // One draw per ended load, in [0, 1): fill 0 fails every load and fill 1 none.
    const float draw = std::uniform_real_distribution<float>(0, 1)(fillDraws_);
    if (draw < settings.fill) FinishLoad(kind);
    else FailLoad(kind, settings.loadError);
  }
  // Leaves once the countdown is over, so CountdownEnded runs once per ad. Between Show and
  // OnAdOpened the ad already counts as open, but the countdown is still 0.
  if (!IsOpen() || countdown_ <= 0) return;
  countdown_ = std::max(0.f, countdown_ - realSeconds);
  if (countdown_ == 0) CountdownEnded();
  WriteCountdown();
}

void HouseAdService::CountdownEnded() {
  // Cleared before paying, so an ad pays once. The reward is queued while the ad is still open, as
  // EarnReward ignores a closed one.
  if (rewardDue_) {
    rewardDue_ = false;
    EarnReward();
  }
  if (auto* c = close_.get()) c->SetActive(true);
}

void HouseAdService::WriteCountdown() {
  auto* t = countdownText_.get();
  if (!t) return;
  // Rounded up: 4.2 s reads 5 and 0.1 s still reads 1, so 0 is reached only when the countdown has
  // ended.
  const int secs = static_cast<int>(std::ceil(countdown_));
  if (openKind() == AdKind::Rewarded) t->text = secs > 0 ? "Reward in " + std::to_string(secs) : "Reward earned";
  else t->text = secs > 0 ? "Ad ends in " + std::to_string(secs) : "";
}

void HouseAdService::OnAdOpened(AdKind kind, const std::string& placement) {
  countdown_ = kind == AdKind::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
  rewardDue_ = kind == AdKind::Rewarded;
  // The panel comes before CountdownEnded, which shows the close button that BuildPanel hides.
  // With 0 seconds set, the ad can be closed, and a rewarded one pays, straight away.
  if (engine::World* w = world()) BuildPanel(*w, kind);
  if (countdown_ <= 0) CountdownEnded();
  WriteCountdown();
  // This runs inside a queued event, so the revenue is raised a frame later, after onOpened.
  PayRevenue(kind, AdValue{"house", placement, 0});
}

void HouseAdService::BuildPanel(engine::World& w, AdKind kind) {
  // Built once and kept, hidden, between ads.
  if (engine::GameObject* p = panel_.get(); p && !p->destroyPending()) {
    if (auto* k = kindText_.get()) k->text = kind == AdKind::Rewarded ? "REWARDED AD" : "AD";
    if (auto* c = close_.get()) c->SetActive(false);
    p->SetActive(true);
    return;
  }
  engine::World::Batch batch(w);
  auto* root = w.CreateObject(kCanvasName);
  root->AddComponent<ui::Canvas>()->sortingOrder = 1000;  // above every game canvas, and it takes every click
  root->AddComponent<ui::RectTransform>()->StretchToParent();
  // The panel has to outlive its scene: an ad can stay open over a scene change, and panel_ serves
  // the next ad too.
  w.DontDestroyOnLoad(root);
  Fill(w, root, "HouseAdBackground", ui::kCanvasRect, {0.02f, 0.02f, 0.05f, 0.97f});
  // The game's own artwork: a night road in stripes of the city's colours, the title over it.
  auto* art = Node(w, root, "HouseAdArt", {160, 200, 1600, 700});
  Fill(w, art, "Sky", {0, 300, 1600, 400}, {0.08f, 0.1f, 0.25f, 1});
  Fill(w, art, "Skyline", {0, 300, 1600, 120}, {0.15f, 0.12f, 0.2f, 1});
  Fill(w, art, "Road", {0, 0, 1600, 300}, {0.14f, 0.14f, 0.16f, 1});
  for (int i = 0; i < 6; ++i)
    Fill(w, art, "LaneDash", {60.f + 270.f * static_cast<float>(i), 140, 150, 14}, {0.95f, 0.75f, 0.15f, 1});
  Fill(w, art, "Glow", {0, 290, 1600, 12}, {1.0f, 0.55f, 0.08f, 1});
  Write(w, art, "HouseAdTitle", "STREET TUNER", {0, 480, 1600, 160}, 72, {1.0f, 0.55f, 0.08f, 1}, true);
  Write(w, art, "HouseAdLine", "Tune it. Race it. Own the night.", {0, 400, 1600, 80}, 40);
  kindText_ = Write(w, root, "HouseAdKind", kind == AdKind::Rewarded ? "REWARDED AD" : "AD", {40, 1000, 400, 60}, 24,
                    {0.68f, 0.72f, 0.8f, 1});
  countdownText_ = Write(w, root, kCountdownText, "", {560, 90, 800, 80}, 40);
  auto* close = Node(w, root, kCloseButton, {1720, 960, 160, 90});
  close->AddComponent<ui::Image>()->color = {0.8f, 0.15f, 0.15f, 1};
  close->AddComponent<ui::Button>()->onClick.AddListener([this] { ClickClose(); });
  Write(w, close, std::string(kCloseButton) + "Text", "CLOSE", {0, 0, 160, 90}, 32);
  // Shown when the countdown ends, the moment a press closes the ad (and a rewarded ad has paid).
  close->SetActive(false);
  close_ = close;
  panel_ = root;
}

void HouseAdService::ClickClose() {
  if (!IsOpen() || countdown_ > 0) return;
  CloseAd();
}

void HouseAdService::OnAdClosed(AdKind) {
  // Cleared so that the next ad does not count down before it opens, and an ad closed early leaves
  // no reward due.
  countdown_ = 0;
  rewardDue_ = false;
  if (engine::GameObject* p = panel_.get()) p->SetActive(false);
}

void HouseAdService::OnDebuggerRequested() {
  engine::Log::Info("house ads: interstitial {}, rewarded {}, fill {}, load delay {} s",
                    IsLoaded(AdKind::Interstitial) ? "loaded" : "not loaded", IsLoaded(AdKind::Rewarded) ? "loaded" : "not loaded",
                    settings.fill, settings.loadDelay);
}

}  // namespace ads
