#pragma once

#include "FontFolderSelection.h"

#include <fontconfig/fontconfig.h>
#include <vector>

// Qt reads every font that fontconfig offers before the first window, most
// of the start on a desktop with thousands of fonts. This keeps fontconfig,
// for the whole process, to the folders and files of the first of FormFaces
// that is installed and drawable, under the user's configuration as it
// stands. Where there is no such face, the user's rules hide it or
// fontconfig fails, fontconfig starts as usual. Call it before the
// application object is made.
void KeepFontsToFormFaces();

// Every font folder of `config` and every folder below them, each once, as
// their caches list them; a missing cache is written, as for any program.
std::vector<TFontFolder> FontFolders(FcConfig* config);
