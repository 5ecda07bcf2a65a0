#include "WindowPlacement.h"

#include "X11Geometry.h"
#include "X11Properties.h"
#include "X11WindowHints.h"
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
#include <optional>

namespace {

// A size step larger than any screen.
constexpr int UnreachableStep = 32767;

// Whether a GTK title bar layout ("appmenu:close") shows minimize, maximize
// and close; where none is published, GTK's own default shows all three.
bool CrowdsTheCaption(QByteArrayView titleBarLayout)
{
    if (titleBarLayout.isEmpty()) {
        return true;
    }
    const QByteArrayList items = titleBarLayout.toByteArray().replace(':', ',').split(',');
    return items.contains("minimize") && items.contains("maximize") && items.contains("close");
}

// The monitor a desktop puts a new window on: the one with the pointer, or
// the window's own where the pointer is on none.
QScreen& ScreenForNewWindow(const QWidget& window)
{
    QScreen* withPointer = QGuiApplication::screenAt(QCursor::pos());
    return withPointer ? *withPointer : *window.screen();
}

// The frame that Qt has taken in for a window on `screen`, in the window's
// pixels; null where the window manager's widths cannot be a frame.
QMargins PlausibleFrameMargins(const QWindow& native, const QScreen& screen)
{
    const QMargins frame = native.frameMargins();
    return PlausibleFrame({frame.left(), frame.top(), frame.right(), frame.bottom()},
                          screen.geometry().size());
}

// Moves `window` to the middle of `screen` in its own pixels, frame included
// as far as the window system has told the frame's size yet.
void CentreInWindowPixels(QWidget& window, const QScreen& screen)
{
    const QRect area = screen.geometry();
    QWindow* native = window.windowHandle();
    if (!native) {
        window.move(area.topLeft() + CentredPosition(area.size(), window.size()));
        return;
    }
    // Asked of the native window, the frame is never an old guess.
    const QSize frameSize = window.size().grownBy(PlausibleFrameMargins(*native, screen));
    native->setFramePosition(area.topLeft() + CentredPosition(area.size(), frameSize));
}

// Where the frame's corner goes for a shown window to stand in the middle of
// `screen`, in the X server's pixels, which on a scaled screen are finer
// than the window's, and the frame it goes by; none off X11.
struct TX11Centring
{
    QPoint Corner;
    QMargins Frame;
};
std::optional<TX11Centring> CentredX11Corner(const QWindow& native, const QScreen& screen)
{
    const auto device = X11DeviceGeometry(native, screen);
    if (!device) {
        return std::nullopt;
    }
    return TX11Centring{
        device->Screen.topLeft() +
            CentredPosition(device->Screen.size(), device->Client.grownBy(device->Frame)),
        device->Frame};
}

// Moves a shown window to the middle of `screen`, frame included.
void CentreWithFrame(QWidget& window, const QScreen& screen, const std::optional<TX11Centring>& x11)
{
    if (x11) {
        MoveX11FrameTo(*window.windowHandle(), x11->Corner, x11->Frame);
    } else {
        CentreInWindowPixels(window, screen);
    }
}

// Centres one window when it is first shown and once more when it first
// appears on screen: only then has the window manager put its frame round it.
// Some window managers (kwin) tell the frame's size only after the window
// appears, and may lose a move asked for while they still place the window;
// the window is centred again at that first report, or where the window
// manager put it elsewhere, until it stands in the middle. Then the
// centring is done, and a later change of the frame, such as maximising
// brings, is the window manager's.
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
                Screen = &ScreenForNewWindow(Window);
                CentreInWindowPixels(Window, *Screen);
                Window.removeEventFilter(this);
                if (QWindow* native = Window.windowHandle()) {
                    native->installEventFilter(this);
                }
            }
            return false;
        }
        QWindow& native = *Window.windowHandle();
        if (!Screen) {
            // The monitor was unplugged while the window was placed on it.
            Stop();
            return false;
        }
        if (!Exposed && event->type() == QEvent::Expose && native.isExposed()) {
            Exposed = true;
            // The frame as Qt has taken it in, in the order of the window
            // manager's events.
            CentredWithFrame = PlausibleFrameMargins(native, *Screen);
            Asked = CentredX11Corner(native, *Screen);
            // Already in the middle with its frame, the window is not moved;
            // it is watched until the window manager is done placing it.
            if (Asked && !CentredWithFrame.isNull() && StandsWhereAsked()) {
                Follow();
            } else {
                Centre();
            }
        } else if (Exposed && (event->type() == QEvent::Move || event->type() == QEvent::Expose ||
                               event->type() == QEvent::FocusIn)) {
            // The frame's first report, or where the window manager put the
            // window, comes with a move or an expose, whichever its next
            // step brings.
            Follow();
        }
        return false;
    }

private:
    // However a window manager places the window, it is not moved more
    // often than this.
    static constexpr int MostMoves = 3;

    void Centre()
    {
        CentreWithFrame(Window, *Screen, Asked);
        --MovesLeft;
    }

    bool StandsWhereAsked() const
    {
        return !Asked || X11FrameCorner(*Window.windowHandle()) == Asked->Corner;
    }

    void Follow()
    {
        QWindow& native = *Window.windowHandle();
        const QMargins frameNow = PlausibleFrameMargins(native, *Screen);
        switch (LateCentring(CentredWithFrame, frameNow, Window.windowState(), StandsWhereAsked(),
                             native.isActive())) {
        case TLateCentring::Watch:
            return;
        case TLateCentring::CentreAgain:
            if (MovesLeft > 0) {
                CentredWithFrame = frameNow;
                Asked = CentredX11Corner(native, *Screen);
                Centre();
                return;
            }
            break;
        case TLateCentring::Done:
            break;
        }
        Stop();
    }

    void Stop()
    {
        Window.windowHandle()->removeEventFilter(this);
        deleteLater();
    }

    QWidget& Window;
    // Where the window is centred, chosen once as it is first shown.
    QPointer<QScreen> Screen;
    bool Exposed = false;
    QMargins CentredWithFrame;
    // Where the frame's corner was asked to go, in the X server's pixels.
    std::optional<TX11Centring> Asked;
    int MovesLeft = MostMoves;
};

} // namespace

QPoint CentredPosition(QSize screenSize, QSize frameSize)
{
    // Worked out wider than int, so that no size can overflow it; a size
    // below zero takes no room.
    const auto centred = [](qint64 screen, qint64 frame) {
        return static_cast<int>(std::max<qint64>(0, (screen - std::max<qint64>(0, frame)) / 2));
    };
    return {centred(screenSize.width(), frameSize.width()),
            centred(screenSize.height(), frameSize.height())};
}

QMargins PlausibleFrame(TFrameWidths widths, QSize screenSize)
{
    const bool negative = std::min({widths.Left, widths.Top, widths.Right, widths.Bottom}) < 0;
    if (negative || widths.Left + widths.Right > screenSize.width() ||
        widths.Top + widths.Bottom > screenSize.height()) {
        return {};
    }
    // Each width is now no larger than the screen, which an int holds.
    return QMargins(static_cast<int>(widths.Left), static_cast<int>(widths.Top),
                    static_cast<int>(widths.Right), static_cast<int>(widths.Bottom));
}

QRect DeviceScreenRect(QRect logical, int factor, QSize rootSize, bool onlyScreen)
{
    if (onlyScreen) {
        return {QPoint(0, 0), rootSize};
    }
    return {logical.topLeft(), logical.size() * factor};
}

TLateCentring LateCentring(QMargins frameWhenCentred, QMargins frameNow, Qt::WindowStates state,
                           bool standsWhereAsked, bool active)
{
    // A maximised or full-screen window is the window manager's to place.
    // Qt may take a window for minimised until the window manager has mapped
    // it, so that state says nothing here.
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return TLateCentring::Done;
    }
    if (frameNow.isNull()) {
        return TLateCentring::Watch;
    }
    // Centred without a frame, the window is centred with it at the first
    // report. Centred with one, it is done once it stands where it was put:
    // a later change of the frame is the window manager's own, as when it
    // maximises the window and drops the frame's border.
    if (frameWhenCentred.isNull() || !standsWhereAsked) {
        return TLateCentring::CentreAgain;
    }
    // kwin was seen to carry out a placement of its own after the centring
    // had landed; it is done placing once it activates the window.
    return active ? TLateCentring::Done : TLateCentring::Watch;
}

TFixedSizeHints FixedSizeHintsFor(QStringView platform, QByteArrayView windowManagerName,
                                  QByteArrayView titleBarLayout)
{
    // kwin keeps to a size step even when it maximizes: there a maximize box
    // would do nothing and take room from the caption.
    if (platform != u"xcb" || windowManagerName == "KWin") {
        return TFixedSizeHints::MinimumIsMaximum;
    }
    // mutter's frame of the main window leaves the caption room beside two
    // boxes. Where the layout asks for a third, the turn count wins over the
    // maximize box.
    const bool mutter = windowManagerName == "GNOME Shell" || windowManagerName == "Mutter";
    if (mutter && CrowdsTheCaption(titleBarLayout)) {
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
    QByteArray windowManager;
    QByteArray titleBarLayout;
    if (X11Connection()) {
        // The window manager and its settings are those of the X screen the
        // window is on, which only a native window tells. Qt also passes
        // size steps on to the window system only once there is one.
        window.winId();
        windowManager = X11WindowManagerName(*window.windowHandle());
        titleBarLayout = X11TitleBarLayout(*window.windowHandle());
    }
    switch (FixedSizeHintsFor(QGuiApplication::platformName(), windowManager, titleBarLayout)) {
    case TFixedSizeHints::UnreachableStep:
        // X11 window managers drop the maximize box from a window whose
        // smallest and largest sizes agree. A resize step too big to take
        // from the window's own size leaves nothing for a drag to do, and
        // maximizing ignores steps.
        window.setBaseSize(size);
        window.setSizeIncrement(UnreachableStep, UnreachableStep);
        break;
    case TFixedSizeHints::MinimumIsMaximum:
        window.setMaximumSize(size);
        break;
    }
}
