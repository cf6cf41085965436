// streettuner: the game, in its window when a display is there; headless for tests and scenarios.
#include "app/command_line.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  app::Options o;
  if (const auto exit = app::ParseCommandLine(argc, argv, o)) return *exit;
  if (!o.scenario.empty()) return app::RunScenario(o);
  if (o.headless) return app::RunHeadless(o);
  return app::RunWindowed(o);
}
