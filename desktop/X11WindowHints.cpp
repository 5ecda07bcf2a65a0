#include "X11WindowHints.h"

#include "X11Client.h"

#include <QEvent>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <xcb/xcb_icccm.h>

namespace {

// The window manager hints Motif defined and every X11 window manager reads,
// with both the functions and the decorations given.
constexpr std::uint32_t MotifFlags = 0b11;
enum TMotifFunction : std::uint32_t
{
    FunctionMove = 1U << 2,
    FunctionMinimize = 1U << 3,
    FunctionMaximize = 1U << 4,
    FunctionClose = 1U << 5,
};
enum TMotifDecoration : std::uint32_t
{
    DecorationBorder = 1U << 1,
    DecorationTitle = 1U << 3,
    DecorationMenu = 1U << 4,
    DecorationMinimize = 1U << 5,
    DecorationMaximize = 1U << 6,
};

// Written as the window is shown, when it is not mapped yet: they replace the
// Motif hints Qt writes, and asking for the native window any earlier would
// make every sibling widget native too.
class THintsAtShowing : public QObject
{
public:
    THintsAtShowing(QWidget& window, std::function<void(TX11&, xcb_window_t)> write)
        : QObject(&window), Write(std::move(write))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        TX11* x11 = QtX11();
        const QWindow* native = static_cast<QWidget*>(watched)->windowHandle();
        if (event->type() == QEvent::Show && x11 && native) {
            Write(*x11, static_cast<xcb_window_t>(native->winId()));
            xcb_flush(x11->Connection);
        }
        return false;
    }

private:
    std::function<void(TX11&, xcb_window_t)> Write;
};

void SetMotifHints(QWidget& window, std::uint32_t functions, std::uint32_t decorations)
{
    new THintsAtShowing(window, [=](TX11& x11, xcb_window_t id) {
        const std::array<std::uint32_t, 5> value{MotifFlags, functions, decorations, 0, 0};
        xcb_change_property(x11.Connection, XCB_PROP_MODE_REPLACE, id, x11.MotifHints,
                            x11.MotifHints, 32, value.size(), value.data());
    });
}

} // namespace

void UseFixedFrameHints(QWidget& window)
{
    SetMotifHints(window, FunctionMove | FunctionMinimize | FunctionMaximize | FunctionClose,
                  DecorationBorder | DecorationTitle | DecorationMenu | DecorationMinimize |
                      DecorationMaximize);
}

void UseToolWindowHints(QWidget& window)
{
    SetMotifHints(window, FunctionMove | FunctionClose,
                  DecorationBorder | DecorationTitle | DecorationMenu);
}

void SetTaskBarName(QWidget& window, const QString& name)
{
    new THintsAtShowing(window, [utf8 = name.toUtf8(), latin1 = name.toLatin1()](TX11& x11,
                                                                                 xcb_window_t id) {
        // Task bars read _NET_WM_ICON_NAME; older ones and pagers read
        // WM_ICON_NAME, which takes Latin-1.
        xcb_ewmh_set_wm_icon_name(&x11.Ewmh, id, static_cast<std::uint32_t>(utf8.size()),
                                  utf8.constData());
        xcb_icccm_set_wm_icon_name(x11.Connection, id, XCB_ATOM_STRING, 8,
                                   static_cast<std::uint32_t>(latin1.size()), latin1.constData());
    });
}
