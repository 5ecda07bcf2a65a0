#include "FormFaceSelection.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace {

// Fontconfig's globs know `*`, any run of bytes, slashes too, and `?`, any
// one byte, and have no way to quote either.
bool GlobMatches(std::string_view glob, std::string_view name)
{
    if (glob.empty()) {
        return name.empty();
    }
    if (glob.front() == '*') {
        return GlobMatches(glob.substr(1), name) ||
               (!name.empty() && GlobMatches(glob, name.substr(1)));
    }
    return !name.empty() && (glob.front() == '?' || glob.front() == name.front()) &&
           GlobMatches(glob.substr(1), name.substr(1));
}

// What stays for `face`: its files, the folders that hold them and every
// folder on the way there.
std::set<std::string> SparedFor(const std::vector<TFontFolder>& folders, int face)
{
    std::set<std::string> spared;
    for (const TFontFolder& folder : folders) {
        for (const TFolderFont& font : folder.Fonts) {
            if (font.Face == face) {
                spared.insert(font.File);
                for (std::filesystem::path way = folder.Path; way.has_relative_path();
                     way = way.parent_path()) {
                    spared.insert(way);
                }
            }
        }
    }
    return spared;
}

} // namespace

// Rejects every folder below the configured ones that is not spared and, in
// the kept folders, every file that is not. A configured folder is read
// whatever its name, so of one not spared, all that is in it is rejected.
TFontSelection SelectFormFaceFonts(const std::vector<TFontFolder>& folders)
{
    std::set<std::string> spared;
    for (int face = 0; spared.empty() && face < std::ssize(FormFaces); ++face) {
        spared = SparedFor(folders, face);
    }
    if (spared.empty()) {
        return {};
    }
    std::set<std::string> below;
    for (const TFontFolder& folder : folders) {
        below.insert(folder.Subfolders.begin(), folder.Subfolders.end());
    }
    TFontSelection selection;
    // A `*` or `?` in a name stands as `?`, which matches it and any other
    // byte. A glob that would match something spared is left out: a few fonts
    // too many cost time, the face's own file would cost the face.
    const auto reject = [&spared, &selection](std::string glob, std::string_view suffix = "") {
        std::ranges::replace(glob, '*', '?');
        const bool plain = suffix.empty() && glob.find('?') == std::string::npos;
        glob += suffix;
        const auto matches = [&glob](const std::string& spare) { return GlobMatches(glob, spare); };
        if (plain || std::ranges::none_of(spared, matches)) {
            selection.Rejected.insert(std::move(glob));
        }
    };
    for (const TFontFolder& folder : folders) {
        const bool kept = spared.contains(folder.Path);
        if (kept) {
            selection.Kept.insert(folder.Path);
        } else if (!below.contains(folder.Path)) {
            reject(folder.Path, "/*");
        }
        for (const std::string& subfolder : folder.Subfolders) {
            if (!spared.contains(subfolder)) {
                reject(subfolder);
            }
        }
        for (const TFolderFont& font : folder.Fonts) {
            if (kept && !spared.contains(font.File)) {
                reject(font.File);
            }
        }
    }
    return selection;
}

std::string RejectingConfiguration(const std::set<std::string>& names)
{
    std::string configuration = "<fontconfig><selectfont><rejectfont>";
    for (const std::string& name : names) {
        configuration += "<glob>";
        for (const char& c : name) {
            configuration += c == '&'   ? "&amp;"
                             : c == '<' ? "&lt;"
                             : c == '>' ? "&gt;"
                                        : std::string_view(&c, 1);
        }
        configuration += "</glob>";
    }
    return configuration + "</rejectfont></selectfont></fontconfig>";
}
