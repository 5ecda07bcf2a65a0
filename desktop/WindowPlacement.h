#pragma once

#include <QByteArrayView>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringView>
#include <QtGlobal>

class QWidget;

// The corner for a frame of `frameSize` to stand in the middle of a screen,
// never past its top-left corner.
QPoint CentredPosition(QSize screenSize, QSize frameSize);

// A window manager's frame widths as margins; null, as a frame not told yet,
// where they cannot frame anything on the screen: one below zero, or together
// wider or higher than the screen. The X server's are unsigned 32-bit, Qt's any int.
QMargins PlausibleFrame(qint64 left, qint64 top, qint64 right, qint64 bottom, QSize screenSize);

// A screen in the X server's pixels, from its rectangle in the window's at a
// whole `factor`. The size was rounded, so the only screen is the whole root.
QRect DeviceScreenRect(QRect logical, int factor, QSize rootSize, bool onlyScreen);

// What to do when a window centred with `frameWhenCentred` moves, is exposed
// or activated, and now has `frameNow`.
enum class TLateCentring
{
    Watch,       // the window manager has not told the frame, or not done placing
    CentreAgain, // the frame's first report, or a move the window manager lost
    Done,        // centred, or the window is no longer the game's to place
};
TLateCentring LateCentring(QMargins frameWhenCentred, QMargins frameNow, Qt::WindowStates state,
                           bool standsCentred, bool active);

// How a window is kept at one size.
enum class TFixedSizeHints
{
    // Smallest and largest size the same: no resizing, and no maximise box.
    MinimumIsMaximum,
    // A size step no drag can reach: no resizing, while maximising, which
    // ignores steps, stays on offer.
    UnreachableStep,
};
// `titleBarLayout` is GTK's list of title bar boxes, as "appmenu:close".
TFixedSizeHints FixedSizeHintsFor(QStringView platform, QByteArrayView windowManagerName,
                                  QByteArrayView titleBarLayout);

// Centres `window` as it is first shown, and again once the window manager
// has put its frame round it, so that the frame stands in the middle.
void CentreAtFirstShowing(QWidget& window);

// Keeps a top-level window at `size`, while the window manager still offers
// to maximise it where it can.
void KeepFrameSize(QWidget& window, QSize size);
