#pragma once

class QByteArray;
class QString;
class QWidget;
class QWindow;

// What an X11 window manager reads from a top-level window before it maps
// it: the frame's functions and boxes, and the name a task bar shows. Each
// is written whenever the window is about to be shown; off X11 nothing is.

// The main window: moves, minimizes, maximizes and closes, but its frame
// offers no resizing, neither a handle nor a drag of its edges.
void UseFixedFrameHints(QWidget& window);

// The About window: moves and closes; no minimize, maximize or resize.
void UseToolWindowHints(QWidget& window);

// The task bar shows `name` for the window whatever its caption says.
void SetTaskBarName(QWidget& window, const QString& name);

// The name that the X11 window manager of the screen `window` is on gives
// itself ("KWin", "Openbox", "Xfwm4", "GNOME Shell"...); empty off X11 or
// where it gives none.
QByteArray X11WindowManagerName(const QWindow& window);
