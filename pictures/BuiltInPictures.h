#pragma once

#include "PictureSet.h"

#include <QImage>

#include <array>

// The pictures compiled into the program, decoded once for the whole run.
// Private to the picture code: the window sees them through TPictureSet.

// Every image that gets drawn, or drawn into, is kept in this one format:
// QPainter's fastest path, with the alpha the match mark needs.
constexpr QImage::Format DrawFormat = QImage::Format_ARGB32_Premultiplied;

struct TBuiltInPictures
{
    std::array<QImage, TPictureSet::HolderCount>
        Holders;   // Image1..Image14 as decoded, palette and all
    QImage Icon16; // the small program icon, transparent where "None"
};

const TBuiltInPictures& BuiltInPictures();

// `picture` in DrawFormat with each white pixel fully transparent.
QImage WithWhiteTransparent(const QImage& picture);
