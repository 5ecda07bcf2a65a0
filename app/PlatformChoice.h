#pragma once

#include <QByteArray>

#include <optional>

// What the environment tells Qt about the display to use: QT_QPA_PLATFORM,
// DISPLAY, WAYLAND_DISPLAY, WAYLAND_SOCKET, XDG_SESSION_TYPE and
// XDG_RUNTIME_DIR.
struct TPlatformEnvironment
{
    QByteArray platform;
    QByteArray x11Display;
    QByteArray waylandDisplay;
    QByteArray waylandSocket;
    QByteArray sessionType;
    QByteArray runtimeDir;
};

// The environment as it stands.
TPlatformEnvironment CurrentPlatformEnvironment();

// What the Wayland compositor said when asked whether it draws its
// clients' title bars: nothing to connect to, connected but no answer in
// time (or the connection broke), or its answer.
enum class TCompositorAnswer
{
    Unreachable,
    NoAnswer,
    DrawsTitleBars,
    DrawsNoTitleBars,
};

// Whether Qt, left to choose, tries Wayland first: when a Wayland display
// is named or the session is a Wayland one; X11 otherwise.
bool QtTriesWayland(const TPlatformEnvironment& environment);

// Whether the compositor is worth asking: Qt would try Wayland, X11 is
// there to go to instead, and asking cannot take the connection Qt is to
// use (a WAYLAND_SOCKET is handed over once).
bool AsksCompositor(const TPlatformEnvironment& environment);

// The platform to name in QT_QPA_PLATFORM after the compositor's answer;
// nothing to leave Qt's own choice. Where the compositor draws no title
// bars, Qt would draw one that cuts the caption at the window's fixed width;
// where it does not answer, Qt would wait for it for ever. Both go to X11.
// A compositor that cannot be reached is left to Qt, which goes on to X11
// itself.
std::optional<QByteArray> PlatformAfterAnswer(TCompositorAnswer answer);

// Whether Qt will draw through X11, with the platform as chosen and the
// compositor's answer where it was asked: a platform named for X11, or none
// named where Qt does not try Wayland or cannot reach it.
bool QtTakesX11(const TPlatformEnvironment& environment, std::optional<TCompositorAnswer> answer);
