#pragma once

#include <fontconfig/fontconfig.h>
#include <memory>

// Fontconfig objects that destroy themselves.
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
