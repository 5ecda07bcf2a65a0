#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QScreen;
class QWindow;

// A top-level window's place in the X server's own pixels. On a scaled
// screen these are finer than the window's: a one-pixel frame border is a
// third of a pixel at three times, which no position in the window's pixels
// can take into account.
struct TDeviceGeometry
{
    QRect Screen;
    QSize Client;
    // As far as the window manager has told it; null before it has, or where
    // what it told cannot be a frame.
    QMargins Frame;
};

// The window's geometry for standing on `screen`; off X11, or before the
// window has a native window, there is none.
std::optional<TDeviceGeometry> X11DeviceGeometry(const QWindow& window, const QScreen& screen);

// Asks the window manager to put the top-left corner of the window's frame
// at `position` of the X screen.
void MoveX11FrameTo(const QWindow& window, QPoint position, QMargins frame);

// Where the top-left corner of the window's frame stands on the X screen
// now, by the frame the window manager has told; none off X11.
std::optional<QPoint> X11FrameCorner(const QWindow& window);
