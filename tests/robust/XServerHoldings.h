#pragma once

#include <QtGlobal>

#include <optional>

// What the X server keeps for this program: windows, pixmaps, cursors, fonts
// and the rest of its resources, and the bytes of its pixmaps. None of it is
// in the program's own heap, yet it grows just the same when a program keeps
// making pixmaps and never frees them.
struct TXServerHoldings
{
    int Resources = 0;
    qint64 PixmapBytes = 0;

    bool operator==(const TXServerHoldings&) const = default;
};

// Empty on platforms other than xcb, or where the server cannot tell.
std::optional<TXServerHoldings> XServerHoldings();
