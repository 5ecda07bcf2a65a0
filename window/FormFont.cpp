#include "FormFont.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>

namespace {

// Text drawn up to this many screen pixels high goes without smoothing, each
// stem a whole pixel wide, as such small labels and menus always looked;
// larger text, and all text on a screen of more pixels to the point, is
// smoothed.
constexpr int LargestCrispPixelSize = 12;

} // namespace

QFont FormFont(int pixelSize, bool bold)
{
    // Asked for a face it does not have, Qt settles on a Latin one and draws
    // the Japanese in whatever fixed-width fallback fontconfig offers, so the
    // font names the first of these proportional Japanese Gothic faces that
    // is installed, and that one alone: for a missing name, or for every name
    // after the first, Qt would sort the whole font database into
    // fontconfig's fallback order. Ume P Gothic is drawn to the first one's
    // widths, and with full hinting it lays out the labels to the pixel;
    // in IPAPGothic they differ by up to 7 pixels in width and come out a
    // pixel taller, which still leaves every text whole.
    static const QStringList faces{
        QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Ume P Gothic"),
        QStringLiteral("IPAPGothic"),      QStringLiteral("VL PGothic"),
        QStringLiteral("TakaoPGothic"),    QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("IPAGothic")};
    const QStringList installed = QFontDatabase::families();
    const auto face = std::find_if(faces.begin(), faces.end(),
                                   [&](const QString& name) { return installed.contains(name); });
    QFont font;
    if (face != faces.end()) {
        font.setFamily(*face);
    } else {
        font.setFamilies(faces);
    }
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Glyph advances rounded to whole pixels, as the label sizes assume.
    font.setHintingPreference(QFont::PreferFullHinting);
    if (pixelSize * qGuiApp->devicePixelRatio() <= LargestCrispPixelSize) {
        font.setStyleStrategy(QFont::NoAntialias);
    }
    return font;
}
