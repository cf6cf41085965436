#pragma once
// The follow and rating panel on the main menu (the same panel as freeRewards, in another place).
#include "rewards/FollowRewards.h"

namespace game {

class FreeRewardsMenu : public FollowRewards {};

}  // namespace game
