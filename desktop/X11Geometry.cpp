#include "X11Geometry.h"

#include "WindowPlacement.h"
#include "X11Properties.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Frame widths as the window manager publishes them: left, right, top,
// bottom; null while it has not.
QMargins FrameExtents(xcb_connection_t* connection, xcb_window_t window)
{
    const QByteArray extents =
        ReadProperty(connection, window, Atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    std::array<std::uint32_t, 4> widths{};
    if (extents.size() != sizeof widths) {
        return {};
    }
    std::memcpy(widths.data(), extents.constData(), sizeof widths);
    return QMargins(static_cast<int>(widths[0]), static_cast<int>(widths[2]),
                    static_cast<int>(widths[1]), static_cast<int>(widths[3]));
}

QSize RootSize(xcb_connection_t* connection)
{
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(
        connection, xcb_get_geometry(connection, RootWindow(connection)), nullptr);
    const QSize size = reply ? QSize(reply->width, reply->height) : QSize();
    std::free(reply);
    return size;
}

// Whether the window manager takes a requested position for the client's
// own corner rather than the frame's: WM_NORMAL_HINTS says so by a static
// gravity.
bool PositionsClient(xcb_connection_t* connection, xcb_window_t window)
{
    // The flags come first; the gravity is the eighteenth field.
    constexpr int GravityField = 17;
    constexpr std::uint32_t GravityGiven = 1U << 9;
    const QByteArray hints =
        ReadProperty(connection, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    std::array<std::uint32_t, GravityField + 1> fields{};
    if (hints.size() < static_cast<qsizetype>(sizeof fields)) {
        return false;
    }
    std::memcpy(fields.data(), hints.constData(), sizeof fields);
    return (fields[0] & GravityGiven) && fields[GravityField] == XCB_GRAVITY_STATIC;
}

} // namespace

std::optional<TDeviceGeometry> X11DeviceGeometry(const QWindow& window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.handle() || !window.screen()) {
        return std::nullopt;
    }
    // The application scales by whole numbers only.
    const int factor = qRound(window.devicePixelRatio());
    const auto id = static_cast<xcb_window_t>(window.winId());
    return TDeviceGeometry{DeviceScreenRect(window.screen()->geometry(), factor,
                                            RootSize(connection),
                                            QGuiApplication::screens().size() == 1),
                           window.size() * factor, FrameExtents(connection, id)};
}

std::optional<QPoint> X11FrameCorner(const QWindow& window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.handle()) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, RootWindow(connection), 0, 0),
        nullptr);
    if (!reply) {
        return std::nullopt;
    }
    const QMargins frame = FrameExtents(connection, id);
    const QPoint corner(reply->dst_x - frame.left(), reply->dst_y - frame.top());
    std::free(reply);
    return corner;
}

void MoveX11FrameTo(const QWindow& window, QPoint position, QMargins frame)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const QPoint asked =
        PositionsClient(connection, id) ? position + QPoint(frame.left(), frame.top()) : position;
    const std::array<std::uint32_t, 2> corner{static_cast<std::uint32_t>(asked.x()),
                                              static_cast<std::uint32_t>(asked.y())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner.data());
    xcb_flush(connection);
}
