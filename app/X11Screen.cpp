#include "X11Screen.h"

#include "X11Client.h"
#include "XSettings.h"

#include <QList>
#include <QtGlobal>

#include <cmath>
#include <limits>
#include <memory>

std::optional<int> XSettingsDpi(const QByteArray& settings)
{
    const auto value = XSettingsValue(settings, "Xft/DPI");
    const std::int32_t* dpi = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    return dpi ? std::optional<int>(*dpi / 1024) : std::nullopt;
}

std::optional<int> XftDpi(const QByteArray& resources)
{
    const QByteArrayView key = "Xft.dpi:\t";
    std::optional<int> dpi;
    for (const QByteArray& line : resources.split('\n')) {
        if (!line.startsWith(key)) {
            continue;
        }
        // Some desktops write a fraction. A number past int, whose rounding
        // Qt leaves undefined, counts as none.
        bool ok = false;
        const double value = line.mid(key.size()).toDouble(&ok);
        if (ok && std::abs(value) <= double(std::numeric_limits<int>::max())) {
            dpi = qRound(value);
        }
    }
    return dpi;
}

std::optional<TX11Screen> ProbeX11Screen()
{
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, &screenNumber), &xcb_disconnect);
    // As is an unset DISPLAY, or a screen the server does not have.
    if (xcb_connection_has_error(connection.get())) {
        return std::nullopt;
    }
    // Three round trips: the atoms, then the desktop's settings in two, with
    // the resources alongside.
    TX11 x11(connection.get(), screenNumber);
    const xcb_get_property_cookie_t resources = AskByteProperty(
        x11.Connection, x11.Screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING);
    // Qt takes the XSETTINGS manager's word over the resources'.
    std::optional<int> dpi = XSettingsDpi(X11Desktop(x11).XSettings);
    const QByteArray resourceText = ByteProperty(x11.Connection, resources, XCB_ATOM_STRING);
    if (!dpi) {
        dpi = XftDpi(resourceText);
    }
    // Qt keeps its own DPI where the desktop's is not above 0.
    if (dpi && *dpi <= 0) {
        dpi.reset();
    }
    return TX11Screen{QSize(x11.Screen->width_in_pixels, x11.Screen->height_in_pixels), dpi};
}
