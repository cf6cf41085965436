#pragma once
// The player car's lamp references: its front and rear lamp objects, which the headlight button and
// the drag race switch. The lamps' own behaviour (brake light, indicators) is the vehicle package's.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace game {

class Emission : public engine::Component {
 public:
  engine::Ref<engine::GameObject> f_Light;  // the front lamps (both beams)
  engine::Ref<engine::GameObject> r_Light;  // the rear lamps
};

}  // namespace game
