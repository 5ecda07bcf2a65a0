#include "CardButton.h"

#include "ButtonFace.h"
#include "CardGrid.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr QPoint PictureHeldDown{6, 6};
const QRect FocusRect{QPoint(4, 4), QPoint(36, 36)};

} // namespace

TCardButton::TCardButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Everything is drawn in paintEvent; nothing behind shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCardButton::SetPicture(const TCardPicture& picture)
{
    Shown = picture;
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
        painter.drawImage(isDown() ? PictureHeldDown : PictureAtRest, Shown.Glyph);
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
