#include "PictureSet.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

// How an icon theme size is made from the program's pixel art: the drawing
// it starts from, the whole number each pixel is repeated by, and the clear
// border round it. 24 is no whole multiple of either drawing, so it gets the
// 16 x 16 one as it is, framed by four clear pixels on every side, the way
// icon themes pad their small sizes; a stretched chick would blur or grow
// uneven pixels.
struct TIconSize
{
    int size;
    int drawing;
    int factor;
    int border;
};

constexpr TIconSize IconSizes[] = {
    {16, 16, 1, 0}, {24, 16, 1, 4},  {32, 32, 1, 0},  {48, 16, 3, 0},
    {64, 32, 2, 0}, {128, 32, 4, 0}, {256, 32, 8, 0},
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: iconpng SIZE OUTPUT.png\n");
        return 2;
    }
    const int size = QByteArray(argv[1]).toInt();
    for (const TIconSize& how : IconSizes) {
        if (how.size != size) {
            continue;
        }
        const QString output = QString::fromLocal8Bit(argv[2]);
        if (!DrawIcon(how).save(output, "PNG")) {
            std::fprintf(stderr, "iconpng: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "iconpng: no icon of size %s\n", argv[1]);
    return 2;
}
