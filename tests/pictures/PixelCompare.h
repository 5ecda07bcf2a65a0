#pragma once

#include <QImage>
#include <QString>

// Pixel-by-pixel comparison of two images whatever their formats: the first
// pixel that differs, or an empty string when they are the same.
inline QString FirstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size()) {
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return QStringLiteral("(%1, %2) is #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

// Whether the centre of pixel (x, y) lies within `radius` of the centre of a
// 32 x 32 square.
inline bool CentreWithin(int x, int y, double radius)
{
    const double dx = x + 0.5 - 16.0;
    const double dy = y + 0.5 - 16.0;
    return dx * dx + dy * dy <= radius * radius;
}

// `face` with the match mark over it, worked out pixel by pixel: the mark's
// blue wherever the mark has it, the face everywhere else.
inline QImage WithRing(const QImage& face, const QImage& mark)
{
    QImage ringed = face.convertToFormat(QImage::Format_RGB32);
    const QRgb blue = qRgb(0, 0, 255);
    for (int y = 0; y < ringed.height(); ++y) {
        for (int x = 0; x < ringed.width(); ++x) {
            if (mark.pixel(x, y) == blue) {
                ringed.setPixel(x, y, blue);
            }
        }
    }
    return ringed;
}
