#include "WindowPlacement.h"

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

// Moves `window` to the middle of its screen, frame included as far as the
// window system has told the frame's size yet.
void CentreOnScreen(QWidget& window)
{
    const QRect screen = window.screen()->geometry();
    QWindow* native = window.windowHandle();
    if (!native) {
        window.move(screen.topLeft() + CentredPosition(screen.size(), window.size()));
        return;
    }
    // Asked of the native window, the frame is never an old guess.
    const QMargins frame = native->frameMargins();
    const QSize frameSize = window.size().grownBy(frame);
    native->setFramePosition(screen.topLeft() + CentredPosition(screen.size(), frameSize));
}

// Centres one window when it is first shown and once more when it first
// appears on screen: only then has the window manager put its frame round it.
// Some window managers (kwin) tell the frame's size only after the window
// appears; the window is centred once more as soon as that size is known.
class TFirstCentring : public QObject
{
public:
    explicit TFirstCentring(QWidget& window) : QObject(&window), Window(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &Window && event->type() == QEvent::Show && !event->spontaneous()) {
            CentreOnScreen(Window);
            Window.removeEventFilter(this);
            if (QWindow* native = Window.windowHandle()) {
                native->installEventFilter(this);
            }
        } else if (watched != &Window && !Exposed && event->type() == QEvent::Expose &&
                   Window.windowHandle()->isExposed()) {
            // Where moving a window exposes it again (offscreen does), further
            // exposes must not centre it again.
            Exposed = true;
            CentredWithFrame = Window.windowHandle()->frameMargins();
            CentreOnScreen(Window);
        } else if (watched != &Window && Exposed && event->type() == QEvent::Move &&
                   Window.windowHandle()->frameMargins() != CentredWithFrame) {
            watched->removeEventFilter(this);
            deleteLater();
            CentreOnScreen(Window);
        }
        return false;
    }

private:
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

void CentreAtFirstShowing(QWidget& window)
{
    new TFirstCentring(window);
}

void KeepFrameSize(QWidget& window, QSize size)
{
    window.resize(size);
    window.setMinimumSize(size);
    // kwin keeps to the step below when it maximizes: there a maximize box
    // would do nothing and take room from the caption.
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        WindowManagerMaximizesPastSizeSteps()) {
        // Qt passes size steps on to the window system only once there is a
        // native window.
        window.winId();
        // X11 window managers drop the maximize box from a window whose
        // smallest and largest sizes agree. A resize step too big to take
        // from the window's own size leaves nothing for a drag to do, and
        // maximizing ignores steps.
        window.setBaseSize(size);
        window.setSizeIncrement(UnreachableStep, UnreachableStep);
    } else {
        window.setMaximumSize(size);
    }
}
