#include "FontFolderSelection.h"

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

// A glob that rejects a name, and whether it matches that name alone.
struct TRejection
{
    std::string Glob;
    bool Exact;
};

// A `*` or `?` in the name stands as `?`, which matches it and any other byte.
TRejection RejectionOf(std::string name)
{
    std::ranges::replace(name, '*', '?');
    return {name, name.find('?') == std::string::npos};
}

int FirstFace(const std::vector<TFontFolder>& folders)
{
    int first = NotAFormFace;
    for (const TFontFolder& folder : folders) {
        for (const TFolderFont& font : folder.Fonts) {
            if (font.Face != NotAFormFace && (first == NotAFormFace || font.Face < first)) {
                first = font.Face;
            }
        }
    }
    return first;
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
std::vector<TRejection> LeftOut(const std::vector<TFontFolder>& folders,
                                const std::set<std::string>& spared)
{
    std::set<std::string> below;
    for (const TFontFolder& folder : folders) {
        below.insert(folder.Subfolders.begin(), folder.Subfolders.end());
    }
    std::vector<TRejection> rejections;
    for (const TFontFolder& folder : folders) {
        const bool kept = spared.contains(folder.Path);
        for (const std::string& subfolder : folder.Subfolders) {
            if (!spared.contains(subfolder)) {
                rejections.push_back(RejectionOf(subfolder));
            }
        }
        for (const TFolderFont& font : folder.Fonts) {
            if (kept && !spared.contains(font.File)) {
                rejections.push_back(RejectionOf(font.File));
            }
        }
        if (!kept && !below.contains(folder.Path)) {
            rejections.push_back(TRejection{RejectionOf(folder.Path).Glob + "/*", false});
        }
    }
    return rejections;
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
    for (const TRejection& rejection : LeftOut(folders, spared)) {
        const auto matches = [&rejection](const std::string& name) {
            return GlobMatches(rejection.Glob, name);
        };
        if (rejection.Exact || std::ranges::none_of(spared, matches)) {
            selection.Rejected.insert(rejection.Glob);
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
