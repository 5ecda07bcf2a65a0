#include "PictureSet.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QString>

#include <cstdio>

// Writes the 32 x 32 program icon as SVG: one unit square per opaque pixel,
// gathered into one path per colour, so that the chick stays crisp pixel art
// at whatever size the desktop draws it.
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: iconsvg OUTPUT.svg\n");
        return 2;
    }
    const QImage art = TPictureSet().ProgramIconImage(32);
    // Ordered by colour, so that every build writes the same file.
    QMap<QString, QString> squaresByColour;
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            const QColor colour = art.pixelColor(x, y);
            if (colour.alpha() == 0) {
                continue;
            }
            if (colour.alpha() != 255) {
                std::fprintf(stderr, "iconsvg: pixel (%d, %d) is neither clear nor opaque\n", x, y);
                return 1;
            }
            squaresByColour[colour.name()] += QStringLiteral("M%1 %2h1v1h-1z").arg(x).arg(y);
        }
    }

    QString svg =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\""
                       " viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n");
    for (auto colour = squaresByColour.cbegin(); colour != squaresByColour.cend(); ++colour) {
        svg += QStringLiteral("<path fill=\"%1\" d=\"%2\"/>\n").arg(colour.key(), colour.value());
    }
    svg += QStringLiteral("</svg>\n");

    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly) || output.write(svg.toUtf8()) < 0 || !output.flush()) {
        std::fprintf(stderr, "iconsvg: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
