#include "FormFaces.h"

#include "FontconfigHandles.h"

std::string InstalledFormFace()
{
    for (const char* face : FormFaces) {
        // Listed first is the name in the user's language where the font
        // carries one, as Qt registers the face.
        const FcFontSetHandle fonts = FontsOfFamily(nullptr, face, FC_FAMILY, FC_FAMILYLANG);
        FcChar8* name = nullptr;
        if (fonts && fonts->nfont > 0 &&
            FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &name) == FcResultMatch) {
            return reinterpret_cast<const char*>(name);
        }
    }
    return {};
}
