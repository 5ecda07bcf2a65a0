#include "BuiltInPictures.h"

#include <QByteArray>
#include <QResource>
#include <QString>

#include <cassert>
#include <vector>

namespace {

// Resource names in holder order: the card back, faces 1..12, the match mark.
constexpr std::array<const char*, TPictureSet::HolderCount> HolderFiles = {
    "back.xpm",   "face01.xpm", "face02.xpm", "face03.xpm", "face04.xpm",
    "face05.xpm", "face06.xpm", "face07.xpm", "face08.xpm", "face09.xpm",
    "face10.xpm", "face11.xpm", "face12.xpm", "mark.xpm"};

// An XPM file is C source whose string literals are the picture's lines.
// QImage decodes those lines from memory; an image reader would first make
// Qt look through its image format plugins.
QImage Decode(const char* file)
{
    const QResource resource(QStringLiteral(":/pictures/") + QLatin1String(file));
    const QByteArray text = resource.uncompressedData();
    std::vector<QByteArray> lines;
    qsizetype open = text.indexOf('"');
    while (open >= 0) {
        const qsizetype close = text.indexOf('"', open + 1);
        assert(close > open);
        lines.push_back(text.mid(open + 1, close - open - 1));
        open = text.indexOf('"', close + 1);
    }
    std::vector<const char*> xpm;
    for (const QByteArray& line : lines) {
        xpm.push_back(line.constData());
    }
    QImage picture(xpm.data());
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
