/*
 * Shows the stored plate text on up to four meshes and switches between two plate styles. Start
 * seeds missing keys before Plate reads them; Plate can be called again after the keys change.
 */
#include "garage/appearance/CarPlateSystem_Car.h"

#include "platform/engine/prefs.h"
#include "platform/engine/render/text_mesh.h"

namespace game {

using engine::Prefs;

std::string CleanPlateText(const std::string& text, int limit) {
  std::string out;
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length of the UTF-8 character: 0xC3 shifted right by 5 is 6, so two
    // bytes. A stray byte counts as one.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A character cut off at the end is dropped, not read past the text.
    if (i + len > text.size()) break;
    const bool control = c < 0x20 || c == 0x7F;
    if (!control) {
      // The limit counts characters, not bytes; 0, as SetTexts passes, means no limit.
      if (limit > 0 && count >= limit) break;
      out.append(text, i, len);
      ++count;
    }
    i += len;
  }
  return out;
}

void CarPlateSystem_Car::SeedKeys(const std::string& defaultText) {
  if (!Prefs::HasKey("PlateType")) Prefs::SetInt("PlateType", 0);
  if (!Prefs::HasKey("Plate")) Prefs::SetString("Plate", defaultText);
}

void CarPlateSystem_Car::Start() {
  SeedKeys();
  plateText_ = Prefs::GetString("Plate");
  Plate();
}

void CarPlateSystem_Car::SetTexts(const std::string& text) {
  const std::string shown = CleanPlateText(text, 0);
  for (auto* t : {&plate, &plate2, &plate3, &plate4})
    if (engine::TextMesh* m = t->get()) m->SetText(shown);
}

void CarPlateSystem_Car::ShowStyle(bool eu) {
  engine::Show(plate_EU, eu);
  engine::Show(plate_EU2, eu);
  engine::Show(plate_USA, !eu);
  engine::Show(plate_USA2, !eu);
}

void CarPlateSystem_Car::Plate() {
  plateText_ = Prefs::GetString("Plate");
  SetTexts(plateText_);
  ShowStyle(Prefs::GetInt("PlateType") == 0);
}

}  // namespace game
