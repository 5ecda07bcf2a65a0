#pragma once

#include <QByteArray>

#include <optional>

// The environment variables by which Qt picks its platform and display.
struct TPlatformEnvironment
{
    QByteArray Platform; // QT_QPA_PLATFORM
    QByteArray X11Display;
    QByteArray WaylandDisplay;
    QByteArray WaylandSocket;
    QByteArray SessionType; // XDG_SESSION_TYPE
    QByteArray RuntimeDir;  // XDG_RUNTIME_DIR
};

TPlatformEnvironment CurrentPlatformEnvironment();

// Whether the Wayland compositor draws its clients' title bars.
enum class TCompositorAnswer
{
    Unreachable,
    NoAnswer, // connected, but silent past the deadline or hung up
    DrawsTitleBars,
    DrawsNoTitleBars,
};

// Whether Qt, left to choose, tries Wayland first.
bool QtTriesWayland(const TPlatformEnvironment& environment);

// Whether to ask the compositor: only where there is X11 to go to, and a
// connection handed over in WAYLAND_SOCKET cannot be used up.
bool AsksCompositor(const TPlatformEnvironment& environment);

// The platform to name, nothing for Qt's own choice: X11 where Qt's own
// title bar would cut the caption, or Qt would wait for ever.
std::optional<QByteArray> PlatformAfterAnswer(TCompositorAnswer answer);

bool QtTakesX11(const TPlatformEnvironment& environment, std::optional<TCompositorAnswer> answer);
