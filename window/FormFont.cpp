#include "FormFont.h"

#include "FormFaces.h"

#include <QGuiApplication>
#include <QStringList>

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
    // font names the first of FormFaces that is installed, and that one
    // alone: for a missing name, or for every name after the first, Qt would
    // sort the whole font database into fontconfig's fallback order. The
    // name is the one Qt lists the face under, which follows the locale.
    static const QString installed = QString::fromStdString(InstalledFormFace());
    QFont font;
    if (!installed.isEmpty()) {
        font.setFamily(installed);
    } else {
        QStringList faces;
        for (const char* face : FormFaces) {
            faces << QString::fromUtf8(face);
        }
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
