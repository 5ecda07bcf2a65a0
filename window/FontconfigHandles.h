#pragma once

#include <fontconfig/fontconfig.h>
#include <memory>

// Fontconfig objects that destroy themselves.
template <auto Destroy> struct FcDestroyer
{
    template <typename T> void operator()(T* object) const { Destroy(object); }
};
using FcPatternHandle = std::unique_ptr<FcPattern, FcDestroyer<FcPatternDestroy>>;
using FcObjectSetHandle = std::unique_ptr<FcObjectSet, FcDestroyer<FcObjectSetDestroy>>;
using FcFontSetHandle = std::unique_ptr<FcFontSet, FcDestroyer<FcFontSetDestroy>>;

// The installed fonts of the face `family`, by any of its names, with the
// given properties of each.
template <typename... Properties>
FcFontSetHandle FontsOfFamily(FcConfig* config, const char* family, Properties... properties)
{
    const FcPatternHandle pattern(
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, static_cast<char*>(nullptr)));
    const FcObjectSetHandle objects(FcObjectSetBuild(properties..., static_cast<char*>(nullptr)));
    return FcFontSetHandle(FcFontList(config, pattern.get(), objects.get()));
}
