#include "BuiltInPictures.h"

#include <cassert>

// The XPM pictures are C arrays: compiled straight in, they are decoded from
// memory without the resource system or an image reader.
#include "back.xpm"
#include "face01.xpm"
#include "face02.xpm"
#include "face03.xpm"
#include "face04.xpm"
#include "face05.xpm"
#include "face06.xpm"
#include "face07.xpm"
#include "face08.xpm"
#include "face09.xpm"
#include "face10.xpm"
#include "face11.xpm"
#include "face12.xpm"
#include "icon16.xpm"
#include "mark.xpm"

namespace {

// In holder order: the card back, faces 1..12, the match mark.
const std::array<const char* const*, TPictureSet::HolderCount> HolderPictures = {
    back_xpm,   face01_xpm, face02_xpm, face03_xpm, face04_xpm, face05_xpm, face06_xpm,
    face07_xpm, face08_xpm, face09_xpm, face10_xpm, face11_xpm, face12_xpm, mark_xpm};

QImage Decode(const char* const* xpm)
{
    QImage picture(xpm);
    assert(!picture.isNull());
    return picture;
}

TBuiltInPictures DecodeAll()
{
    TBuiltInPictures pictures;
    for (std::size_t i = 0; i < HolderPictures.size(); ++i) {
        pictures.Holders[i] = Decode(HolderPictures[i]);
    }
    pictures.Icon16 = Decode(icon16_xpm);
    return pictures;
}

} // namespace

const TBuiltInPictures& BuiltInPictures()
{
    static const TBuiltInPictures decoded = DecodeAll();
    return decoded;
}

QImage WithWhiteTransparent(const QImage& picture)
{
    QImage result = picture.convertToFormat(DrawFormat);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (line[x] == white) {
                line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return result;
}
