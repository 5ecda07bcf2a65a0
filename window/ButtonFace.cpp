#include "ButtonFace.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPalette>

namespace {

// One bevel line pair: `topLeft` along the top and left edges, `bottomRight`
// along the bottom and right ones, which also takes the two far corners.
void DrawBevel(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    painter.setPen(topLeft);
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    painter.setPen(bottomRight);
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

void DrawOutline(QPainter& painter, const QRect& r, const QColor& colour)
{
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

// Qt's palette has no window-frame role. The window text colour stands for
// it: black by default like the frame, and it keeps the outline readable
// on the button face in dark colour schemes too.
QColor WindowFrameColour(const QPalette& palette)
{
    return palette.color(QPalette::WindowText);
}

} // namespace

void DrawRaisedFrame(QPainter& painter, const QRect& outer, const QPalette& palette)
{
    DrawBevel(painter, outer, palette.color(QPalette::Light), palette.color(QPalette::Shadow));
    DrawBevel(painter, outer.adjusted(1, 1, -1, -1), palette.color(QPalette::Midlight),
              palette.color(QPalette::Dark));
}

void DrawPushedFrame(QPainter& painter, const QRect& outer, const QPalette& palette)
{
    DrawOutline(painter, outer, palette.color(QPalette::Dark));
}

void DrawFocusOutline(QPainter& painter, const QRect& outer, const QPalette& palette)
{
    DrawOutline(painter, outer, WindowFrameColour(palette));
}

void InvertDottedRect(QImage& image, const QRect& rect)
{
    const auto invert = [&](int x, int y) {
        if ((x - rect.left() + y - rect.top()) % 2 == 0) {
            image.setPixel(x, y, image.pixel(x, y) ^ 0x00ffffffu);
        }
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        invert(x, rect.top());
        invert(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        invert(rect.left(), y);
        invert(rect.right(), y);
    }
}
