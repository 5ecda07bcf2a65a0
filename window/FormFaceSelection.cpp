#include "FormFaceSelection.h"

#include "FontconfigHandles.h"
#include "FormFaces.h"

#include <set>
#include <string>

namespace {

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

// Whether `font` is of one of FormFaces, by any of its family names.
bool IsOfFormFace(FcPattern* font)
{
    FcChar8* family = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        for (const char* face : FormFaces) {
            if (FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(face)) == 0) {
                return true;
            }
        }
    }
    return false;
}

// The files of the fonts of FormFaces that `config` offers. One walk through
// its fonts does it: a listing would take a walk for each face.
std::set<std::string> FormFaceFiles(FcConfig* config)
{
    std::set<std::string> files;
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (IsOfFormFace(fonts->fonts[i]) &&
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            files.insert(reinterpret_cast<const char*>(file));
        }
    }
    return files;
}

// A font selection that accepts those files, and the folders on the way to
// them, and rejects every other file and folder by its name, so that
// fontconfig reads no other folder's cache. The files were listed under the
// user's own rules, which still judge each font of them. Empty when there
// are no files.
std::string FilesOnly(const std::set<std::string>& files)
{
    std::set<std::string> accepted;
    for (const std::string& file : files) {
        accepted.insert(file);
        for (std::size_t slash = file.find('/', 1); slash != std::string::npos;
             slash = file.find('/', slash + 1)) {
            accepted.insert(file.substr(0, slash));
        }
    }
    if (accepted.empty()) {
        return {};
    }
    std::string selection = "<fontconfig><selectfont><acceptfont>";
    for (const std::string& name : accepted) {
        selection += "<glob>" + XmlText(name) + "</glob>";
    }
    return selection +
           "</acceptfont><rejectfont><glob>*</glob></rejectfont></selectfont></fontconfig>";
}

} // namespace

void KeepFontsToFormFaces()
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        return;
    }
    // The fonts are gathered once more under the selection; without any of
    // the faces the configuration stays whole, and Qt finds it read already.
    const std::string selection = FilesOnly(FormFaceFiles(config));
    if (!selection.empty()) {
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(selection.c_str()),
                                       FcTrue);
        FcConfigBuildFonts(config);
    }
    FcConfigSetCurrent(config);
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
}
