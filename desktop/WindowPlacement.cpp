#include "WindowPlacement.h"

#include "X11Client.h"
#include "XSettings.h"

#include <QByteArrayList>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <xcb/xcb_icccm.h>

namespace {

// A size step larger than any screen.
constexpr int UnreachableStep = 32767;

QMargins PlausibleFrameMargins(const QWindow& native, const QScreen& screen)
{
    const QMargins frame = native.frameMargins();
    return PlausibleFrame(frame.left(), frame.top(), frame.right(), frame.bottom(),
                          screen.geometry().size());
}

// Centres in the window's own pixels, frame included as far as Qt knows it;
// asked of the native window, which a shown window has, the frame is never an old guess.
void CentreInWindowPixels(QWidget& window, const QScreen& screen)
{
    const QRect area = screen.geometry();
    QWindow& native = *window.windowHandle();
    const QSize frameSize = window.size().grownBy(PlausibleFrameMargins(native, screen));
    native.setFramePosition(area.topLeft() + CentredPosition(area.size(), frameSize));
}

// A shown window's centring in the X server's pixels, which on a scaled
// screen are finer than the window's; none off X11, or once the window is gone.
struct TX11Centring
{
    // With the frame the window manager tells now.
    bool Centred;
    // The position that centres it, by the window's gravity.
    QPoint Request;
};
std::optional<TX11Centring> X11Centring(const QWindow& native, const QScreen& screen)
{
    TX11* x11 = QtX11();
    if (!x11) {
        return std::nullopt;
    }
    xcb_connection_t* connection = x11->Connection;
    const auto id = static_cast<xcb_window_t>(native.winId());
    const xcb_window_t root = x11->Screen->root;
    // One round trip: every request goes out before a reply is awaited.
    const xcb_get_geometry_cookie_t rootGeometry = xcb_get_geometry(connection, root);
    const xcb_translate_coordinates_cookie_t corner =
        xcb_translate_coordinates(connection, id, root, 0, 0);
    const xcb_get_property_cookie_t extents = xcb_ewmh_get_frame_extents(&x11->Ewmh, id);
    const xcb_get_property_cookie_t hints = xcb_icccm_get_wm_normal_hints(connection, id);
    const TX11Reply<xcb_get_geometry_reply_t> rootReply(
        xcb_get_geometry_reply(connection, rootGeometry, nullptr));
    const TX11Reply<xcb_translate_coordinates_reply_t> cornerReply(
        xcb_translate_coordinates_reply(connection, corner, nullptr));
    // Left at zero where the window manager has told no frame.
    xcb_ewmh_get_extents_reply_t widths{};
    xcb_ewmh_get_frame_extents_reply(&x11->Ewmh, extents, &widths, nullptr);
    // A static gravity: the window manager takes a position for the client's
    // corner rather than the frame's.
    xcb_size_hints_t sizeHints{};
    const bool movesClient =
        xcb_icccm_get_wm_normal_hints_reply(connection, hints, &sizeHints, nullptr) &&
        (sizeHints.flags & XCB_ICCCM_SIZE_HINT_P_WIN_GRAVITY) &&
        sizeHints.win_gravity == XCB_GRAVITY_STATIC;
    if (!rootReply || !cornerReply) {
        return std::nullopt;
    }
    const QSize rootSize(rootReply->width, rootReply->height);
    // The application scales by whole numbers only.
    const int factor = qRound(native.devicePixelRatio());
    const QRect area = DeviceScreenRect(screen.geometry(), factor, rootSize,
                                        QGuiApplication::screens().size() == 1);
    const QMargins frame =
        PlausibleFrame(widths.left, widths.top, widths.right, widths.bottom, rootSize);
    const QPoint border(frame.left(), frame.top());
    const QPoint target =
        area.topLeft() + CentredPosition(area.size(), (native.size() * factor).grownBy(frame));
    return TX11Centring{QPoint(cornerReply->dst_x, cornerReply->dst_y) - border == target,
                        movesClient ? target + border : target};
}

// Centres a window as it is shown and as it appears in its frame; again,
// at most MostMoves times, where the window manager tells the frame later
// or loses a move while it still places the window.
class TFirstCentring : public QObject
{
public:
    explicit TFirstCentring(QWidget& window) : QObject(&window), Window(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &Window) {
            if (event->type() == QEvent::Show && !event->spontaneous()) {
                // A desktop puts a new window on the monitor with the pointer.
                QScreen* withPointer = QGuiApplication::screenAt(QCursor::pos());
                Screen = withPointer ? withPointer : Window.screen();
                CentreInWindowPixels(Window, *Screen);
                Window.removeEventFilter(this);
                Window.windowHandle()->installEventFilter(this);
            }
            return false;
        }
        if (!Screen) {
            // The monitor was unplugged while the window was placed on it.
            Stop();
            return false;
        }
        QWindow& native = *Window.windowHandle();
        if (!Exposed && event->type() == QEvent::Expose && native.isExposed()) {
            Exposed = true;
            // The frame as Qt has taken it in, in the order of the window manager's events.
            CentredWithFrame = PlausibleFrameMargins(native, *Screen);
            const std::optional<TX11Centring> now = X11Centring(native, *Screen);
            // Already in the middle with its frame, it is only watched until
            // the window manager is done placing it.
            if (now && now->Centred && !CentredWithFrame.isNull()) {
                Follow(now);
            } else {
                Centre(now);
            }
        } else if (Exposed && (event->type() == QEvent::Move || event->type() == QEvent::Expose ||
                               event->type() == QEvent::FocusIn)) {
            Follow(X11Centring(native, *Screen));
        }
        return false;
    }

private:
    static constexpr int MostMoves = 3;

    void Centre(const std::optional<TX11Centring>& centring)
    {
        --MovesLeft;
        if (!centring) {
            CentreInWindowPixels(Window, *Screen);
            return;
        }
        // ConfigureWindow keeps 16 signed bits of a coordinate; a larger one would wrap.
        const auto coordinate = [](int value) {
            return static_cast<std::uint32_t>(
                static_cast<std::int16_t>(std::clamp<int>(value, INT16_MIN, INT16_MAX)));
        };
        const std::array<std::uint32_t, 2> corner{coordinate(centring->Request.x()),
                                                  coordinate(centring->Request.y())};
        xcb_connection_t* connection = QtX11()->Connection;
        xcb_configure_window(connection, static_cast<xcb_window_t>(Window.windowHandle()->winId()),
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner.data());
        xcb_flush(connection);
    }

    void Follow(const std::optional<TX11Centring>& now)
    {
        QWindow& native = *Window.windowHandle();
        const QMargins frameNow = PlausibleFrameMargins(native, *Screen);
        // By the frame told now, which the window manager may have told only since.
        const bool standsCentred = now ? now->Centred : !QtX11();
        const TLateCentring decision = LateCentring(
            CentredWithFrame, frameNow, Window.windowState(), standsCentred, native.isActive());
        if (decision == TLateCentring::Watch) {
            return;
        }
        if (decision == TLateCentring::CentreAgain && MovesLeft > 0) {
            CentredWithFrame = frameNow;
            Centre(now);
            return;
        }
        Stop();
    }

    void Stop()
    {
        Window.windowHandle()->removeEventFilter(this);
        deleteLater();
    }

    QWidget& Window;
    // Chosen once, as the window is first shown.
    QPointer<QScreen> Screen;
    bool Exposed = false;
    QMargins CentredWithFrame;
    int MovesLeft = MostMoves;
};

// What each X11 window manager does with a window kept at one size; one not
// listed does as Openbox does.
struct TWindowManagerWays
{
    QByteArrayView Name;
    // Keeps to a size step when maximising, so a maximise box would do nothing.
    bool MaximiseKeepsSteps;
    // The main window's frame leaves the caption room beside two boxes.
    bool CaptionBesideTwoBoxes;
};
constexpr std::array<TWindowManagerWays, 5> WindowManagers{{
    {"KWin", true, false},
    {"GNOME Shell", false, true},
    {"Mutter", false, true},
    {"Openbox", false, false},
    {"Xfwm4", false, false},
}};

} // namespace

QPoint CentredPosition(QSize screenSize, QSize frameSize)
{
    // Wider than int, so that no size can overflow; a size below zero takes no room.
    const auto centred = [](qint64 screen, qint64 frame) {
        return static_cast<int>(std::max<qint64>(0, (screen - std::max<qint64>(0, frame)) / 2));
    };
    return {centred(screenSize.width(), frameSize.width()),
            centred(screenSize.height(), frameSize.height())};
}

QMargins PlausibleFrame(qint64 left, qint64 top, qint64 right, qint64 bottom, QSize screenSize)
{
    if (std::min({left, top, right, bottom}) < 0 || left + right > screenSize.width() ||
        top + bottom > screenSize.height()) {
        return {};
    }
    // Each width is now no larger than the screen, which an int holds.
    return QMargins(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                    static_cast<int>(bottom));
}

QRect DeviceScreenRect(QRect logical, int factor, QSize rootSize, bool onlyScreen)
{
    if (onlyScreen) {
        return {QPoint(0, 0), rootSize};
    }
    return {logical.topLeft(), logical.size() * factor};
}

TLateCentring LateCentring(QMargins frameWhenCentred, QMargins frameNow, Qt::WindowStates state,
                           bool standsCentred, bool active)
{
    // Maximised or full screen, the window is the window manager's to place.
    // Qt may take it for minimised until it is mapped, which says nothing.
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return TLateCentring::Done;
    }
    if (frameNow.isNull()) {
        return TLateCentring::Watch;
    }
    // Centred without a frame, it is centred with the first one reported.
    if (frameWhenCentred.isNull() || !standsCentred) {
        return TLateCentring::CentreAgain;
    }
    // KWin was seen to place the window again after the centring had landed;
    // a window manager is done placing once it activates the window.
    return active ? TLateCentring::Done : TLateCentring::Watch;
}

TFixedSizeHints FixedSizeHintsFor(QStringView platform, QByteArrayView windowManagerName,
                                  QByteArrayView titleBarLayout)
{
    if (platform != u"xcb") {
        return TFixedSizeHints::MinimumIsMaximum;
    }
    const auto* ways = std::find_if(
        WindowManagers.begin(), WindowManagers.end(),
        [&](const TWindowManagerWays& known) { return known.Name == windowManagerName; });
    // Where a third box crowds the caption, the turn count wins over maximising.
    // With no layout published, GTK shows all three.
    const QByteArrayList boxes = titleBarLayout.toByteArray().replace(':', ',').split(',');
    const bool threeBoxes =
        titleBarLayout.isEmpty() ||
        (boxes.contains("minimize") && boxes.contains("maximize") && boxes.contains("close"));
    if (ways != WindowManagers.end() &&
        (ways->MaximiseKeepsSteps || (ways->CaptionBesideTwoBoxes && threeBoxes))) {
        return TFixedSizeHints::MinimumIsMaximum;
    }
    return TFixedSizeHints::UnreachableStep;
}

void CentreAtFirstShowing(QWidget& window)
{
    new TFirstCentring(window);
}

void KeepFrameSize(QWidget& window, QSize size)
{
    window.resize(size);
    window.setMinimumSize(size);
    TX11Desktop desktop;
    if (TX11* x11 = QtX11()) {
        // Qt passes size steps on only once there is a native window.
        window.winId();
        desktop = X11Desktop(*x11);
    }
    if (FixedSizeHintsFor(QGuiApplication::platformName(), desktop.WindowManagerName,
                          XSettingsString(desktop.XSettings, "Gtk/DecorationLayout")) ==
        TFixedSizeHints::MinimumIsMaximum) {
        window.setMaximumSize(size);
        return;
    }
    // Window managers drop the maximise box where the smallest and largest
    // sizes agree; maximising ignores steps, and no drag can take this one.
    window.setBaseSize(size);
    window.setSizeIncrement(UnreachableStep, UnreachableStep);
}
