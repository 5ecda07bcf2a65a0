#pragma once

#include "FontFolderSelection.h"

#include <fontconfig/fontconfig.h>
#include <vector>

// Qt reads every font that fontconfig offers into its font database before
// the first window, which on a desktop with thousands of fonts is most of the
// start. The windows draw in the first of FormFaces that is installed, so
// this loads the user's fontconfig configuration as it stands
// (FONTCONFIG_FILE, the system's and the user's files, every rule and
// folder), rejects every font folder and file that holds none of that face,
// and makes that the configuration of the whole process. Where none of the
// faces is installed, or the user's rules hide the first, the configuration
// is left to fontconfig as usual. Call it before the application object is
// made.
void KeepFontsToFormFaces();

// Every font folder of `config` and every folder below them, each once, as
// their caches list them. A folder without a cache is read and its cache
// written, as fontconfig does for any program that starts before the cache.
std::vector<TFontFolder> FontFolders(FcConfig* config);
