#pragma once

#include "PlatformChoice.h"

#include <QByteArray>

#include <optional>

// The line to end the run with where Qt would first try Wayland over a
// WAYLAND_SOCKET that is no live socket: Qt would _exit() there without a word.
std::optional<QByteArray> DeadHandedConnectionLine(const TPlatformEnvironment& environment);
