#pragma once

#include <optional>

// The status to end the run with where the command line answers (--help,
// --version: 0, or 1 where stdout takes no answer) or is refused (2, Qt's own
// options too, so that none can change the fixed window); nothing to start.
std::optional<int> HandleCommandLine(int argc, const char* const argv[]);
