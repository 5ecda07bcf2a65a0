#pragma once

#include "PlatformChoice.h"

#include <QByteArray>

#include <optional>

// Qt's Wayland platform takes a connection handed over in WAYLAND_SOCKET as
// it is, and where the file is no socket, or its compositor has hung up, Qt
// ends the run at once with _exit(), before any held message can go out.
// Where Qt would try Wayland first with such a connection, this is the line
// to print instead of starting Qt; nothing otherwise.
std::optional<QByteArray> DeadHandedConnectionLine(const TPlatformEnvironment& environment);
