#pragma once

class QString;
class QWidget;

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

// Whether the running X11 window manager maximizes a window whose resize
// step its size cannot take: kwin keeps to the step and leaves such a
// window as it is. False off X11.
bool WindowManagerMaximizesPastSizeSteps();
