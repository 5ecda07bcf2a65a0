#include "FormFaceSelection.h"

#include "DrawableFont.h"
#include "FontconfigHandles.h"

#include <algorithm>
#include <deque>
#include <span>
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

// The fonts of the first face that FreeType cannot draw from count as of no
// face, as they would to Qt, which passes over a face it cannot open to the
// next; where none of that face's fonts is left, the next face is tried.
void ForgetUndrawableFaces(std::vector<TFontFolder>& folders)
{
    for (int face = 0; face < std::ssize(FormFaces); ++face) {
        bool drawable = false;
        for (TFontFolder& folder : folders) {
            for (TFolderFont& font : folder.Fonts) {
                if (font.Face == face && !IsDrawableFont(font.File, font.Index)) {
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
    // A folder is known by its device and inode: under links it has as many
    // names as the links allow.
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
