#pragma once
// The licence plate on a player car: its two plates each have an EU and a USA plate object with its
// text; the stored "Plate" text and "PlateType" style (0 EU, anything else USA) are shown at set-up.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class TextMesh;
}

namespace game {

class CarPlateSystem_Car : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> plate, plate2, plate3, plate4;  // the four plate texts
  engine::Ref<engine::GameObject> plate_EU, plate_USA, plate_EU2, plate_USA2;

  static constexpr const char* kDefaultPlate = "ZENTORIVAX";

  // Writes the default "Plate" and "PlateType" when absent.
  static void SeedKeys(const std::string& defaultText = kDefaultPlate);
  // Shows the stored plate: text on all four, the stored style's objects.
  void Plate();
  // Puts `text` on the four plate texts (control characters are not drawn).
  void SetTexts(const std::string& text);
  // Shows the EU (true) or the USA plate objects.
  void ShowStyle(bool eu);
  const std::string& plateText() const { return plateText_; }

 protected:
  void Start() override;

 private:
  std::string plateText_;
};

// The text without control characters and cut to `limit` characters (0: no limit).
std::string CleanPlateText(const std::string& text, int limit);

}  // namespace game
