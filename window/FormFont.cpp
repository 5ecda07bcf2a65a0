#include "FormFont.h"

#include <QStringList>

QFont FormFont(int pixelSize, bool bold)
{
    QFont font;
    // Given one name only, Qt settles on a Latin face and draws the Japanese
    // in whatever fixed-width fallback fontconfig offers; the list keeps it
    // on proportional Japanese Gothic faces. IPAPGothic has the same widths
    // as the first.
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
