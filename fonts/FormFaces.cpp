#include "FormFaces.h"

namespace {

// Ignoring case as fontconfig does. Thousands of names are tried, nearly all
// differing in the first letter: an ASCII or full-width one, whose two cases
// share a lead byte, so the first byte tells quickly.
bool IsFaceName(const FcChar8* family, const char* face)
{
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return lower(family[0]) == lower(static_cast<unsigned char>(face[0])) &&
           FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(face)) == 0;
}

} // namespace

int FormFaceOf(FcPattern* font)
{
    FcChar8* family = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        for (std::size_t face = 0; face < FormFaces.size(); ++face) {
            if (IsFaceName(family, FormFaces[face])) {
                return static_cast<int>(face);
            }
        }
    }
    return NotAFormFace;
}

std::string InstalledFormFace()
{
    for (const char* face : FormFaces) {
        // Listed first is the name in the user's language, as Qt registers it.
        const TFcFontSetHandle fonts = FontsOfFamily(nullptr, face, FC_FAMILY, FC_FAMILYLANG);
        FcChar8* name = nullptr;
        if (fonts && fonts->nfont > 0 &&
            FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &name) == FcResultMatch) {
            return reinterpret_cast<const char*>(name);
        }
    }
    return {};
}
