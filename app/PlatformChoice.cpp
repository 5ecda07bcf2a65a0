#include "PlatformChoice.h"

#include <QtGlobal>

TPlatformEnvironment CurrentPlatformEnvironment()
{
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"),          qgetenv("WAYLAND_DISPLAY"),
            qgetenv("WAYLAND_SOCKET"),  qgetenv("XDG_SESSION_TYPE"), qgetenv("XDG_RUNTIME_DIR")};
}

bool QtTriesWayland(const TPlatformEnvironment& environment)
{
    return !environment.waylandDisplay.isEmpty() || environment.sessionType == "wayland";
}

bool AsksCompositor(const TPlatformEnvironment& environment)
{
    // Without a runtime folder no compositor can be reached by name, and
    // the Wayland library would complain of it; Qt says what is wrong
    // itself.
    return environment.platform.isEmpty() && QtTriesWayland(environment) &&
           !environment.x11Display.isEmpty() && environment.waylandSocket.isEmpty() &&
           !environment.runtimeDir.isEmpty();
}

bool QtTakesX11(const TPlatformEnvironment& environment, std::optional<TCompositorAnswer> answer)
{
    if (!environment.platform.isEmpty()) {
        return environment.platform.startsWith("xcb");
    }
    return !QtTriesWayland(environment) || answer == TCompositorAnswer::Unreachable;
}

std::optional<QByteArray> PlatformAfterAnswer(TCompositorAnswer answer)
{
    switch (answer) {
    case TCompositorAnswer::DrawsNoTitleBars:
    case TCompositorAnswer::NoAnswer:
        return QByteArray("xcb");
    case TCompositorAnswer::Unreachable:
    case TCompositorAnswer::DrawsTitleBars:
        break;
    }
    return std::nullopt;
}
