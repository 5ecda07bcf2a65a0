#pragma once

#include <QByteArrayView>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringView>
#include <QtGlobal>

class QWidget;

// Where a window of `frameSize` (frame included) goes to stand in the middle
// of a screen of `screenSize`; never left of or above the screen's corner,
// and never past its far edges where the frame fits.
QPoint CentredPosition(QSize screenSize, QSize frameSize);

// A frame's widths as a window manager tells them: the X server's are
// unsigned 32-bit numbers, Qt's any int.
struct TFrameWidths
{
    qint64 Left;
    qint64 Top;
    qint64 Right;
    qint64 Bottom;
};
// The frame of those widths; null, as a frame not told yet, where they cannot
// be a frame round a window on a screen of `screenSize`: a width below
// zero, or widths together wider or higher than the screen.
QMargins PlausibleFrame(TFrameWidths widths, QSize screenSize);

// A screen in the X server's pixels, from its rectangle in the window's
// pixels at a whole `factor`: the corner is the X server's already, and the
// size was rounded. The only screen is the whole root window of
// `rootSize`; one of several is taken as its rounded size scaled back.
QRect DeviceScreenRect(QRect logical, int factor, QSize rootSize, bool onlyScreen);

// What to do when a window, centred with a frame of `frameWhenCentred`, moves,
// is exposed or activated and now has a frame of `frameNow`;
// `standsWhereAsked` tells whether its frame's corner is where the centring
// put it, `active` whether the window manager has activated it yet.
enum class TLateCentring
{
    Watch,       // the window manager has not told the frame, or not done placing
    CentreAgain, // the frame's first report, or a move the window manager lost
    Done,        // centred, or the window is no longer the game's to place
};
TLateCentring LateCentring(QMargins frameWhenCentred, QMargins frameNow, Qt::WindowStates state,
                           bool standsWhereAsked, bool active);

// How a window is kept at one size.
enum class TFixedSizeHints
{
    // Smallest and largest size the same: no resizing, and no maximise box.
    MinimumIsMaximum,
    // A size step no drag can reach from the window's size: no resizing,
    // while maximising, which ignores steps, stays on offer.
    UnreachableStep,
};
// Which hints, on the `platform` Qt runs on (its name), under the X11
// window manager of `windowManagerName` whose frames show the title bar boxes
// of `titleBarLayout` (GTK's, as "appmenu:close"; empty where unknown).
TFixedSizeHints FixedSizeHintsFor(QStringView platform, QByteArrayView windowManagerName,
                                  QByteArrayView titleBarLayout);

// Centres `window` when it is first shown: by its own size before it
// appears, and once more as soon as the window manager has put its frame
// round it, so the frame ends up in the middle.
void CentreAtFirstShowing(QWidget& window);

// Keeps a top-level window at `size` against dragging its frame while the
// window manager still offers to maximize it.
void KeepFrameSize(QWidget& window, QSize size);
