/*
 * Builds the program icon from a large and a small image, each converted on first use and kept for
 * later calls.
 */
#include "BuiltInPictures.h"
#include "PictureSet.h"

#include <QPixmap>

#include <cassert>

namespace {

constexpr int IconFaceHolder = 10; // face 9, the calm chick

} // namespace

QImage ProgramIconImage(int size)
{
    assert(size == 16 || size == 32);
    // Holders count from 1 and the array from 0, so holder 10 is element 9.
    static const QImage large = WithWhiteTransparent(BuiltInPictures().Holders[IconFaceHolder - 1]);
    static const QImage small = BuiltInPictures().Icon16.convertToFormat(DrawFormat);
    return size == 16 ? small : large;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32}) {
        icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    }
    return icon;
}
