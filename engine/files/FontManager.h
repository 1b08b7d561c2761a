#pragma once

#include "engine/base/iFontManager.h"

#include <map>

// The fonts "config/fonts.ini" describes, read once at construction. Each section is one font,
// named by the section name in lower case; its keys, per style name s ("regular", "bold"):
// "font_" + s the metrics file, "texture_" + s the texture, "height" the line height of both styles
// and "height_" + s that of one style. Missing keys leave empty names and a height of 0 (or the
// common height). Of sections whose names differ only in case the one the ini lists last (in code
// unit order) wins.
class cFontManager : public iFontManager
{
public:
    // Registers the style names and reads the file; a missing or malformed file throws.
    cFontManager();

    const sFontDesc& getFont(const RBS::String& name) const override;

private:
    std::map<RBS::String, sFontDesc> m_fonts;
};
