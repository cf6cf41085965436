#include "scenes/menu/menu_pages.h"

namespace scenes {

void BuildMenuServices(MenuPage&) {}

}  // namespace scenes
