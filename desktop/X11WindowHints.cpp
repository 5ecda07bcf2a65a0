#include "X11WindowHints.h"

#include "X11Properties.h"

#include <QEvent>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

namespace {

// The window manager hints that Motif defined and every X11 window manager
// reads.
enum MotifFlag : std::uint32_t
{
    MotifFunctions = 1U << 0,
    MotifDecorations = 1U << 1
};
enum MotifFunction : std::uint32_t
{
    FunctionMove = 1U << 2,
    FunctionMinimize = 1U << 3,
    FunctionMaximize = 1U << 4,
    FunctionClose = 1U << 5,
};
enum MotifDecoration : std::uint32_t
{
    DecorationBorder = 1U << 1,
    DecorationTitle = 1U << 3,
    DecorationMenu = 1U << 4,
    DecorationMinimize = 1U << 5,
    DecorationMaximize = 1U << 6,
};

// Writes a window's hints whenever it is about to be shown: the native
// window exists by then and is not mapped yet. Qt writes its own Motif hints
// when it makes the native window, and these replace them. Asking for the
// native window any earlier would make every sibling widget native too.
class THintsAtShowing : public QObject
{
public:
    THintsAtShowing(QWidget& window, std::function<void(xcb_connection_t*, xcb_window_t)> write)
        : QObject(&window), Write(std::move(write))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        xcb_connection_t* connection = X11Connection();
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && connection && window->windowHandle()) {
            Write(connection, static_cast<xcb_window_t>(window->windowHandle()->winId()));
            xcb_flush(connection);
        }
        return false;
    }

private:
    std::function<void(xcb_connection_t*, xcb_window_t)> Write;
};

void SetMotifHints(QWidget& window, std::uint32_t functions, std::uint32_t decorations)
{
    new THintsAtShowing(window, [=](xcb_connection_t* connection, xcb_window_t id) {
        const xcb_atom_t hints = Atom(connection, "_MOTIF_WM_HINTS");
        const std::array<std::uint32_t, 5> value{MotifFunctions | MotifDecorations, functions,
                                                 decorations, 0, 0};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, value.size(),
                            value.data());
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
    new THintsAtShowing(window, [=](xcb_connection_t* connection, xcb_window_t id) {
        const auto set = [&](xcb_atom_t property, xcb_atom_t type, const QByteArray& text) {
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, type, 8,
                                static_cast<std::uint32_t>(text.size()), text.constData());
        };
        // Task bars read _NET_WM_ICON_NAME; older ones and pagers read
        // WM_ICON_NAME, which takes Latin-1.
        set(Atom(connection, "_NET_WM_ICON_NAME"), Atom(connection, "UTF8_STRING"), name.toUtf8());
        set(XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, name.toLatin1());
    });
}

QByteArray X11WindowManagerName(const QWindow& window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.handle()) {
        return {};
    }
    // The window manager names itself on the window that the root window's
    // _NET_SUPPORTING_WM_CHECK points to.
    const xcb_window_t root = RootWindow(connection, static_cast<xcb_window_t>(window.winId()));
    const QByteArray check = ReadProperty(
        connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32);
    if (check.size() != sizeof(xcb_window_t)) {
        return {};
    }
    xcb_window_t manager = XCB_WINDOW_NONE;
    std::memcpy(&manager, check.constData(), sizeof manager);
    return ReadProperty(connection, manager, Atom(connection, "_NET_WM_NAME"),
                        Atom(connection, "UTF8_STRING"), 8);
}
