/*
 * Tries a font out by opening it in FreeType and loading every caption glyph; the first step to
 * fail gives false. The library's owner is declared before the face's, so the face is released
 * first.
 */
#include "DrawableFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string_view>

namespace {

// The menu bar's captions and the game's name: every window shows them.
constexpr char32_t Captions[] = U"ﾌｧｲﾙﾍﾙﾌﾟヌクタマ";

struct FtLibraryDone
{
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FtFaceDone
{
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

} // namespace

bool IsDrawableFont(const std::string& file, int index)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        return false;
    }
    const std::unique_ptr<FT_LibraryRec_, FtLibraryDone> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), file.c_str(), index, &rawFace) != 0) {
        return false;
    }
    const std::unique_ptr<FT_FaceRec_, FtFaceDone> face(rawFace);
    // A width of 0 takes the height's value, which makes 12 by 12 pixels.
    if (FT_Set_Pixel_Sizes(face.get(), 0, 12) != 0) {
        return false;
    }
    for (const char32_t character : std::u32string_view(Captions)) {
        const FT_UInt glyph = FT_Get_Char_Index(face.get(), character);
        // Index 0 means the face lacks the character; a damaged glyph shows only when it is
        // loaded.
        if (glyph == 0 || FT_Load_Glyph(face.get(), glyph, FT_LOAD_DEFAULT) != 0) {
            return false;
        }
    }
    return true;
}
