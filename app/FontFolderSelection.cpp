#include "FontFolderSelection.h"

#include <algorithm>
#include <string_view>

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

// Fontconfig's globs know `*`, any run of bytes, slashes too, and `?`, any
// one byte, and have no way to quote either.
bool GlobMatches(std::string_view glob, std::string_view name)
{
    if (glob.empty()) {
        return name.empty();
    }
    if (glob.front() == '*') {
        for (std::size_t skipped = 0; skipped <= name.size(); ++skipped) {
            if (GlobMatches(glob.substr(1), name.substr(skipped))) {
                return true;
            }
        }
        return false;
    }
    return !name.empty() && (glob.front() == '?' || glob.front() == name.front()) &&
           GlobMatches(glob.substr(1), name.substr(1));
}

// A glob that matches the name `name`: a `*` or `?` in it stands as `?`,
// which matches it and any other one byte, where it would match any run.
std::string GlobOf(std::string name)
{
    std::replace(name.begin(), name.end(), '*', '?');
    return name;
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
    std::set<std::string> wanted;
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
    // The names become globs. Where a name's glob would match more than the
    // name, and with it a kept folder or file, that name stays: a few fonts
    // too many cost time, the face's own file would cost the face.
    std::set<std::string> globs;
    const auto matchesKept = [&](const std::string& glob) {
        const auto matches = [&glob](const std::string& name) { return GlobMatches(glob, name); };
        return std::any_of(selection.Kept.begin(), selection.Kept.end(), matches) ||
               std::any_of(wanted.begin(), wanted.end(), matches);
    };
    for (const std::string& name : selection.Rejected) {
        const std::string glob = GlobOf(name);
        if (name.find_first_of("*?") == std::string::npos || !matchesKept(glob)) {
            globs.insert(glob);
        }
    }
    // A configured folder is read whatever its name, so where it holds none
    // of the face, everything in it goes by name instead.
    for (const TFontFolder& folder : folders) {
        if (!below.contains(folder.Path) && !selection.Kept.contains(folder.Path)) {
            const std::string glob = GlobOf(folder.Path) + "/*";
            if (!matchesKept(glob)) {
                globs.insert(glob);
            }
        }
    }
    selection.Rejected = std::move(globs);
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
