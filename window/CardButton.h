#pragma once

#include "CardPicture.h"

#include <QAbstractButton>

// A card on the table: a push-button that shows one 32 x 32 picture and no
// text. The colour of the picture's bottom-left pixel is left out, so the
// button face shows through there.
class TCardButton : public QAbstractButton
{
    Q_OBJECT

public:
    // Where the picture's top-left corner stands while the button is up.
    static constexpr QPoint PictureAtRest{5, 5};

    explicit TCardButton(QWidget* parent = nullptr);

    // Keeps a copy of `picture`: drawing into the caller's image later does
    // not change the button until it is given the picture again.
    void SetPicture(const TCardPicture& picture);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The whole button as it looks in its present state, pixel for pixel.
    QImage Render() const;

    TCardPicture Shown;
};
