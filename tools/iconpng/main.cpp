#include "PictureSet.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdio>

// Writes one size of the program icon as a PNG file. The desktop's icon theme
// gets its pictures from here at build time, so the icon the launcher shows is
// the very pixel art the program carries, with no second copy to keep in step.
int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: iconpng SIZE OUTPUT.png\n");
        return 2;
    }
    bool isNumber = false;
    const int size = QByteArray(argv[1]).toInt(&isNumber);
    if (!isNumber || (size != 16 && size != 32)) {
        std::fprintf(stderr, "iconpng: the icon comes in sizes 16 and 32, not %s\n", argv[1]);
        return 2;
    }

    const QImage icon = TPictureSet().ProgramIconImage(size);
    if (icon.size() != QSize(size, size) || !icon.hasAlphaChannel()) {
        std::fprintf(stderr, "iconpng: the %d x %d icon came out wrong\n", size, size);
        return 1;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    if (!icon.save(output, "PNG")) {
        std::fprintf(stderr, "iconpng: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
