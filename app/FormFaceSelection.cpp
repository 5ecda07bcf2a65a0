#include "FormFaceSelection.h"

#include "DrawableFont.h"
#include "FontFolderSelection.h"
#include "FontconfigHandles.h"
#include "FormFaces.h"

#include <deque>
#include <set>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// Whether `family` names the face `face`, ignoring case as fontconfig does.
// Thousands of names are tried against every face, and all but a few differ
// in their first letter already, which is quick to see: the faces start with
// an ASCII letter or a full-width one, whose two cases share a lead byte.
bool IsFaceName(const FcChar8* family, const char* face)
{
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return lower(family[0]) == lower(static_cast<unsigned char>(face[0])) &&
           FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(face)) == 0;
}

// Which of FormFaces `font` is of, by any of its family names.
int FormFaceOf(FcPattern* font)
{
    FcChar8* family = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        for (std::size_t face = 0; face < FormFaces.size(); ++face) {
            if (IsFaceName(family, FormFaces[face])) {
                return static_cast<int>(face);
            }
        }
    }
    return NotAFormFace;
}

bool HoldsFormFace(const FcFontSet* fonts)
{
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        if (FormFaceOf(fonts->fonts[i]) != NotAFormFace) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<TFontFolder> FontFolders(FcConfig* config)
{
    std::deque<std::string> unread;
    FcStrList* configured = FcConfigGetFontDirs(config);
    for (FcChar8* folder; (folder = FcStrListNext(configured));) {
        unread.emplace_back(reinterpret_cast<const char*>(folder));
    }
    FcStrListDone(configured);

    std::vector<TFontFolder> folders;
    // A folder is known by its device and inode: under links it has as many
    // names as the links allow.
    std::set<std::pair<dev_t, ino_t>> read;
    for (; !unread.empty(); unread.pop_front()) {
        struct stat status = {};
        if (stat(unread.front().c_str(), &status) != 0 ||
            !read.insert({status.st_dev, status.st_ino}).second) {
            continue;
        }
        FcCache* cache = FcDirCacheRead(reinterpret_cast<const FcChar8*>(unread.front().c_str()),
                                        FcFalse, config);
        if (!cache) {
            continue;
        }
        TFontFolder& folder = folders.emplace_back();
        folder.Path = unread.front();
        // Of a folder without the faces the fonts do not matter: it goes whole.
        const FcFontSetHandle fonts(FcCacheCopySet(cache));
        const int listed = HoldsFormFace(fonts.get()) ? fonts->nfont : 0;
        for (int i = 0; i < listed; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
                FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
                folder.Fonts.push_back(
                    {reinterpret_cast<const char*>(file), FormFaceOf(fonts->fonts[i]), index});
            }
        }
        for (int i = 0; i < FcCacheNumSubdir(cache); ++i) {
            folder.Subfolders.emplace_back(reinterpret_cast<const char*>(FcCacheSubdir(cache, i)));
            unread.push_back(folder.Subfolders.back());
        }
        FcDirCacheUnload(cache);
    }
    return folders;
}

namespace {

// The fonts of the first face that FreeType cannot draw from count as of no
// face, as they would to Qt, which passes over a face it cannot open to the
// next; where none of that face's fonts is left, the next face is tried.
void ForgetUndrawableFaces(std::vector<TFontFolder>& folders)
{
    for (std::size_t face = 0; face < FormFaces.size(); ++face) {
        bool drawable = false;
        for (TFontFolder& folder : folders) {
            for (TFolderFont& font : folder.Fonts) {
                if (font.Face != static_cast<int>(face)) {
                    continue;
                }
                if (IsDrawableFont(font.File, font.Index)) {
                    drawable = true;
                } else {
                    font.Face = NotAFormFace;
                }
            }
        }
        if (drawable) {
            return;
        }
    }
}

} // namespace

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
    if (kept) {
        const std::string rejecting = RejectingConfiguration(selection.Rejected);
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rejecting.c_str()),
                                       FcTrue);
    }
    // Where the user's own rules hide the face that was kept, the whole
    // configuration is left to be read again as usual.
    if (FcConfigBuildFonts(config) &&
        (!kept || HoldsFormFace(FcConfigGetFonts(config, FcSetSystem)))) {
        FcConfigSetCurrent(config);
    }
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
}
