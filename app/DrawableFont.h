#pragma once

#include <string>

// Whether FreeType, which draws Qt's text, can draw the windows' menu
// captions from face `index` of the font file `file`. A file that was whole
// when fontconfig's cache listed it may be truncated or damaged since: the
// cache still lists it, and its text comes out as boxes or not at all.
bool IsDrawableFont(const std::string& file, int index);
