#pragma once

#include <array>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <string>

// The proportional Japanese Gothic faces the windows draw their text in, in
// the order wanted: the layout's own face, then Ume P Gothic, drawn to its
// widths, then those a Debian desktop may have instead. Fontconfig knows a
// font by its name in every language it carries, whatever the locale.
inline constexpr std::array<const char*, 7> FormFaces{
    "ＭＳ Ｐゴシック", "Ume P Gothic",     "IPAPGothic", "VL PGothic",
    "TakaoPGothic",    "Noto Sans CJK JP", "IPAGothic"};
constexpr int NotAFormFace = -1;

// Which of FormFaces `font` is of, by any of its family names.
int FormFaceOf(FcPattern* font);

// The first of FormFaces that is installed, by the name Qt's font database
// knows it by (the one in the user's language); empty when none is.
std::string InstalledFormFace();

template <auto Destroy> struct TFcDestroyer
{
    template <typename T> void operator()(T* object) const { Destroy(object); }
};
using TFcPatternHandle = std::unique_ptr<FcPattern, TFcDestroyer<FcPatternDestroy>>;
using TFcObjectSetHandle = std::unique_ptr<FcObjectSet, TFcDestroyer<FcObjectSetDestroy>>;
using TFcFontSetHandle = std::unique_ptr<FcFontSet, TFcDestroyer<FcFontSetDestroy>>;
using TFcStrListHandle = std::unique_ptr<FcStrList, TFcDestroyer<FcStrListDone>>;

// The installed fonts of the face `family`, by any of its names, with the
// given properties of each; null where fontconfig fails.
template <typename... Properties>
TFcFontSetHandle FontsOfFamily(FcConfig* config, const char* family, Properties... properties)
{
    const TFcPatternHandle pattern(
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, static_cast<char*>(nullptr)));
    const TFcObjectSetHandle objects(FcObjectSetBuild(properties..., static_cast<char*>(nullptr)));
    if (!pattern || !objects) {
        return nullptr;
    }
    return TFcFontSetHandle(FcFontList(config, pattern.get(), objects.get()));
}
