#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// Where a window of `frameSize` (frame included) goes to stand in the middle
// of a screen of `screenSize`; never left of or above the screen's corner.
QPoint CentredPosition(QSize screenSize, QSize frameSize);

// Centres `window` when it is first shown: by its own size before it
// appears, and once more as soon as the window manager has put its frame
// round it, so the frame ends up in the middle.
void CentreAtFirstShowing(QWidget& window);

// Keeps a top-level window at `size` against dragging its frame while the
// window manager still offers to maximize it.
void KeepFrameSize(QWidget& window, QSize size);
