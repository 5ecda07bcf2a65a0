/*
 * Tests a font face by really loading the glyph of every caption character through FreeType. The
 * first step that fails settles the answer as false.
 */
#include "DrawableFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

// The menu bar's captions and the game's name: every window shows them.
constexpr std::u32string_view Captions = U"ﾌｧｲﾙﾍﾙﾌﾟヌクタマ";

using TFtLibraryHandle =
    std::unique_ptr<FT_LibraryRec_,
                    decltype([](FT_Library library) { FT_Done_FreeType(library); })>;
using TFtFaceHandle =
    std::unique_ptr<FT_FaceRec_, decltype([](FT_Face face) { FT_Done_Face(face); })>;

} // namespace

bool IsDrawableFont(const std::string& file, int index)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        return false;
    }
    const TFtLibraryHandle library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), file.c_str(), index, &rawFace) != 0) {
        return false;
    }
    // Declared after the library so that it is destroyed first: FreeType's faces must not outlive
    // their library.
    const TFtFaceHandle face(rawFace);
    // Glyphs can be loaded only once a size is set; width 0 means the same as the height, 12
    // pixels.
    return FT_Set_Pixel_Sizes(face.get(), 0, 12) == 0 &&
           std::ranges::all_of(Captions, [&face](char32_t character) {
               const FT_UInt glyph = FT_Get_Char_Index(face.get(), character);
               // Index 0 is the font's missing-character glyph, which may load without error, so
               // loading alone would not show the gap.
               return glyph != 0 && FT_Load_Glyph(face.get(), glyph, FT_LOAD_DEFAULT) == 0;
           });
}
