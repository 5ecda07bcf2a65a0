#pragma once

#include "PlatformChoice.h"

#include <QByteArray>

#include <optional>

// Qt ends a failed start with an abort and advice about reinstalling, where
// the player needs one line naming the display. Held while the application
// object is made, a fatal message prints that line (and Qt's reason where a
// platform started) and ends the run with status 1; release returns false,
// after the line, where no screen came up.
void HoldStartupMessages();
bool ReleaseStartupMessages();

// That line, naming the displays Qt was to try.
QByteArray DisplayFailureLine(const TPlatformEnvironment& environment);

// Where Qt would first try Wayland over a WAYLAND_SOCKET that is no live
// socket, it would _exit() without a word: the line to end the run with.
std::optional<QByteArray> DeadHandedConnectionLine(const TPlatformEnvironment& environment);
