#pragma once
// The program's command line, read into the start-up options.
#include <optional>

#include "app/runner.h"

namespace app {

// Reads argv into `options` (and sets the asset folder). An exit code when the program must stop here: help
// or version shown (0), or a bad value (non-zero, with the option named on stderr).
std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options);

}  // namespace app
