#include "scenes/menu/menu_pages.h"

namespace scenes {

// Not built yet: the menu hides the entries of this page.
bool BuildPerformancePage(MenuPage&) { return false; }

}  // namespace scenes
