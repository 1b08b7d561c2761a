#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"

// The styles of a bitmap font; their names ("regular", "bold") end the keys of "config/fonts.ini".
enum eFontStyle
{
    FONT_STYLE_REGULAR = 0,
    FONT_STYLE_BOLD = 1,
};

constexpr int kFontStyleCount = 2;

// The bitmap fonts by name (implementation: cFontManager). It only describes them: whoever draws
// loads the metrics and the texture through the resource manager.
class iFontManager : public Singleton<iFontManager>
{
public:
    // One font: per style (indexed by eFontStyle) its metrics file, its texture and its line height.
    struct sFontDesc
    {
        RBS::String fontNames[kFontStyleCount];
        RBS::String textureNames[kFontStyleCount];
        unsigned heights[kFontStyleCount] = {};
    };

    // The font of the name, A to Z compared in lower case. An unknown name throws Debug::Exception
    // with the text of "error_font_not_found", "#name#" replaced by the name as given.
    virtual const sFontDesc& getFont(const RBS::String& name) const = 0;
};
