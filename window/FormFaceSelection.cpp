#include "FormFaceSelection.h"

#include "FontconfigHandles.h"
#include "FormFaces.h"

#include <string>

namespace {

std::string XmlText(const char* text)
{
    std::string escaped;
    for (; *text; ++text) {
        switch (*text) {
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
            escaped += *text;
        }
    }
    return escaped;
}

// A font selection that accepts the fonts of FormFaces that `config` offers,
// each by its file and its index in the file, and rejects every other font
// (an empty pattern matches any). Naming the very fonts, not the faces,
// keeps out what the user's own configuration has rejected. Empty when none
// of the faces is installed.
std::string FormFacesOnly(FcConfig* config)
{
    std::string accepted;
    for (const char* face : FormFaces) {
        const FcFontSetHandle fonts = FontsOfFamily(config, face, FC_FILE, FC_INDEX);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) == FcResultMatch) {
                accepted += "<pattern><patelt name=\"file\"><string>" +
                            XmlText(reinterpret_cast<const char*>(file)) +
                            "</string></patelt><patelt name=\"index\"><int>" +
                            std::to_string(index) + "</int></patelt></pattern>";
            }
        }
    }
    if (accepted.empty()) {
        return {};
    }
    return "<fontconfig><selectfont><acceptfont>" + accepted +
           "</acceptfont><rejectfont><pattern/></rejectfont></selectfont></fontconfig>";
}

} // namespace

void KeepFontsToFormFaces()
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        return;
    }
    // The fonts are gathered once more under the selection; without any of
    // the faces the configuration stays whole, and Qt finds it read already.
    const std::string selection = FormFacesOnly(config);
    if (!selection.empty()) {
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(selection.c_str()),
                                       FcTrue);
        FcConfigBuildFonts(config);
    }
    FcConfigSetCurrent(config);
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
}
