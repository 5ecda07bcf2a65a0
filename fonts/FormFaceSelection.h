#pragma once

#include "FormFaces.h"

#include <set>
#include <string>
#include <vector>

// Keeps fontconfig, for the whole process and under the user's own rules, to
// the files of the first of FormFaces installed and drawable, as Qt reads every
// font it is offered before the first window. Where there is none, the rules
// hide it or fontconfig fails, it starts as usual. Call before Qt starts.
void KeepFontsToFormFaces();

// One font of a folder: its file, which of FormFaces it is of, which face of
// the file it is.
struct TFolderFont
{
    std::string File;
    int Face = NotAFormFace;
    int Index = 0;
};

// A font folder as its cache lists it; only one that holds one of the faces
// has its fonts listed, as any other goes whole.
struct TFontFolder
{
    std::string Path;
    std::vector<TFolderFont> Fonts;
    std::vector<std::string> Subfolders;
};

// Every font folder of `config` and every folder below them, each once; a
// missing cache is written, as for any program.
std::vector<TFontFolder> FontFolders(FcConfig* config);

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
