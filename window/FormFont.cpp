#include "FormFont.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

QFont FormFont(int pixelSize, bool bold)
{
    // Asked for a face it does not have, Qt settles on a Latin one and draws
    // the Japanese in whatever fixed-width fallback fontconfig offers, so the
    // font names the first of these proportional Japanese Gothic faces that
    // is installed (IPAPGothic has the same widths as the first), and that
    // one alone: for a missing name, or for every name after the first, Qt
    // would sort the whole font database into fontconfig's fallback order.
    static const QStringList faces{
        QStringLiteral("ＭＳ Ｐゴシック"),  QStringLiteral("IPAPGothic"),
        QStringLiteral("VL PGothic"),       QStringLiteral("TakaoPGothic"),
        QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")};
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
    return font;
}
