/*
 * Reads a model's wheel width from its data, so the car need not be in the scene.
 */
#include "garage/appearance/WheelLength.h"

#include "platform/vehicle/vdx_car_data.h"

namespace game {

float WheelLength::OfModel(const std::string& model) {
  const vehicle::VDX_CarData* data = vehicle::VDX_CarData::Load(model);
  return data ? data->wheelWidth : 0.f;
}

}  // namespace game
