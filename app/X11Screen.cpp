#include "X11Screen.h"

#include <QList>
#include <QtGlobal>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

using TConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;
using TPropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// The resources are one text property of the root window.
QByteArray Resources(xcb_connection_t* connection, xcb_window_t root)
{
    QByteArray resources;
    std::uint32_t offset = 0;
    for (;;) {
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, offset / 4, 8192);
        const TPropertyReply reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        if (!reply || reply->format != 8 || reply->type != XCB_ATOM_STRING) {
            return resources;
        }
        const int length = xcb_get_property_value_length(reply.get());
        resources.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
        offset += static_cast<std::uint32_t>(length);
        if (reply->bytes_after == 0 || length == 0) {
            return resources;
        }
    }
}

} // namespace

std::optional<int> XftDpi(const QByteArray& resources)
{
    static constexpr QByteArrayView Key = "Xft.dpi:\t";
    std::optional<int> dpi;
    // Qt takes the last line that holds a number.
    for (const QByteArray& line : resources.split('\n')) {
        if (line.startsWith(Key)) {
            bool ok = false;
            const int value = line.mid(Key.size()).toInt(&ok);
            if (ok) {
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
    return TX11Screen{QSize(screen.width_in_pixels, screen.height_in_pixels),
                      XftDpi(Resources(connection.get(), screen.root))};
}
