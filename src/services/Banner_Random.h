#pragma once
// Shows one banner picked at random among its object's first children, or none: with `ratio` 0 one banner
// always shows; a larger ratio weighs in draws that show none or remove the whole banner object.
#include <vector>

#include "platform/engine/component.h"

namespace game {

class Banner_Random : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bannerObject;               // set at run time to the own object
  std::vector<engine::Ref<engine::GameObject>> bannerObjects;  // only its length n counts: the first n children are the banners
  int ratio = 0;                                               // = 0; weight of showing no banner

 protected:
  void Start() override;
};

}  // namespace game
