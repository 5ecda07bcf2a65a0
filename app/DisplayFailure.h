#pragma once

#include "PlatformChoice.h"

#include <QByteArray>

#include <optional>

// Qt ends a failed start with an abort and advice about reinstalling; held
// meanwhile, a fatal message gives the player one line naming the display
// instead, and status 1. Release returns false, after the line, for no screen.
void HoldStartupMessages();
bool ReleaseStartupMessages();

// Where Qt would first try Wayland over a WAYLAND_SOCKET that is no live
// socket, it would _exit() without a word: the line to end the run with.
std::optional<QByteArray> DeadHandedConnectionLine(const TPlatformEnvironment& environment);
