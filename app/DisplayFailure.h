#pragma once

#include "PlatformChoice.h"

#include <QByteArray>

#include <optional>

// Hold Qt's messages while the application object is made: Qt ends a failed
// start with an abort and advice about reinstalling, where the player needs
// one line naming the display. A fatal message prints that line, then Qt's
// reason where a platform plugin started and gave up, and ends the run with
// status 1. Release returns false, after the line, where no screen came up.
void HoldStartupMessages();
bool ReleaseStartupMessages();

// That line, naming the displays Qt was to try.
QByteArray DisplayFailureLine(const TPlatformEnvironment& environment);

// The line to end the run with where Qt would first try Wayland over a
// WAYLAND_SOCKET that is no live socket: Qt would _exit() there without a word.
std::optional<QByteArray> DeadHandedConnectionLine(const TPlatformEnvironment& environment);
