#pragma once

#include <set>
#include <string>
#include <vector>

// One font of a font folder: the file that holds it, and which of the
// windows' faces it is of, as its place in FormFaces.
constexpr int NotAFormFace = -1;
struct TFolderFont
{
    std::string File;
    int Face = NotAFormFace;
    // Which of the file's faces it is.
    int Index = 0;
};

// A font folder as fontconfig's cache of it lists it. Only a folder that
// holds one of the faces needs its fonts listed: any other goes whole.
struct TFontFolder
{
    std::string Path;
    std::vector<TFolderFont> Fonts;
    std::vector<std::string> Subfolders;
};

// What fontconfig is to read of the folders: the windows draw in the first
// of FormFaces that is installed, so the folders that hold a font of it are
// kept, and every folder on the way to them; every other folder below the
// configured ones is rejected, and so is every file of a kept folder that
// holds no font of that face (a file that holds several faces stays if one of
// them is wanted), and everything in a configured folder that is not kept.
// Nothing is kept or rejected where no folder holds one of the faces. The
// rejected names are fontconfig globs, each matching its name.
struct TFontSelection
{
    std::set<std::string> Kept;
    std::set<std::string> Rejected;
};

TFontSelection SelectFormFaceFonts(const std::vector<TFontFolder>& folders);

// A fontconfig configuration that rejects the files and folders that the
// globs `names` match. Rejecting only ever takes fonts away, so the user's own rules
// still judge every font that is left.
std::string RejectingConfiguration(const std::set<std::string>& names);
