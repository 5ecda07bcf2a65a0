#include "FontFolderSelection.h"

#include <algorithm>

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

} // namespace

TFontSelection SelectFormFaceFonts(const std::vector<TFontFolder>& folders)
{
    int first = NotAFormFace;
    for (const TFontFolder& folder : folders) {
        for (const TFolderFont& font : folder.Fonts) {
            if (font.Face != NotAFormFace && (first == NotAFormFace || font.Face < first)) {
                first = font.Face;
            }
        }
    }
    TFontSelection selection;
    if (first == NotAFormFace) {
        return selection;
    }
    std::set<std::string> below;
    for (const TFontFolder& folder : folders) {
        below.insert(folder.Subfolders.begin(), folder.Subfolders.end());
    }
    for (const TFontFolder& folder : folders) {
        if (std::any_of(folder.Fonts.begin(), folder.Fonts.end(),
                        [first](const TFolderFont& font) { return font.Face == first; })) {
            const std::string& path = folder.Path;
            for (std::size_t slash = path.size(); slash != std::string::npos && slash > 0;
                 slash = path.rfind('/', slash - 1)) {
                selection.Kept.insert(path.substr(0, slash));
            }
        }
        selection.Rejected.insert(folder.Subfolders.begin(), folder.Subfolders.end());
    }
    // In the kept folders, the files that hold no font of the face.
    for (const TFontFolder& folder : folders) {
        if (!selection.Kept.contains(folder.Path)) {
            continue;
        }
        std::set<std::string> wanted;
        for (const TFolderFont& font : folder.Fonts) {
            if (font.Face == first) {
                wanted.insert(font.File);
            }
        }
        for (const TFolderFont& font : folder.Fonts) {
            if (!wanted.contains(font.File)) {
                selection.Rejected.insert(font.File);
            }
        }
    }
    for (const std::string& folder : selection.Kept) {
        selection.Rejected.erase(folder);
    }
    // A configured folder is read whatever its name, so where it holds none
    // of the face, everything in it goes by name instead.
    for (const TFontFolder& folder : folders) {
        if (!below.contains(folder.Path) && !selection.Kept.contains(folder.Path)) {
            selection.Rejected.insert(folder.Path + "/*");
        }
    }
    return selection;
}

std::string RejectingConfiguration(const std::set<std::string>& names)
{
    std::string configuration = "<fontconfig><selectfont><rejectfont>";
    for (const std::string& name : names) {
        configuration += "<glob>" + XmlText(name) + "</glob>";
    }
    return configuration + "</rejectfont></selectfont></fontconfig>";
}
