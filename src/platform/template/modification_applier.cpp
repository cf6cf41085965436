/*
 * Skips remote cars and empty entries; the set-ups rerun on each enable.
 */
#include "platform/template/modification_applier.h"

namespace tmpl {

void ModificationApplier::OnEnable() {
  if (remote) return;
  for (const auto& init : initializers)
    if (init) init();
}

}  // namespace tmpl
