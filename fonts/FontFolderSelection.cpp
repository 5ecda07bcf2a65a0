#include "FontFolderSelection.h"

#include <algorithm>
#include <filesystem>
#include <ranges>
#include <string_view>
#include <utility>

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

// A glob that matches `name`, and whether it matches nothing else: a `*` or
// `?` in the name stands as `?`, which matches it and any other one byte.
std::pair<std::string, bool> GlobOf(std::string name)
{
    std::ranges::replace(name, '*', '?');
    return {name, name.find('?') == std::string::npos};
}

int FirstFace(const std::vector<TFontFolder>& folders)
{
    auto faces = folders | std::views::transform(&TFontFolder::Fonts) | std::views::join |
                 std::views::transform(&TFolderFont::Face) |
                 std::views::filter([](int face) { return face != NotAFormFace; });
    return faces.empty() ? NotAFormFace : std::ranges::min(faces);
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

// As globs: every folder below the configured ones that is not spared, and
// in the folders that are, every file that is not; a configured folder is
// read whatever its name, so of one that is not spared, everything in it.
std::vector<std::pair<std::string, bool>> LeftOut(const std::vector<TFontFolder>& folders,
                                                  const std::set<std::string>& spared)
{
    std::set<std::string> below;
    for (const TFontFolder& folder : folders) {
        below.insert(folder.Subfolders.begin(), folder.Subfolders.end());
    }
    std::vector<std::pair<std::string, bool>> globs;
    for (const TFontFolder& folder : folders) {
        const bool kept = spared.contains(folder.Path);
        for (const std::string& subfolder : folder.Subfolders) {
            if (!spared.contains(subfolder)) {
                globs.push_back(GlobOf(subfolder));
            }
        }
        for (const TFolderFont& font : folder.Fonts) {
            if (kept && !spared.contains(font.File)) {
                globs.push_back(GlobOf(font.File));
            }
        }
        if (!kept && !below.contains(folder.Path)) {
            globs.emplace_back(GlobOf(folder.Path).first + "/*", false);
        }
    }
    return globs;
}

} // namespace

TFontSelection SelectFormFaceFonts(const std::vector<TFontFolder>& folders)
{
    const int face = FirstFace(folders);
    if (face == NotAFormFace) {
        return {};
    }
    const std::set<std::string> spared = SparedFor(folders, face);
    TFontSelection selection;
    for (const TFontFolder& folder : folders) {
        if (spared.contains(folder.Path)) {
            selection.Kept.insert(folder.Path);
        }
    }
    // A glob that would match something spared as well is left out: a few
    // fonts too many cost time, the face's own file would cost the face.
    for (const auto& [glob, exact] : LeftOut(folders, spared)) {
        const auto matches = [&glob](const std::string& name) { return GlobMatches(glob, name); };
        if (exact || std::ranges::none_of(spared, matches)) {
            selection.Rejected.insert(glob);
        }
    }
    return selection;
}

std::string RejectingConfiguration(const std::set<std::string>& names)
{
    std::string configuration = "<fontconfig><selectfont><rejectfont>";
    for (const std::string& name : names) {
        configuration += "<glob>";
        for (const char c : name) {
            configuration += c == '&'   ? "&amp;"
                             : c == '<' ? "&lt;"
                             : c == '>' ? "&gt;"
                                        : std::string(1, c);
        }
        configuration += "</glob>";
    }
    return configuration + "</rejectfont></selectfont></fontconfig>";
}
