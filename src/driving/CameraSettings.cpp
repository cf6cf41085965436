/*
 * Copies the three values into the car's camera profile, adding a profile if the car has none.
 */
#include "driving/CameraSettings.h"

#include "platform/vehicle/vdx_camera.h"

namespace game {

void CameraSettings::Apply() {
  auto* profile = GetComponent<vehicle::VDX_CameraProfile>();
  if (!profile) profile = gameObject().AddComponent<vehicle::VDX_CameraProfile>();
  profile->distance = distance;
  profile->height = height;
  profile->pitchAngle = pitchAngle;
}

}  // namespace game
