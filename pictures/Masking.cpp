#include "Masking.h"

#include <algorithm>

QImage Masked(const QImage& picture, QRgb seeThrough)
{
    QImage result = picture.convertToFormat(DrawFormat);
    const QRgb stored = qPremultiply(seeThrough);
    // The sizes are read once: the loop writes through a pointer, so the
    // compiler would otherwise ask the image for its width at every pixel.
    const int width = result.width();
    const int height = result.height();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        std::replace(line, line + width, stored, QRgb(0));
    }
    return result;
}
