#include "WindowPlacement.h"

#include "X11Client.h"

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
#include <optional>

namespace {

// A size step larger than any screen.
constexpr int UnreachableStep = 32767;

QMargins PlausibleFrameMargins(const QWindow& native, const QScreen& screen)
{
    const QMargins frame = native.frameMargins();
    return PlausibleFrame({frame.left(), frame.top(), frame.right(), frame.bottom()},
                          screen.geometry().size());
}

// Centres in the window's own pixels, frame included as far as Qt knows it.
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

// The centring of a shown window in the X server's pixels, which on a scaled
// screen are finer than the window's: a one-pixel border is a third of one
// at three times.
struct TX11Centring
{
    // Where the frame's corner goes, and stands now.
    QPoint Target;
    QPoint Corner;
    // The position to ask for, by the window's gravity.
    QPoint Request;
};
std::optional<TX11Centring> X11Centring(const QWindow& native, const QScreen& screen)
{
    const std::optional<TX11Frame> x11 = X11Frame(native);
    if (!x11) {
        return std::nullopt;
    }
    // The application scales by whole numbers only.
    const int factor = qRound(native.devicePixelRatio());
    const QRect area = DeviceScreenRect(screen.geometry(), factor, x11->RootSize,
                                        QGuiApplication::screens().size() == 1);
    const auto& extents = x11->Extents;
    const QMargins frame =
        PlausibleFrame({extents.left, extents.top, extents.right, extents.bottom}, x11->RootSize);
    const QPoint border(frame.left(), frame.top());
    const QPoint target =
        area.topLeft() + CentredPosition(area.size(), (native.size() * factor).grownBy(frame));
    return TX11Centring{target, x11->ClientCorner - border,
                        x11->MovesClient ? target + border : target};
}

// Centres one window when it is first shown and again when it first
// appears, once the window manager has put its frame round it. A window
// manager may tell the frame only after that, or lose a move while it
// still places the window: the window is centred again then, at most
// MostMoves times. A later change of the frame, as maximising brings, is
// the window manager's.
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
                if (QWindow* native = Window.windowHandle()) {
                    native->installEventFilter(this);
                }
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
            // The frame as Qt has taken it in, in the order of the window
            // manager's events.
            CentredWithFrame = PlausibleFrameMargins(native, *Screen);
            Asked = X11Centring(native, *Screen);
            // Already in the middle with its frame, it is only watched until
            // the window manager is done placing it.
            if (Asked && !CentredWithFrame.isNull() && Asked->Corner == Asked->Target) {
                Follow(Asked);
            } else {
                Centre();
            }
        } else if (Exposed && (event->type() == QEvent::Move || event->type() == QEvent::Expose ||
                               event->type() == QEvent::FocusIn)) {
            Follow(X11Centring(native, *Screen));
        }
        return false;
    }

private:
    static constexpr int MostMoves = 3;

    void Centre()
    {
        if (Asked) {
            MoveX11Window(*Window.windowHandle(), Asked->Request);
        } else {
            CentreInWindowPixels(Window, *Screen);
        }
        --MovesLeft;
    }

    void Follow(const std::optional<TX11Centring>& now)
    {
        QWindow& native = *Window.windowHandle();
        const QMargins frameNow = PlausibleFrameMargins(native, *Screen);
        const bool standsWhereAsked = !Asked || (now && now->Corner == Asked->Target);
        switch (LateCentring(CentredWithFrame, frameNow, Window.windowState(), standsWhereAsked,
                             native.isActive())) {
        case TLateCentring::Watch:
            return;
        case TLateCentring::CentreAgain:
            if (MovesLeft > 0) {
                CentredWithFrame = frameNow;
                Asked = now;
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
    // Chosen once, as the window is first shown.
    QPointer<QScreen> Screen;
    bool Exposed = false;
    QMargins CentredWithFrame;
    // None off X11.
    std::optional<TX11Centring> Asked;
    int MovesLeft = MostMoves;
};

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
    // Maximised or full screen, the window is the window manager's to place.
    // Qt may take it for minimised until it is mapped, which says nothing.
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return TLateCentring::Done;
    }
    if (frameNow.isNull()) {
        return TLateCentring::Watch;
    }
    // Centred without a frame, it is centred with the first one reported.
    if (frameWhenCentred.isNull() || !standsWhereAsked) {
        return TLateCentring::CentreAgain;
    }
    // KWin was seen to place the window again after the centring had landed;
    // a window manager is done placing once it activates the window.
    return active ? TLateCentring::Done : TLateCentring::Watch;
}

namespace {

// What each X11 window manager does with a window kept at one size, by the
// name it gives itself; one not listed does as Openbox does. All of them are
// centred alike: the late centring takes the frame's first report whenever
// it comes, before the window appears or, under KWin, only after.
struct TWindowManagerWays
{
    QByteArrayView Name;
    // Keeps to a size step even when maximising, so that a maximise box
    // would do nothing and take room from the caption.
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

TWindowManagerWays WaysOf(QByteArrayView name)
{
    const auto* known =
        std::find_if(WindowManagers.begin(), WindowManagers.end(),
                     [name](const TWindowManagerWays& ways) { return ways.Name == name; });
    return known != WindowManagers.end() ? *known : TWindowManagerWays{name, false, false};
}

// Whether GTK's title bar layout shows minimize, maximize and close; with
// none published, GTK's default shows all three.
bool CrowdsTheCaption(QByteArrayView titleBarLayout)
{
    if (titleBarLayout.isEmpty()) {
        return true;
    }
    const QByteArrayList items = titleBarLayout.toByteArray().replace(':', ',').split(',');
    return items.contains("minimize") && items.contains("maximize") && items.contains("close");
}

} // namespace

TFixedSizeHints FixedSizeHintsFor(QStringView platform, QByteArrayView windowManagerName,
                                  QByteArrayView titleBarLayout)
{
    if (platform != u"xcb") {
        return TFixedSizeHints::MinimumIsMaximum;
    }
    const TWindowManagerWays ways = WaysOf(windowManagerName);
    // Where a third box crowds the caption, the turn count wins over maximising.
    if (ways.MaximiseKeepsSteps ||
        (ways.CaptionBesideTwoBoxes && CrowdsTheCaption(titleBarLayout))) {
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
    if (QtX11()) {
        // Only a native window tells which X screen, and so which window
        // manager, it is on; Qt passes size steps on only once there is one.
        window.winId();
        desktop = X11Desktop(*window.windowHandle());
    }
    switch (FixedSizeHintsFor(QGuiApplication::platformName(), desktop.WindowManagerName,
                              desktop.TitleBarLayout)) {
    case TFixedSizeHints::UnreachableStep:
        // Window managers drop the maximise box where the smallest and
        // largest sizes agree; a step too big to take leaves a drag nothing
        // to do, and maximising ignores steps.
        window.setBaseSize(size);
        window.setSizeIncrement(UnreachableStep, UnreachableStep);
        break;
    case TFixedSizeHints::MinimumIsMaximum:
        window.setMaximumSize(size);
        break;
    }
}
