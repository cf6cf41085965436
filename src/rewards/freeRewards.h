#pragma once
// The follow and rating panel on the rewards page.
#include "rewards/FollowRewards.h"

namespace game {

class freeRewards : public FollowRewards {};

}  // namespace game
