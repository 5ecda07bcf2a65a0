#include "BuiltInPictures.h"

#include <QImageReader>
#include <QString>

#include <cassert>

namespace {

// Resource names in holder order: the card back, faces 1..12, the match mark.
constexpr std::array<const char*, TPictureSet::HolderCount> HolderFiles = {
    "back.xpm",   "face01.xpm", "face02.xpm", "face03.xpm", "face04.xpm",
    "face05.xpm", "face06.xpm", "face07.xpm", "face08.xpm", "face09.xpm",
    "face10.xpm", "face11.xpm", "face12.xpm", "mark.xpm"};

QImage Decode(const char* file)
{
    // The format is named, so no image plugin is asked to guess it.
    QImageReader reader(QStringLiteral(":/pictures/") + QLatin1String(file), "XPM");
    reader.setAutoDetectImageFormat(false);
    QImage picture = reader.read();
    assert(!picture.isNull());
    return picture;
}

TBuiltInPictures DecodeAll()
{
    TBuiltInPictures pictures;
    for (std::size_t i = 0; i < HolderFiles.size(); ++i) {
        pictures.Holders[i] = Decode(HolderFiles[i]);
    }
    pictures.Icon16 = Decode("icon16.xpm");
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
