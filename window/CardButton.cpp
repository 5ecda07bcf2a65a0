#include "CardButton.h"

#include "ButtonFace.h"
#include "CardGrid.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr QPoint PictureAtRest{5, 5};
constexpr QPoint PictureHeldDown{6, 6};
const QRect FocusRect{QPoint(4, 4), QPoint(36, 36)};

// The picture with every pixel of its bottom-left colour made see-through,
// in the format that QPainter draws fastest.
QImage MaskedGlyph(const QImage& picture)
{
    if (picture.isNull()) {
        return {};
    }
    QImage glyph = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The sizes are read once: the loop writes through a pointer, so the
    // compiler would otherwise ask the image for its width at every pixel.
    const int width = glyph.width();
    const int height = glyph.height();
    const QRgb clear = glyph.pixel(0, height - 1);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(glyph.scanLine(y));
        std::replace(line, line + width, clear, QRgb(0));
    }
    return glyph;
}

// A deal gives the one card back to all 24 buttons in a row, so the last
// picture masked is kept with its glyph. The key changes whenever the
// picture's pixels do.
QImage CachedGlyph(const QImage& picture)
{
    static qint64 lastKey = 0;
    static QImage lastGlyph;
    if (picture.cacheKey() != lastKey) {
        lastGlyph = MaskedGlyph(picture);
        lastKey = picture.cacheKey();
    }
    return lastGlyph;
}

} // namespace

TCardButton::TCardButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Everything is drawn in paintEvent; nothing behind shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCardButton::SetPicture(const QImage& picture)
{
    Given = picture;
    Glyph = CachedGlyph(picture);
    update();
}

QSize TCardButton::sizeHint() const
{
    return {CardButtonSide, CardButtonSide};
}

QImage TCardButton::Render() const
{
    const QPalette& colours = palette();
    QImage face(size(), QImage::Format_RGB32);
    face.fill(colours.color(QPalette::Button));
    {
        QPainter painter(&face);
        QRect frame = face.rect();
        // The window remembers its focused button while another window is
        // active; the outline stays on it then.
        if (window()->focusWidget() == this) {
            DrawFocusOutline(painter, frame, colours);
            frame.adjust(1, 1, -1, -1);
        }
        if (isDown()) {
            DrawPushedFrame(painter, frame, colours);
        } else {
            DrawRaisedFrame(painter, frame, colours);
        }
        painter.drawImage(isDown() ? PictureHeldDown : PictureAtRest, Glyph);
    }
    // The dotted rectangle says where the keys go, so it only shows while
    // the window takes keys.
    if (hasFocus()) {
        InvertDottedRect(face, FocusRect);
    }
    return face;
}

void TCardButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

void TCardButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        break;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void TCardButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        update();
    }
    QAbstractButton::changeEvent(event);
}
