#include "FormFaceSelection.h"

#include "FontconfigHandles.h"
#include "FormFaces.h"

#include <deque>
#include <set>
#include <string>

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

// Whether `font` is of one of FormFaces, by any of its family names.
bool IsOfFormFace(FcPattern* font)
{
    FcChar8* family = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        for (const char* face : FormFaces) {
            if (IsFaceName(family, face)) {
                return true;
            }
        }
    }
    return false;
}

bool HoldsFormFace(const FcFontSet* fonts)
{
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        if (IsOfFormFace(fonts->fonts[i])) {
            return true;
        }
    }
    return false;
}

// What fontconfig is to read of the folders below the configuration's font
// folders, as their caches list them: the folders on the way to a font of
// FormFaces stay, and of them only the files that hold such a font.
struct TFontSelection
{
    std::set<std::string> Kept;
    std::set<std::string> Rejected;
};

// In a folder that holds a font of FormFaces, the files that hold none. A
// file may hold several faces, and stays if one of them is wanted.
std::set<std::string> FilesWithoutFormFace(const FcFontSet* fonts)
{
    std::set<std::string> wanted;
    std::set<std::string> others;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            (IsOfFormFace(fonts->fonts[i]) ? wanted : others)
                .insert(reinterpret_cast<const char*>(file));
        }
    }
    for (const std::string& file : wanted) {
        others.erase(file);
    }
    return others;
}

TFontSelection FontSelection(FcConfig* config)
{
    std::deque<std::string> unread;
    FcStrList* configured = FcConfigGetFontDirs(config);
    for (FcChar8* folder; (folder = FcStrListNext(configured));) {
        unread.emplace_back(reinterpret_cast<const char*>(folder));
    }
    FcStrListDone(configured);

    TFontSelection selection;
    std::set<std::string> read;
    for (; !unread.empty(); unread.pop_front()) {
        const std::string folder = unread.front();
        if (!read.insert(folder).second) {
            continue;
        }
        FcCache* cache =
            FcDirCacheRead(reinterpret_cast<const FcChar8*>(folder.c_str()), FcFalse, config);
        if (!cache) {
            continue;
        }
        const FcFontSetHandle fonts(FcCacheCopySet(cache));
        if (HoldsFormFace(fonts.get())) {
            // The folder and every folder on the way to it stay.
            for (std::size_t slash = folder.size(); slash != std::string::npos && slash > 0;
                 slash = folder.rfind('/', slash - 1)) {
                selection.Kept.insert(folder.substr(0, slash));
            }
            selection.Rejected.merge(FilesWithoutFormFace(fonts.get()));
        }
        for (int i = 0; i < FcCacheNumSubdir(cache); ++i) {
            unread.emplace_back(reinterpret_cast<const char*>(FcCacheSubdir(cache, i)));
            selection.Rejected.insert(unread.back());
        }
        FcDirCacheUnload(cache);
    }
    for (const std::string& folder : selection.Kept) {
        selection.Rejected.erase(folder);
    }
    return selection;
}

std::string XmlText(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// A font selection that rejects those folders and files by their names, so
// that fontconfig reads not even the caches of the folders. It only ever
// takes fonts away, so the user's own rules still judge every font that is
// left.
std::string Rejecting(const std::set<std::string>& names)
{
    std::string selection = "<fontconfig><selectfont><rejectfont>";
    for (const std::string& name : names) {
        selection += "<glob>" + XmlText(name) + "</glob>";
    }
    return selection + "</rejectfont></selectfont></fontconfig>";
}

} // namespace

void KeepFontsToFormFaces()
{
    FcConfig* config = FcInitLoadConfig();
    if (!config) {
        return;
    }
    const TFontSelection selection = FontSelection(config);
    const bool kept = !selection.Kept.empty();
    if (kept) {
        FcConfigParseAndLoadFromMemory(
            config, reinterpret_cast<const FcChar8*>(Rejecting(selection.Rejected).c_str()),
            FcTrue);
    }
    // Where the user's rules hide every font of the faces, the whole
    // configuration is left to be read again as usual.
    if (FcConfigBuildFonts(config) &&
        (!kept || HoldsFormFace(FcConfigGetFonts(config, FcSetSystem)))) {
        FcConfigSetCurrent(config);
    }
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
}
