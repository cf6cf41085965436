/*
 * Turns a chest opening into one drawn reward, its picture and its payment. Bought chests go from
 * selection through PurchaseButton, which takes the price, draws and pays in one go; an earned ad
 * goes through WoodChestAd, whose draw waits for CollectButton. Both routes end in Draw, which
 * fills the public result fields and raises unpaid_, the flag that lets CollectButton pay a result
 * once. The count of wood ads lives in Prefs, with adIndex_ as its copy.
 */
#include "rewards/ChestSystem.h"

#include <string>

#include "economy/KX_API.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "rewards/RewardedAdRequest.h"

namespace game {

using engine::Prefs;
using engine::Show;

namespace {

constexpr const char* kWoodKey = "WoodAdIndex";
constexpr double kNoticeSeconds = 5;
constexpr int kNone = -1;

// The picture of a winning row position r, or kNone past the table's rows of that currency.
int CashPicture(int kind, int r) {
  switch (kind) {
    case 0: return r <= 9 ? r / 2 : kNone;      // wood: two rows per picture
    case 1: return r <= 4 ? r : kNone;          // silver
    // Row 0 gives picture 1 and row 3 gives picture 4; picture 0 is not used for this chest's
    // cash.
    case 2: return r <= 3 ? r + 1 : kNone;      // gold
    default: return kNone;                      // treat: no cash picture
  }
}
// The low rows share picture 0 and the rest get one each: wood row 10 gives 0, row 11 gives 1 and
// row 14 gives 4. The treat chest pairs its rows instead, so rows 0 and 1 give picture 1 and row 7
// gives 4.
int GoldPicture(int kind, int r) {
  switch (kind) {
    case 0: return r <= 10 ? 0 : (r <= 14 ? r - 10 : kNone);
    case 1: return r <= 5 ? 0 : (r <= 8 ? r - 5 : kNone);
    case 2: return r <= 4 ? 0 : (r <= 7 ? r - 4 : kNone);
    default: return r <= 7 ? r / 2 + 1 : kNone;
  }
}
// Indexed by Kind, whose order must also match the case numbers above.
constexpr int kKeyPicture[] = {0, 1, 2, 2};

engine::GameObject* ChildAt(const engine::Ref<engine::GameObject>& group, int i) {
  if (!group || i < 0) return nullptr;
  const auto& kids = group->transform().children();
  return i < static_cast<int>(kids.size()) ? &kids[static_cast<size_t>(i)]->gameObject() : nullptr;
}

void SetChild(const engine::Ref<engine::GameObject>& group, int i, bool on) {
  if (auto* c = ChildAt(group, i)) c->SetActive(on);
}

// The group is shown even for kNone, which leaves it without a new picture and logs nothing.
void ShowPicture(const engine::Ref<engine::GameObject>& group, int i) {
  Show(group, true);
  if (i == kNone) return;
  if (auto* c = ChildAt(group, i)) c->SetActive(true);
  else if (group) engine::Log::Error("chests: no picture {} in '{}'", i, group->name);
}

}  // namespace

void ChestSystem::Awake() {
  // The ad hub pays an earned "WoodChest" ad by this named message.
  OnMessage("WoodChestAd", [this](const engine::MessageArg&) { WoodChestAd(); });
}

void ChestSystem::Start() { CheckWoodAd(); }

void ChestSystem::CheckWoodAd() {
  if (!Prefs::HasKey(kWoodKey)) {
    adIndex_ = 0;
    Prefs::SetInt(kWoodKey, 0);
  }
  // The tenth ad has stored 10, so the next run starts from 0. Returning here leaves the label at
  // the "10/10ADS" that WoodChestAd wrote.
  if (Prefs::GetInt(kWoodKey) > 9) {
    adIndex_ = 0;
    Prefs::SetInt(kWoodKey, 0);
    return;
  }
  Show(woodAdButton, true);
  adIndex_ = Prefs::GetInt(kWoodKey);
  if (adText) adText->SetText(std::to_string(adIndex_) + "/10ADS");
}

void ChestSystem::WoodChest() {
  chestType_ = "Wood";
  Show(purchasePanel, true);
}
void ChestSystem::SilverChest() {
  chestAmount_ = silverAmount;
  chestType_ = "Silver";
  Show(purchasePanel, true);
}
void ChestSystem::GoldChest() {
  chestAmount_ = goldAmount;
  chestType_ = "Gold";
  Show(purchasePanel, true);
}
void ChestSystem::TreatChest() {
  chestType_ = "Treat";
  Show(purchasePanel, true);
}

void ChestSystem::PurchaseButton() {
  const bool silver = chestType_ == "Silver";
  if (!silver && chestType_ != "Gold") return;  // the wood chest opens only through its ads
  const int balance = silver ? KX_API::GetCurrency() : KX_API::GetGold();
  if (balance < chestAmount_) {
    // A price of 500 against a balance of 320 reads "You need 180 more cash"; widening first keeps
    // the subtraction from overflowing int.
    shortfall_ = "You need " + engine::fmtn::Grouped(static_cast<long long>(chestAmount_) - balance) +
                 (silver ? " more cash" : " more gold") + " to open this chest";
    return KeyText();
  }
  if (silver) {
    KX_API::ConsumeCurrency(chestAmount_);
    SilverChestValues();
  } else {
    KX_API::ConsumeGold(chestAmount_);
    GoldChestValues();
  }
  CollectButton();
  Show(purchasePanel, false);
}

void ChestSystem::CollectButton() {
  // Once per draw: the collect press after a purchase only closes the panel.
  if (!unpaid_) return;
  unpaid_ = false;
  if (cash) KX_API::AddCurrency(amount);
  if (gold) KX_API::AddGold(amount);
  if (key) KX_API::AddKey(amount);
}

void ChestSystem::AskForWoodAd() { RequestRewardedAd(world(), "WoodChest"); }

void ChestSystem::WoodChestAd() {
  const int n = Prefs::GetInt(kWoodKey) + 1;
  adIndex_ = n;
  Prefs::SetInt(kWoodKey, n);
  if (adText) adText->SetText(std::to_string(n) + "/10ADS");
  WoodChestValues();
}

void ChestSystem::WoodChestValues() {
  Draw(woodChestParts, Kind::Wood);
  CheckWoodAd();
}
void ChestSystem::SilverChestValues() { Draw(silverChestParts, Kind::Silver); }
void ChestSystem::GoldChestValues() { Draw(goldChestParts, Kind::Gold); }
void ChestSystem::TreatChestValues() { Draw(treatChestParts, Kind::Treat); }

bool ChestSystem::Draw(const ChestSystemParts* table, Kind kind) {
  // Leaves before touching the fields, so an earlier result and its unpaid_ flag stay as they
  // were.
  if (!table || table->parts.empty()) {
    engine::Log::Warning("chests: the chest has no reward rows; nothing is drawn");
    return false;
  }
  DrawResult r{possibility, cash, gold, key, amount, 0};
  winningRow_ = DrawChest(table->parts, chestSystemMultiplers, Prefs::GetInt("Exp"), DrawPossibility(), r);
  possibility = r.possibility;
  cash = r.cash;
  gold = r.gold;
  key = r.key;
  amount = r.amount;
  unpaid_ = true;

  // A negative winner still needs a picture, so row 0 stands in; winningRow_ itself keeps the
  // negative value.
  const int row = winningRow_ < 0 ? 0 : winningRow_;
  const int k = static_cast<int>(kind);
  // Every picture of the last opening goes, whatever the sizes of the groups.
  for (const auto* group : {&cashIcon, &goldIcon, &keyIcon}) {
    const int pictures = *group ? static_cast<int>((*group)->transform().children().size()) : 0;
    for (int i = 0; i < pictures; ++i) SetChild(*group, i, false);
  }
  if (cash && kind != Kind::Treat) ShowPicture(cashIcon, CashPicture(k, row));
  if (gold) ShowPicture(goldIcon, GoldPicture(k, row));
  if (key) ShowPicture(keyIcon, kKeyPicture[k]);
  Show(rewardPanel, true);
  Show(collectButton, true);
  if (rewardText) rewardText->SetText(engine::fmtn::Grouped(amount));
  return true;
}

void ChestSystem::KeyText() {
  // Stopping the earlier routine gives each call a full five seconds.
  if (notice_) StopCoroutine(notice_);
  notice_ = StartCoroutine(ShowNotice());
}

engine::Routine ChestSystem::ShowNotice() {
  auto* label = keyPanel ? keyPanel->GetComponent<ui::Text>() : nullptr;
  // An empty shortfall_ keeps whatever text the label already has.
  if (label && !shortfall_.empty()) label->SetText(shortfall_);
  Show(keyPanel, true);
  co_await engine::WaitSeconds(kNoticeSeconds);
  Show(keyPanel, false);
}

}  // namespace game
