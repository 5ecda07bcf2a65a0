#include "PictureSet.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

// How an icon theme size is made from the program's pixel art (the build
// reads each size's row from packaging/icon-sizes.txt).
struct TIconSize
{
    int size;
    int drawing;
    int factor;
    int border;
};

QImage DrawIcon(const TIconSize& how)
{
    const QImage art = TPictureSet().ProgramIconImage(how.drawing);
    QImage icon(how.size, how.size, art.format());
    icon.fill(Qt::transparent);
    for (int y = 0; y < how.drawing * how.factor; ++y) {
        for (int x = 0; x < how.drawing * how.factor; ++x) {
            icon.setPixel(how.border + x, how.border + y,
                          art.pixel(x / how.factor, y / how.factor));
        }
    }
    return icon;
}

} // namespace

// Writes one size of the program icon as a PNG file. The desktop's icon theme
// gets its pictures from here at build time, so the icon the launcher shows is
// the very pixel art the program carries, with no second copy to keep in step.
int main(int argc, char* argv[])
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: iconpng SIZE DRAWING FACTOR BORDER OUTPUT.png\n");
        return 2;
    }
    const TIconSize how{QByteArray(argv[1]).toInt(), QByteArray(argv[2]).toInt(),
                        QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt()};
    const bool drawingExists = how.drawing == 16 || how.drawing == 32;
    if (!drawingExists || how.factor < 1 || how.border < 0 ||
        how.drawing * how.factor + 2 * how.border != how.size) {
        std::fprintf(stderr, "iconpng: no icon of size %s from the %s-pixel drawing\n", argv[1],
                     argv[2]);
        return 2;
    }
    if (!DrawIcon(how).save(QString::fromLocal8Bit(argv[5]), "PNG")) {
        std::fprintf(stderr, "iconpng: cannot write %s\n", argv[5]);
        return 1;
    }
    return 0;
}
