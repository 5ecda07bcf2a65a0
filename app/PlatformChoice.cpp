/*
 * Predicts from one snapshot of the environment which platform Qt will take, and whether to
 * overrule it. The compositor's answer, where AsksCompositor finds the question worth asking, is
 * what PlatformAfterAnswer and QtTakesX11 go by.
 */
#include "PlatformChoice.h"

#include <QtGlobal>

TPlatformEnvironment CurrentPlatformEnvironment()
{
    // The values go in by position, in the order of the struct's fields; an unset variable reads
    // as empty.
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"),          qgetenv("WAYLAND_DISPLAY"),
            qgetenv("WAYLAND_SOCKET"),  qgetenv("XDG_SESSION_TYPE"), qgetenv("XDG_RUNTIME_DIR")};
}

bool QtTriesWayland(const TPlatformEnvironment& environment)
{
    return !environment.WaylandDisplay.isEmpty() || environment.SessionType == "wayland";
}

bool AsksCompositor(const TPlatformEnvironment& environment)
{
    // Without a runtime folder no compositor can be reached by name; Qt says so itself.
    return environment.Platform.isEmpty() && QtTriesWayland(environment) &&
           !environment.X11Display.isEmpty() && environment.WaylandSocket.isEmpty() &&
           !environment.RuntimeDir.isEmpty();
}

bool QtTakesX11(const TPlatformEnvironment& environment, std::optional<TCompositorAnswer> answer)
{
    if (!environment.Platform.isEmpty()) {
        return environment.Platform.startsWith("xcb");
    }
    // Without an answer the comparison is false, so a Wayland session that was not asked does not
    // count as X11.
    return !QtTriesWayland(environment) || answer == TCompositorAnswer::Unreachable;
}

std::optional<QByteArray> PlatformAfterAnswer(TCompositorAnswer answer)
{
    if (answer == TCompositorAnswer::DrawsNoTitleBars || answer == TCompositorAnswer::NoAnswer) {
        return QByteArray("xcb");
    }
    return std::nullopt;
}
