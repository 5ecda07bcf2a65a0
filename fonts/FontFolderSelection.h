#pragma once

#include "FormFaces.h"

#include <set>
#include <string>
#include <vector>

// One font of a font folder: its file, which face of the file it is, and
// which of FormFaces it is of.
struct TFolderFont
{
    std::string File;
    int Face = NotAFormFace;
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

// The folders kept for the first of FormFaces that any of them holds, and
// the fontconfig globs that reject all else. Empty where none holds a face.
struct TFontSelection
{
    std::set<std::string> Kept;
    std::set<std::string> Rejected;
};

TFontSelection SelectFormFaceFonts(const std::vector<TFontFolder>& folders);

// A fontconfig configuration that rejects what the globs `names` match.
std::string RejectingConfiguration(const std::set<std::string>& names);
