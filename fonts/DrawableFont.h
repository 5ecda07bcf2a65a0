#pragma once

#include <string>

// Whether FreeType, which draws Qt's text, can draw the windows' menu
// captions from face `index` of the font file `file`. A file damaged since
// fontconfig's cache listed it is still listed, and draws boxes or nothing.
bool IsDrawableFont(const std::string& file, int index);
