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

// The folders below the configuration's font folders, as their caches list
// them, split into those on the way to a font of FormFaces and the others.
struct TFontFolders
{
    std::set<std::string> WithFaces;
    std::set<std::string> Others;
};

TFontFolders FontFolders(FcConfig* config)
{
    std::deque<std::string> unread;
    FcStrList* configured = FcConfigGetFontDirs(config);
    for (FcChar8* folder; (folder = FcStrListNext(configured));) {
        unread.emplace_back(reinterpret_cast<const char*>(folder));
    }
    FcStrListDone(configured);

    TFontFolders folders;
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
                folders.WithFaces.insert(folder.substr(0, slash));
            }
        }
        for (int i = 0; i < FcCacheNumSubdir(cache); ++i) {
            unread.emplace_back(reinterpret_cast<const char*>(FcCacheSubdir(cache, i)));
            folders.Others.insert(unread.back());
        }
        FcDirCacheUnload(cache);
    }
    for (const std::string& folder : folders.WithFaces) {
        folders.Others.erase(folder);
    }
    return folders;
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

// A font selection that rejects the folders that hold no font of FormFaces,
// so that fontconfig reads not even their caches. It only ever takes fonts
// away, so the user's own rules still judge every font that is left.
std::string WithoutFolders(const std::set<std::string>& folders)
{
    std::string selection = "<fontconfig><selectfont><rejectfont>";
    for (const std::string& folder : folders) {
        selection += "<glob>" + XmlText(folder) + "</glob>";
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
    const TFontFolders folders = FontFolders(config);
    const bool kept = !folders.WithFaces.empty();
    if (kept) {
        FcConfigParseAndLoadFromMemory(
            config, reinterpret_cast<const FcChar8*>(WithoutFolders(folders.Others).c_str()),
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
