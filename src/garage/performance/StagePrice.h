#pragma once
// The arithmetic of the garage prices: saturating float-to-int, the step to the nearest ten, the
// currency schemes, and the two price formulas. Pure functions, shared by the stage buttons.

namespace game {

struct TuningFactors;

namespace pricing {

enum class Currency { None, Cash, Gold };

// A price and the currency it is charged in.
struct Price {
  Currency currency = Currency::None;
  int amount = 0;
};

// Truncates toward zero into the int range (NaN gives 0), so no price wraps round.
int Truncate(float v);
// n to the nearest ten: remainders of 5 and more go up; negatives are cut toward zero. Saturates.
int NearestTen(int n);
// The currency of a staged part's stage under scheme 0, 4 or 5 (None for any other scheme).
Currency StageCurrency(int scheme, int stage);
// The currency of drive type 0..2 under scheme 0, 2 or 3 (None for any other scheme).
Currency DrivetrainCurrency(int scheme, int type);
// Price of stage `stage` of a part whose factor is `partFactor`, for a row's tier factor, popularity and scheme.
Price StagePrice(const TuningFactors& f, float stageFactor, float partFactor, float tierFactor, float popularity,
                 int scheme, int stage);
// Price of drive type `type` (its type factor given) for a row's popularity and scheme.
Price DrivetrainPrice(const TuningFactors& f, float typeFactor, float popularity, int scheme, int type);

}  // namespace pricing
}  // namespace game
