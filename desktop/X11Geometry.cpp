#include "X11Geometry.h"

#include "WindowPlacement.h"
#include "X11Properties.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

QSize RootSize(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(
        connection, xcb_get_geometry(connection, RootWindow(connection, window)), nullptr);
    const QSize size = reply ? QSize(reply->width, reply->height) : QSize();
    std::free(reply);
    return size;
}

// Frame widths as the window manager publishes them: left, right, top,
// bottom; null while it has not, or where they cannot be a frame on the
// window's X screen.
QMargins FrameExtents(xcb_connection_t* connection, xcb_window_t window)
{
    const QByteArray extents = ReadProperty(
        connection, window, Atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32);
    std::array<std::uint32_t, 4> widths{};
    if (extents.size() != sizeof widths) {
        return {};
    }
    std::memcpy(widths.data(), extents.constData(), sizeof widths);
    return PlausibleFrame({widths[0], widths[2], widths[1], widths[3]},
                          RootSize(connection, window));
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
        ReadProperty(connection, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32);
    std::array<std::uint32_t, GravityField + 1> fields{};
    if (hints.size() < static_cast<qsizetype>(sizeof fields)) {
        return false;
    }
    std::memcpy(fields.data(), hints.constData(), sizeof fields);
    return (fields[0] & GravityGiven) && fields[GravityField] == XCB_GRAVITY_STATIC;
}

// A coordinate as a ConfigureWindow request carries it: the protocol keeps
// 16 signed bits of the 32-bit value, so a larger one would wrap round.
std::uint32_t X11Coordinate(int value)
{
    return static_cast<std::uint32_t>(
        static_cast<std::int16_t>(std::clamp<int>(value, INT16_MIN, INT16_MAX)));
}

} // namespace

std::optional<TDeviceGeometry> X11DeviceGeometry(const QWindow& window, const QScreen& screen)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.handle()) {
        return std::nullopt;
    }
    // The application scales by whole numbers only.
    const int factor = qRound(window.devicePixelRatio());
    const auto id = static_cast<xcb_window_t>(window.winId());
    return TDeviceGeometry{DeviceScreenRect(screen.geometry(), factor, RootSize(connection, id),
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
        connection, xcb_translate_coordinates(connection, id, RootWindow(connection, id), 0, 0),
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
    const std::array<std::uint32_t, 2> corner{X11Coordinate(asked.x()), X11Coordinate(asked.y())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner.data());
    xcb_flush(connection);
}
