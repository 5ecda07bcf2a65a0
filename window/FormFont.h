#pragma once

#include <QFont>

// The game's Japanese Gothic face at a character height of `pixelSize`
// pixels, whatever the desktop's font size.
QFont FormFont(int pixelSize, bool bold = false);
