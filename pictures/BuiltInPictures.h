#pragma once

#include "PictureSlot.h"

#include <QImage>

// Decodes built-in picture `slot` from the XPM text compiled into the
// program's resources, through Qt's own XPM reader. Private to the picture
// code: everyone else asks TPictureSet, which decodes each picture once.
QImage DecodeBuiltInPicture(TPictureSlot slot);
