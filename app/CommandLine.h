#pragma once

#include <optional>

// The game takes no command line for play. --help and --version answer on
// stdout and end the run with status 0, or 1 when stdout cannot take the
// answer; any other argument, Qt's own options included, is refused with one
// line on stderr, the argument quoted, and status 2. Returns the
// status when the run ends here, nothing when the game is to start.
std::optional<int> HandleCommandLine(int argc, const char* const argv[]);
