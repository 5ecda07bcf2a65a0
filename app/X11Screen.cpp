#include "X11Screen.h"

#include "XSettings.h"

#include <QList>
#include <QtGlobal>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <xcb/xcb.h>

namespace {

using TConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;
using TPropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// The most of a property read: a desktop's settings and resources take a
// few KiB.
constexpr std::uint32_t PropertyCap = 1024 * 1024;

// A property of bytes, read in one request, so that a property another client
// keeps growing is read as it stands; empty where it is of another type or
// format, or larger than the cap, and so malformed.
QByteArray ByteProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                        xcb_atom_t type)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, type, 0, PropertyCap / 4);
    const TPropertyReply reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 8 || reply->type != type || reply->bytes_after != 0) {
        return {};
    }
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

xcb_atom_t Atom(xcb_connection_t* connection, const QByteArray& name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.constData());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The settings of the screen's XSETTINGS manager, if one runs.
QByteArray XSettings(xcb_connection_t* connection, int screenNumber)
{
    const xcb_atom_t selection =
        Atom(connection, "_XSETTINGS_S" + QByteArray::number(screenNumber));
    const xcb_atom_t settings = Atom(connection, "_XSETTINGS_SETTINGS");
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                      nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE || settings == XCB_ATOM_NONE) {
        return {};
    }
    return ByteProperty(connection, owner->owner, settings, settings);
}

// A whole number, or a fraction rounded to the nearest one, as Qt reads
// Xft.dpi: some desktops have written it with a fraction. A number past the
// range of int, which Qt's rounding leaves undefined, counts as none.
std::optional<int> DpiNumber(const QByteArray& text)
{
    bool ok = false;
    const int whole = text.toInt(&ok);
    if (ok) {
        return whole;
    }
    const double value = text.toDouble(&ok);
    if (!ok || !(std::abs(value) < double(std::numeric_limits<int>::max()))) {
        return std::nullopt;
    }
    return qRound(value);
}

} // namespace

std::optional<int> XSettingsDpi(const QByteArray& settings)
{
    // Xft/DPI is kept in 1024ths.
    const auto value = XSettingsValue(settings, "Xft/DPI");
    const std::int32_t* dpi = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    return dpi ? std::optional<int>(*dpi / 1024) : std::nullopt;
}

std::optional<int> XftDpi(const QByteArray& resources)
{
    static constexpr QByteArrayView Key = "Xft.dpi:\t";
    std::optional<int> dpi;
    // Qt takes the last line that holds a number.
    for (const QByteArray& line : resources.split('\n')) {
        if (line.startsWith(Key)) {
            if (const std::optional<int> value = DpiNumber(line.mid(Key.size()))) {
                dpi = value;
            }
        }
    }
    return dpi;
}

std::optional<TX11Screen> ProbeX11Screen()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return std::nullopt;
    }
    int screenNumber = 0;
    const TConnection connection(xcb_connect(nullptr, &screenNumber), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get())) {
        return std::nullopt;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return std::nullopt;
    }
    const xcb_screen_t& screen = *screens.data;
    // Qt takes the XSETTINGS manager's word over the resources'.
    std::optional<int> dpi = XSettingsDpi(XSettings(connection.get(), screenNumber));
    if (!dpi) {
        dpi = XftDpi(ByteProperty(connection.get(), screen.root, XCB_ATOM_RESOURCE_MANAGER,
                                  XCB_ATOM_STRING));
    }
    // Qt keeps its own DPI where the desktop's is not above 0.
    if (dpi && *dpi <= 0) {
        dpi.reset();
    }
    return TX11Screen{QSize(screen.width_in_pixels, screen.height_in_pixels), dpi};
}
