/*
 * Lights one lamp at a time from a running clock and turns both off when disabled.
 */
#include "platform/template/siren.h"

#include <cmath>

#include "platform/engine/render/light.h"
#include "platform/engine/world.h"

namespace tmpl {

void Siren::Update() {
  t_ += time().deltaTime;
  // With 0.25 s, a clock at 0.3 s lights blue.
  bool red = std::fmod(t_, period * 2) < period;
  if (redLight) redLight->SetEnabled(red);
  if (blueLight) blueLight->SetEnabled(!red);
}

void Siren::OnDisable() {
  if (redLight) redLight->SetEnabled(false);
  if (blueLight) blueLight->SetEnabled(false);
}

}  // namespace tmpl
