#pragma once

class QString;
class QWidget;

// What an X11 window manager reads from a top-level window before it maps
// it; off X11 nothing is written.

// The main window: moves, minimizes, maximizes and closes, but offers no
// resizing, neither a handle nor a drag of its edges.
void UseFixedFrameHints(QWidget& window);

// The About window: moves and closes; no minimize, maximize or resize.
void UseToolWindowHints(QWidget& window);

// The task bar shows `name` for the window whatever its caption says.
void SetTaskBarName(QWidget& window, const QString& name);
