#pragma once

#include "FontFolderSelection.h"

#include <fontconfig/fontconfig.h>
#include <vector>

// Keeps fontconfig, for the whole process, to the files of the first of
// FormFaces that is installed and drawable, under the user's own rules: Qt
// reads every font it is offered before the first window. Where there is no
// such face, the user's rules hide it or fontconfig fails, it starts as usual.
// Call before the application object is made.
void KeepFontsToFormFaces();

// Every font folder of `config` and every folder below them, each once, as
// their caches list them; a missing cache is written, as for any program.
std::vector<TFontFolder> FontFolders(FcConfig* config);
