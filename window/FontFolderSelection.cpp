/*
 * Works out which font files and folders to reject, and writes names as fontconfig reject rules.
 * Rejections gather folder by folder, and kept paths are taken out at the end. A folder without a
 * wanted font adds only its subfolders.
 */
#include "FontFolderSelection.h"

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
    TFontSelection selection;
    for (const TFontFolder& folder : folders) {
        std::set<std::string> wanted;
        std::set<std::string> others;
        for (const TFolderFont& font : folder.Fonts) {
            (font.OfFormFace ? wanted : others).insert(font.File);
        }
        if (!wanted.empty()) {
            const std::string& path = folder.Path;
            // Keeps the folder and its ancestors: /a/b gives /a/b, then /a, and the slash at 0
            // ends the loop before the root.
            for (std::size_t slash = path.size(); slash != std::string::npos && slash > 0;
                 slash = path.rfind('/', slash - 1)) {
                selection.Kept.insert(path.substr(0, slash));
            }
            for (const std::string& file : others) {
                // A file holding both wanted and other faces is in both sets and must stay.
                if (!wanted.contains(file)) {
                    selection.Rejected.insert(file);
                }
            }
        }
        selection.Rejected.insert(folder.Subfolders.begin(), folder.Subfolders.end());
    }
    // A parent rejects every subfolder, even one leading to a wanted font, so this waits until all
    // folders are read.
    for (const std::string& folder : selection.Kept) {
        selection.Rejected.erase(folder);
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
