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

// Whether the Wayland compositor draws its clients' title bars, as far as it
// could be asked.
enum class TCompositorAnswer
{
    Unreachable,
    NoAnswer, // connected, but silent past the deadline or hung up
    DrawsTitleBars,
    DrawsNoTitleBars,
};

// Whether Qt, left to choose, tries Wayland first.
bool QtTriesWayland(const TPlatformEnvironment& environment);

// Whether to ask the compositor: Qt would try Wayland, there is X11 to go to,
// and asking cannot use up a connection handed over in WAYLAND_SOCKET.
bool AsksCompositor(const TPlatformEnvironment& environment);

// The platform to name after the answer, nothing for Qt's own choice. Where
// the compositor draws no title bar, Qt's own would cut the caption at the
// fixed width; where it does not answer, Qt would wait for ever.
std::optional<QByteArray> PlatformAfterAnswer(TCompositorAnswer answer);

// Whether Qt will draw through X11, given the compositor's answer if asked.
bool QtTakesX11(const TPlatformEnvironment& environment, std::optional<TCompositorAnswer> answer);
