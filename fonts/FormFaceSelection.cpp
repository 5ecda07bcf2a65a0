#include "FormFaceSelection.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <deque>
#include <span>
#include <string_view>
#include <sys/stat.h>

namespace {

bool HoldsFormFace(const FcFontSet* fonts)
{
    return fonts && std::ranges::any_of(std::span(fonts->fonts, fonts->nfont), [](FcPattern* font) {
               return FormFaceOf(font) != NotAFormFace;
           });
}

// The fonts a folder's cache lists, where one of them is of a face.
std::vector<TFolderFont> FormFaceFolderFonts(const FcCache* cache)
{
    const TFcFontSetHandle fonts(FcCacheCopySet(cache));
    if (!HoldsFormFace(fonts.get())) {
        return {};
    }
    std::vector<TFolderFont> listed;
    for (FcPattern* font : std::span(fonts->fonts, fonts->nfont)) {
        FcChar8* file = nullptr;
        int index = 0; // where none is given, the file's first face
        if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            listed.push_back({reinterpret_cast<const char*>(file), FormFaceOf(font), index});
        }
    }
    return listed;
}

// Whether FreeType, which draws Qt's text, can draw the menu bar's captions
// and the game's name from this face: a file damaged since fontconfig's cache
// listed it is still listed, and draws boxes or nothing.
bool IsDrawable(const TFolderFont& font)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return false;
    }
    FT_Face face = nullptr;
    const bool drawable =
        FT_New_Face(library, font.File.c_str(), font.Index, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, 0, 12) == 0 &&
        std::ranges::all_of(std::u32string_view(U"ﾌｧｲﾙﾍﾙﾌﾟヌクタマ"), [&face](char32_t character) {
            const FT_UInt glyph = FT_Get_Char_Index(face, character);
            return glyph != 0 && FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0;
        });
    // The library's faces go with it.
    FT_Done_FreeType(library);
    return drawable;
}

// Fonts FreeType cannot draw from count as of no face, as Qt passes over them
// to the next face; faces are tried in order until one has a font left.
void ForgetUndrawableFaces(std::vector<TFontFolder>& folders)
{
    for (int face = 0; face < std::ssize(FormFaces); ++face) {
        bool drawable = false;
        for (TFontFolder& folder : folders) {
            for (TFolderFont& font : folder.Fonts) {
                if (font.Face == face && !IsDrawable(font)) {
                    font.Face = NotAFormFace;
                }
                drawable = drawable || font.Face == face;
            }
        }
        if (drawable) {
            return;
        }
    }
}

} // namespace

std::vector<TFontFolder> FontFolders(FcConfig* config)
{
    std::deque<std::string> unread;
    const TFcStrListHandle configured(FcConfigGetFontDirs(config));
    for (FcChar8* folder; configured && (folder = FcStrListNext(configured.get()));) {
        unread.emplace_back(reinterpret_cast<const char*>(folder));
    }
    std::vector<TFontFolder> folders;
    // Known by device and inode: under links a folder has as many names as
    // the links allow.
    std::set<std::pair<dev_t, ino_t>> read;
    for (; !unread.empty(); unread.pop_front()) {
        const char* path = unread.front().c_str();
        struct stat status = {};
        if (stat(path, &status) != 0 || !read.insert({status.st_dev, status.st_ino}).second) {
            continue;
        }
        FcCache* cache = FcDirCacheRead(reinterpret_cast<const FcChar8*>(path), FcFalse, config);
        if (!cache) {
            continue;
        }
        TFontFolder& folder =
            folders.emplace_back(TFontFolder{path, FormFaceFolderFonts(cache), {}});
        for (int i = 0; i < FcCacheNumSubdir(cache); ++i) {
            folder.Subfolders.emplace_back(reinterpret_cast<const char*>(FcCacheSubdir(cache, i)));
            unread.push_back(folder.Subfolders.back());
        }
        FcDirCacheUnload(cache);
    }
    return folders;
}

void KeepFontsToFormFaces()
{
    FcConfig* config = FcInitLoadConfig();
    if (!config) {
        return;
    }
    std::vector<TFontFolder> folders = FontFolders(config);
    ForgetUndrawableFaces(folders);
    const TFontSelection selection = SelectFormFaceFonts(folders);
    const bool kept = !selection.Kept.empty();
    const std::string rejecting = RejectingConfiguration(selection.Rejected);
    // A configuration that fails to take the rejections, or whose own rules
    // hide the face kept, is dropped, and fontconfig reads it again as usual.
    if ((!kept || FcConfigParseAndLoadFromMemory(
                      config, reinterpret_cast<const FcChar8*>(rejecting.c_str()), FcTrue)) &&
        FcConfigBuildFonts(config) &&
        (!kept || HoldsFormFace(FcConfigGetFonts(config, FcSetSystem)))) {
        FcConfigSetCurrent(config);
    }
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
}
