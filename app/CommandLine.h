#pragma once

#include <optional>

// The status to end the run with where the command line answers (--help,
// --version: 0, or 1 where stdout takes no answer) or is refused (2); nothing
// where the game is to start. Qt's own options are refused too, so that none
// can change the fixed window.
std::optional<int> HandleCommandLine(int argc, const char* const argv[]);
