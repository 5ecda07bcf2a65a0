#pragma once

#include <QRect>

class QImage;
class QPainter;
class QPalette;

// The pieces a card button is drawn from, in the classic push-button look
// and in the colours of the palette.

// The raised two-pixel frame of a button that is up: light above and left,
// shadow below and right on the outside; midlight and dark inside.
void DrawRaisedFrame(QPainter& painter, const QRect& outer, const QPalette& palette);

// The flat one-pixel line of a button that is held down.
void DrawPushedFrame(QPainter& painter, const QRect& outer, const QPalette& palette);

// The one-pixel outline round a focused button.
void DrawFocusOutline(QPainter& painter, const QRect& outer, const QPalette& palette);

// The dotted focus rectangle: every other pixel of the rectangle's edge,
// starting at its top-left corner, turned to its inverse colour.
void InvertDottedRect(QImage& image, const QRect& rect);
