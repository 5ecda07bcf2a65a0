#pragma once

#include "CardButton.h"
#include "Cards.h"
#include "Fixtures.h"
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

// What every button shows, as the pictures they were given.
inline bool ShowsBack(const TForm1& form, int card)
{
    return form.Bt(card)->Picture() == form.CardImages().BackBitmap();
}
