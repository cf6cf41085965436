/*
 * Turns watched ads into paid spins. AskForAd sends the request, the hub's "ShowAd" message leads
 * to WatchAd, and the second ad spends a spin, draws in Spin, pays in WinButton and sets `check`,
 * after which Update runs the arm sweep until OnClickButton ends it. The counts are kept in Prefs
 * and copied to watchIndex and spinIndex, so Start has to load them before an ad is counted.
 */
#include "rewards/SpinTheWheel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/KX_API.h"
#include "platform/engine/clock.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "platform/widgets/scale_tween.h"
#include "rewards/RewardedAdRequest.h"

namespace game {

using engine::Prefs;
using engine::Show;

namespace {
constexpr int kSpinsPerDay = 10;
constexpr int kAdsPerSpin = 2;
constexpr float kRestAngle = 80;
constexpr float kLowAngle = 1;
constexpr int kHalfSweeps = 4;
constexpr int kGoldRowsFrom = 6;

// The sums passed in keep growing through the sweep, so this clamp is what holds the alpha at 1.
void SetAlpha(ui::Graphic* g, float alpha) {
  if (g) g->color.a = std::clamp(alpha, 0.f, 1.f);
}

// Hides every picture, then shows picture `index` when asked and when it exists.
void ShowOne(const std::vector<engine::Ref<ui::Image>>& pictures, int index, bool show) {
  for (const auto& p : pictures)
    if (p) p->gameObject().SetActive(false);
  if (!show) return;
  if (index >= 0 && index < static_cast<int>(pictures.size()) && pictures[static_cast<size_t>(index)])
    pictures[static_cast<size_t>(index)]->gameObject().SetActive(true);
  else engine::Log::Error("wiper: no reward picture {} ({} pictures)", index, pictures.size());
}
// An arm's turn about its local z in 0..360 (`fallback` without an arm).
float ArmAngle(const engine::Ref<engine::GameObject>& arm, float fallback) {
  if (!arm) return fallback;
  float z = std::fmod(arm->transform().localEulerAngles().z, 360.f);
  return z < 0 ? z + 360 : z;
}
}  // namespace

void SpinTheWheel::Awake() {
  // The ad hub pays an earned "Wiper" ad by this named message.
  OnMessage("ShowAd", [this](const engine::MessageArg&) { ShowAd(); });
}

void SpinTheWheel::Start() {
  if (!Prefs::HasKey("SpinTheWheel")) Prefs::SetInt("SpinTheWheel", 1);
  // Goes first, as the texts and the entry button are set from the count it may refill.
  CheckDay();
  CheckPopUp();
  RefreshEntry();
}

void SpinTheWheel::CheckDay() {
  const int w = engine::Clock::Now().weekday;
  if (!Prefs::HasKey("SpinTheWheelDay") || Prefs::GetInt("SpinTheWheelDay") != w) {
    Prefs::SetInt("SpinTheWheelDay", w);
    // An ad already counted toward the next spin carries over to the new day, since only the spins
    // are refilled.
    Prefs::SetInt("SpinIndex", kSpinsPerDay);
  }
  spinIndex = Prefs::GetInt("SpinIndex", kSpinsPerDay);
}

void SpinTheWheel::CheckPopUp() {
  if (!Prefs::HasKey("WiperWatchIndex")) Prefs::SetInt("WiperWatchIndex", 0);
  watchIndex = Prefs::GetInt("WiperWatchIndex");
  if (watchIndexText) watchIndexText->SetText(std::to_string(watchIndex) + "/2");
  spinIndex = Prefs::GetInt("SpinIndex", kSpinsPerDay);
  if (notificationText) notificationText->SetText(std::to_string(spinIndex));
}

void SpinTheWheel::RefreshEntry() {
  if (topPanelButton) topPanelButton->interactable = spinIndex > 0;
}

void SpinTheWheel::AskForAd() {
  // The count is tested first, so no ad is watched for a spin that cannot be had.
  if (spinIndex <= 0) {
    engine::Log::Info("wiper: no spin is left today");
    RefreshEntry();
    return;
  }
  RequestRewardedAd(world(), "Wiper");
}

void SpinTheWheel::ShowAd() { WatchAd(); }

void SpinTheWheel::WatchAd() {
  if (spinIndex <= 0) {
    engine::Log::Info("wiper: an ad arrived with no spin left today; it is not counted");
    return CheckPopUp();
  }
  watchIndex += 1;
  Prefs::SetInt("WiperWatchIndex", watchIndex);
  // With watchIndex 1 and spinIndex 10, this ad makes 2: the ad count is saved as 0 and the spins
  // as 9.
  if (watchIndex >= kAdsPerSpin) {
    watchIndex = 0;
    Prefs::SetInt("WiperWatchIndex", 0);
    spinIndex = std::max(spinIndex - 1, 0);
    Prefs::SetInt("SpinIndex", spinIndex);
    Show(wiperSystem, true);
    lap_ = 0;
    a_ = 0;
    rewardAlpha_ = 0;
    checkRotation_ = false;
    // The sweep starts from where the right arm rests, kept inside 0..80.
    angle_ = std::clamp(ArmAngle(rightWiper, angle_), 0.f, kRestAngle);
    leftAngle_ = ArmAngle(leftWiper, angle_);
    Show(collectButton, false);
    Spin();
    check = true;
    // Pays from the fields Spin has just filled, so it has to come after it; the sweep and
    // CollectButton pay nothing.
    WinButton();
    Show(popUpPanel, false);
    Show(mainPanel, false);
    RefreshEntry();
  }
  CheckPopUp();
}

void SpinTheWheel::Spin() {
  if (!rewardList) {
    engine::Log::Error("wiper: no reward table is set; nothing is drawn");
    return;
  }
  DrawResult r{possibility, cash, gold, false, amount, iconIndex};
  DrawByPosition(rewardList->parts, wiperMultiplier, Prefs::GetInt("Exp"), kGoldRowsFrom, DrawPossibility(), r);
  possibility = r.possibility;
  cash = r.cash;
  gold = r.gold;
  amount = r.amount;
  iconIndex = r.iconIndex;
  // Both lists are passed through, shown or not, which also hides the previous spin's picture.
  ShowOne(cashIcons, iconIndex, cash);
  ShowOne(goldIcons, iconIndex, gold);
  Show(rewardButton, true);
  if (rewardText) rewardText->SetText(engine::fmtn::Grouped(amount));
}

void SpinTheWheel::WinButton() {
  if (cash) KX_API::AddCurrency(amount);
  if (gold) KX_API::AddGold(amount);
}

void SpinTheWheel::Update() {
  if (check) RotateWiper();
}

void SpinTheWheel::SetArms(float angle) {
  angle_ = angle;
  leftAngle_ = angle;
  WriteArms();
}

// The left arm keeps its own offset from the right one until SetArms puts both on the same angle.
void SpinTheWheel::TurnArms(float degrees) {
  angle_ += degrees;
  leftAngle_ += degrees;
  WriteArms();
}

void SpinTheWheel::WriteArms() {
  auto write = [](const engine::Ref<engine::GameObject>& arm, float z) {
    if (!arm) return;
    engine::Vec3 e = arm->transform().localEulerAngles();
    e.z = z;
    arm->transform().SetLocalEulerAngles(e);
  };
  write(rightWiper, angle_);
  write(leftWiper, leftAngle_);
}

// Counts half-sweeps in lap_: down from 80 to below 1, up to 80, and the same again. At the
// default speed of 20 a half-sweep takes about 4 seconds, so the whole sweep about 16.
void SpinTheWheel::RotateWiper() {
  if (lap_ < kHalfSweeps) {
    const float step = time().fixedDeltaTime;  // the fixed step, not the frame time
    a_ += speedAlpha * step;
    rewardAlpha_ += speedReward * step;
    SetAlpha(background.get(), a_);
    SetAlpha(rewardText.get(), rewardAlpha_);
    for (const auto& b : buttonBackgrounds) SetAlpha(b.get(), rewardAlpha_);
    const float turn = speed * time().deltaTime;
    if (checkRotation_) {
      // In float arithmetic 80 - 1e-6 is still 80, so the test below needs an angle above 80. The
      // extra 0.001 lets the arm get there: from 79.5 with a turn of 2 it moves 0.501 to 80.001,
      // and SetArms puts it back on 80.
      TurnArms(std::min(turn, kRestAngle + 1e-3f - angle_));
      if (angle_ > kRestAngle - 1e-6f) {
        checkRotation_ = false;
        SetArms(kRestAngle);
        lap_ += 1;
      }
    }
    // A separate test rather than an else, so the arm starts down in the same frame in which it
    // reached the top; the lap check keeps it at 80 after the fourth half-sweep.
    if (angle_ <= kRestAngle && !checkRotation_ && lap_ < kHalfSweeps) {
      // Clamped at 0, so a long frame can never carry the arm past the bottom and the sweep always ends.
      TurnArms(-std::min(turn, angle_));
      if (angle_ < kLowAngle) {
        checkRotation_ = true;
        lap_ += 1;
      }
    }
  }
  if (lap_ >= kHalfSweeps) OnClickButton();
}

void SpinTheWheel::OnClickButton() {
  SetArms(kRestAngle);
  SetAlpha(background.get(), 1);
  SetAlpha(rewardText.get(), 1);
  for (const auto& b : buttonBackgrounds) SetAlpha(b.get(), 1);
  // lap_ stays at 4 until the next spin, so this flag is what keeps Update from ending the sweep
  // again each frame.
  check = false;
  Show(collectButton, true);
  ScaleButton();
}

void SpinTheWheel::ScaleButton() {
  if (rewardButton)
    widgets::TweenScale(*rewardButton, {1.2f, 1.2f, 1.2f}, 1, widgets::Ease::InOutSine, widgets::Loop::PingPong);
}

void SpinTheWheel::CollectButton() {
  Show(popUpPanel, true);
  Show(mainPanel, true);
}

}  // namespace game
