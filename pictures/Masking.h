#pragma once

#include <QImage>

// Every image that gets drawn, or drawn into, is kept in this one format:
// QPainter's fastest path, with the alpha that see-through pixels need.
constexpr QImage::Format DrawFormat = QImage::Format_ARGB32_Premultiplied;

// `picture` in DrawFormat with every pixel of colour `seeThrough` made fully
// transparent.
QImage Masked(const QImage& picture, QRgb seeThrough);
