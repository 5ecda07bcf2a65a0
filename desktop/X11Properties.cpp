/*
 * Answers questions about atoms, window properties and root windows over the connection Qt already
 * holds. Atom, ReadProperty and RootWindow each wait for the server's reply before returning, so
 * every such call costs at least one round trip. A request that fails shows only as XCB_ATOM_NONE,
 * empty bytes or XCB_WINDOW_NONE.
 */
#include "X11Properties.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

xcb_connection_t* X11Connection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    // The 0 lets the server create an atom that no client has named yet, so none comes back only
    // when the request fails.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

QByteArray ReadProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                        xcb_atom_t type, std::uint8_t format, std::uint32_t longestBytes)
{
    // The length is counted in 32-bit units.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, longestBytes / 4),
        nullptr);
    QByteArray value;
    if (reply && reply->type == type && reply->format == format) {
        // The value length is in bytes whatever the format. A longer property is cut: the default
        // 256 bytes asks for 64 units.
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return value;
}

xcb_window_t RootWindow(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    return root;
}

std::optional<int> ScreenNumber(xcb_connection_t* connection, xcb_window_t root)
{
    int number = 0;
    // The screens were listed when the connection was set up, so this walk asks the server
    // nothing; the number is the place in that list.
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem;
         xcb_screen_next(&screen), ++number) {
        if (screen.data->root == root) {
            return number;
        }
    }
    return std::nullopt;
}
