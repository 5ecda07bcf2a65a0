#include "WindowPlacement.h"

#include "X11Geometry.h"
#include "X11WindowHints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// A size step larger than any screen.
constexpr int UnreachableStep = 32767;

// Moves `window` to the middle of its screen in its own pixels, frame
// included as far as the window system has told the frame's size yet.
void CentreInWindowPixels(QWidget& window)
{
    const QRect screen = window.screen()->geometry();
    QWindow* native = window.windowHandle();
    if (!native) {
        window.move(screen.topLeft() + CentredPosition(screen.size(), window.size()));
        return;
    }
    // Asked of the native window, the frame is never an old guess.
    const QSize frameSize = window.size().grownBy(native->frameMargins());
    native->setFramePosition(screen.topLeft() + CentredPosition(screen.size(), frameSize));
}

// Moves a shown window to the middle of its screen, frame included. On X11
// it is placed in the X server's pixels, which on a scaled screen are finer
// than the window's.
void CentreWithFrame(QWidget& window)
{
    QWindow& native = *window.windowHandle();
    if (const auto device = X11DeviceGeometry(native)) {
        const QPoint corner =
            device->Screen.topLeft() +
            CentredPosition(device->Screen.size(), device->Client.grownBy(device->Frame));
        MoveX11FrameTo(native, corner, device->Frame);
    } else {
        CentreInWindowPixels(window);
    }
}

// Centres one window when it is first shown and once more when it first
// appears on screen: only then has the window manager put its frame round it.
// Some window managers (kwin) tell the frame's size only after the window
// appears; the window is centred once more at that first report, and never
// for a later change of the frame, such as maximising brings.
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
                CentreInWindowPixels(Window);
                Window.removeEventFilter(this);
                if (QWindow* native = Window.windowHandle()) {
                    native->installEventFilter(this);
                }
            }
            return false;
        }
        QWindow& native = *Window.windowHandle();
        if (!Exposed && event->type() == QEvent::Expose && native.isExposed()) {
            Exposed = true;
            // The frame as Qt has taken it in, in the order of the window
            // manager's events: kwin sets the frame's property on the X
            // server before it has done placing the window, and a move asked
            // for then was seen to be lost.
            CentredWithFrame = native.frameMargins();
            CentreWithFrame(Window);
            Follow(CentredWithFrame);
        } else if (Exposed && (event->type() == QEvent::Move || event->type() == QEvent::Expose)) {
            // The frame's first report comes with a move or an expose,
            // whichever the window manager's next step brings.
            Follow(native.frameMargins());
        }
        return false;
    }

private:
    void Follow(QMargins frameNow)
    {
        switch (LateCentring(CentredWithFrame, frameNow, Window.windowState())) {
        case TLateCentring::WaitForFrame:
            return;
        case TLateCentring::CentreAgain:
            CentreWithFrame(Window);
            break;
        case TLateCentring::Done:
            break;
        }
        Window.windowHandle()->removeEventFilter(this);
        deleteLater();
    }

    QWidget& Window;
    bool Exposed = false;
    QMargins CentredWithFrame;
};

} // namespace

QPoint CentredPosition(QSize screenSize, QSize frameSize)
{
    return {std::max(0, (screenSize.width() - frameSize.width()) / 2),
            std::max(0, (screenSize.height() - frameSize.height()) / 2)};
}

QRect DeviceScreenRect(QRect logical, int factor, QSize rootSize, bool onlyScreen)
{
    if (onlyScreen) {
        return {QPoint(0, 0), rootSize};
    }
    return {logical.topLeft(), logical.size() * factor};
}

TLateCentring LateCentring(QMargins frameWhenCentred, QMargins frameNow, Qt::WindowStates state)
{
    // A frame known at the centring needs no second one: a later change is
    // the window manager's own, as when it maximises the window and drops
    // the frame's border. Qt may take a window for minimised until the
    // window manager has mapped it, so that state says nothing here.
    if (!frameWhenCentred.isNull() || (state & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        return TLateCentring::Done;
    }
    return frameNow.isNull() ? TLateCentring::WaitForFrame : TLateCentring::CentreAgain;
}

TFixedSizeHints FixedSizeHintsFor(QStringView platform, QByteArrayView windowManagerName)
{
    // kwin keeps to a size step even when it maximizes: there a maximize box
    // would do nothing and take room from the caption.
    return platform == u"xcb" && windowManagerName != "KWin" ? TFixedSizeHints::UnreachableStep
                                                             : TFixedSizeHints::MinimumIsMaximum;
}

void CentreAtFirstShowing(QWidget& window)
{
    new TFirstCentring(window);
}

void KeepFrameSize(QWidget& window, QSize size)
{
    window.resize(size);
    window.setMinimumSize(size);
    switch (FixedSizeHintsFor(QGuiApplication::platformName(), X11WindowManagerName())) {
    case TFixedSizeHints::UnreachableStep:
        // Qt passes size steps on to the window system only once there is a
        // native window.
        window.winId();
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
