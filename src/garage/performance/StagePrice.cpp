/*
 * Computes prices from a car's popularity, the tuning factors and a currency scheme. The currency
 * is settled first because it picks the cash or gold factor; the product is then cut to a whole
 * number, rounded to ten and scaled by a multiplier. The functions keep no state, and out-of-range
 * values are clamped to int.
 */
#include "garage/performance/StagePrice.h"

#include <cmath>
#include <limits>

#include "garage/performance/TuningManager.h"

namespace game::pricing {

namespace {
constexpr long long kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
int Clamp(long long v) { return static_cast<int>(v < kMin ? kMin : (v > kMax ? kMax : v)); }
}  // namespace

int Truncate(float v) {
  // NaN and values beyond int are handled before the cast, which would be undefined for them.
  if (std::isnan(v)) return 0;
  const double t = std::trunc(static_cast<double>(v));
  if (t <= static_cast<double>(kMin)) return static_cast<int>(kMin);
  if (t >= static_cast<double>(kMax)) return static_cast<int>(kMax);
  return static_cast<int>(t);
}

int NearestTen(int n) {
  const long long tens = (static_cast<long long>(n) / 10) * 10;
  // 1234 gives 1230 and 1235 gives 1240. Negative numbers go toward zero, so -17 gives -10. Clamp
  // matters near the top, where 2147483647 would round up past int.
  return Clamp(n - tens >= 5 ? tens + 10 : tens);
}

Currency StageCurrency(int scheme, int stage) {
  switch (scheme) {
    case 0: return Currency::Cash;
    // Scheme 4 turns to gold from stage 4 on, scheme 5 from stage 5 on.
    case 4: return stage <= 3 ? Currency::Cash : Currency::Gold;
    case 5: return stage <= 4 ? Currency::Cash : Currency::Gold;
    default: return Currency::None;
  }
}

Currency DrivetrainCurrency(int scheme, int type) {
  switch (scheme) {
    case 0: return Currency::Cash;
    case 2: return type == 0 ? Currency::Cash : Currency::Gold;
    case 3: return type <= 1 ? Currency::Cash : Currency::Gold;
    default: return Currency::None;
  }
}

Price StagePrice(const TuningFactors& f, float stageFactor, float partFactor, float tierFactor, float popularity,
                 int scheme, int stage) {
  Price p;
  p.currency = StageCurrency(scheme, stage);
  if (p.currency == Currency::None) return p;
  // Single precision, in this order: popularity x stage, x part, then tier x that.
  const float base = tierFactor * ((popularity * stageFactor) * partFactor);
  const float amount = base * (p.currency == Currency::Cash ? f.cash : f.gold);
  const int r = NearestTen(Truncate(amount));
  // The multiplier comes after the rounding, so the result need not be a multiple of ten: 375
  // rounds to 380, and times 1.25 gives 475.
  p.amount = Truncate(f.tuningMultiplier * static_cast<float>(r));
  return p;
}

Price DrivetrainPrice(const TuningFactors& f, float typeFactor, float popularity, int scheme, int type) {
  Price p;
  p.currency = DrivetrainCurrency(scheme, type);
  if (p.currency == Currency::None) return p;
  const float amount = popularity * (p.currency == Currency::Cash ? f.drivetrainCash : f.drivetrainGold);
  const int r = NearestTen(Truncate(amount));
  const int price1 = Truncate(f.drivetrainMultiplier * static_cast<float>(r));
  // Cut to a whole number a second time: a price1 of 475 with a type factor of 0.5 gives 237, not
  // 237.5.
  p.amount = Truncate(typeFactor * static_cast<float>(price1));
  return p;
}

}  // namespace game::pricing
