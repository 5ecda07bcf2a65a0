#pragma once

#include "CardButton.h"
#include "Cards.h"
#include "Fixtures.h"
#include "PictureSet.h"
#include "PixelCompare.h"
#include "Unit1.h"

#include <QFontDatabase>
#include <QHash>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

// A main window dealt at midnight, shown and active, as the player first
// sees it.
inline std::unique_ptr<TForm1> ShownForm()
{
    auto form = std::make_unique<TForm1>([] { return 0u; });
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the main window did not become active");
    }
    return form;
}

// The face the windows' text should come out in: ＭＳ Ｐゴシック where it is
// installed, else Ume P Gothic, drawn to its widths; a run that hides both
// from fontconfig names the fallback in EXPECTED_FACE.
inline QString ExpectedFace()
{
    if (qEnvironmentVariableIsSet("EXPECTED_FACE")) {
        return qEnvironmentVariable("EXPECTED_FACE");
    }
    const QStringList installed = QFontDatabase::families();
    return installed.contains(QStringLiteral("MS PGothic")) ||
                   installed.contains(QStringLiteral("ＭＳ Ｐゴシック"))
               ? QStringLiteral("MS PGothic")
               : QStringLiteral("Ume P Gothic");
}

// Whether `family`, the name Qt gives a font, is the face `face` (named in
// English): Qt names a face in the user's language where the font has a
// name in it.
inline bool IsFace(const QString& family, const QString& face)
{
    static const QHash<QString, QStringList> otherNames{
        {QStringLiteral("MS PGothic"), {QStringLiteral("ＭＳ Ｐゴシック")}},
        {QStringLiteral("Ume P Gothic"), {QStringLiteral("梅Pゴシック")}},
        {QStringLiteral("IPAPGothic"), {QStringLiteral("IPA Pゴシック")}}};
    return family == face || otherNames.value(face).contains(family);
}

// A point of the client area (below the menu bar) in window coordinates.
inline QPoint InWindow(const TForm1& form, QPoint client)
{
    return form.centralWidget()->mapTo(&form, client);
}

// A real click at a point of the client area: the window finds the button.
inline void ClickClient(TForm1& form, QPoint client)
{
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, InWindow(form, client));
}

// A real click in the middle of card `card`'s button.
inline void ClickCard(TForm1& form, int card)
{
    QTest::mouseClick(form.Bt(card), Qt::LeftButton, {}, QPoint(20, 20));
}

// The 32 x 32 picture that card `card`'s button shows, read back from its
// painted pixels. The focus dots cross the picture's last column and row at
// every other pixel; those are turned back, so a focused card reads like any.
inline QImage ShownPicture(const TForm1& form, int card)
{
    TCardButton& button = *form.Bt(card);
    QImage shown = button.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(5, 5, 32, 32);
    if (button.hasFocus()) {
        for (int along = 1; along < 31; along += 2) {
            shown.setPixel(31, along, shown.pixel(31, along) ^ 0x00ffffffu);
            shown.setPixel(along, 31, shown.pixel(along, 31) ^ 0x00ffffffu);
        }
        shown.setPixel(31, 31, shown.pixel(31, 31) ^ 0x00ffffffu);
    }
    return shown;
}

// `picture` as a card button shows it: the button face wherever the picture
// has its bottom-left colour.
inline QImage OnButtonFace(const QImage& picture, const QWidget& button)
{
    QImage shown = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb seeThrough = shown.pixel(0, shown.height() - 1);
    const QRgb face = button.palette().color(QPalette::Button).rgb();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == seeThrough) {
                shown.setPixel(x, y, face);
            }
        }
    }
    return shown;
}

// The built-in pictures, decoded apart from the window's own.
inline const TPictureSet& Pictures()
{
    static const TPictureSet pictures;
    return pictures;
}

// What card `card` should show face down, face up and found, from the deal.
inline QImage BackPicture()
{
    return Pictures().Picture(CardBack);
}
inline QImage FacePicture(const TForm1& form, int card)
{
    return Pictures().Picture(FaceSlot(form.Board().CardPair()[card]));
}
inline QImage FoundPicture(const TForm1& form, int card)
{
    return WithRing(FacePicture(form, card), Pictures().Picture(MatchMark));
}

// Whether card `card`'s button shows `picture`; says where it does not.
inline bool Shows(const TForm1& form, int card, const QImage& picture)
{
    const QString difference =
        FirstDifference(ShownPicture(form, card), OnButtonFace(picture, *form.Bt(card)));
    if (!difference.isEmpty()) {
        qWarning("card %d: %s", card, qPrintable(difference));
    }
    return difference.isEmpty();
}

inline bool ShowsBack(const TForm1& form, int card)
{
    return Shows(form, card, BackPicture());
}
