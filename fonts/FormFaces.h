#pragma once

#include <array>
#include <fontconfig/fontconfig.h>
#include <string>

// The proportional Japanese Gothic faces the windows draw their text in, in
// the order they are wanted: the face the layout was made in, then Ume P
// Gothic, drawn to its widths, then the faces a Debian desktop may have in
// their place. Fontconfig finds a font by any of its names, in every
// language it carries (梅Pゴシック is Ume P Gothic), whatever the locale.
inline constexpr std::array<const char*, 7> FormFaces{
    "ＭＳ Ｐゴシック", "Ume P Gothic",     "IPAPGothic", "VL PGothic",
    "TakaoPGothic",    "Noto Sans CJK JP", "IPAGothic"};
constexpr int NotAFormFace = -1;

// Which of FormFaces `font` is of, by any of its family names.
int FormFaceOf(FcPattern* font);

// The first of FormFaces that is installed, by the name Qt's font database
// knows it by (the one in the user's language); empty when none is.
std::string InstalledFormFace();
