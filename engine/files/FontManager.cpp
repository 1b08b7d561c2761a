/*
 * Builds a table of font descriptions from an ini document once, in the constructor; lookups
 * afterwards only read it, and both sides fold names to lower case so that they meet.
 */
#include "engine/files/FontManager.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/files/Ini.h"

#include <list>

cFontManager::cFontManager()
{
    // The names must be registered before the loop, which builds the key suffixes from them.
    EnumRegistry<eFontStyle>& styles = EnumRegistry<eFontStyle>::get();
    styles.add(FONT_STYLE_REGULAR, "regular");
    styles.add(FONT_STYLE_BOLD, "bold");

    const cIni ini("config/fonts.ini");
    std::list<RBS::String> sections;
    ini.getSections(sections);
    for (const RBS::String& section : sections) {
        sFontDesc font;
        for (int style = 0; style < kFontStyleCount; ++style) {
            const RBS::String suffix = "_" + styles.toName(eFontStyle(style));
            font.fontNames[style] = ini.getValue(section, "font" + suffix);
            font.textureNames[style] = ini.getValue(section, "texture" + suffix);
            // The common height goes in first so that the style's own, read next, can replace it.
            fromString(font.heights[style], ini.getValue(section, "height"));
            fromString(font.heights[style], ini.getValue(section, "height" + suffix));
        }
        m_fonts.insert_or_assign(section.toLower(), font);
    }
}

const iFontManager::sFontDesc& cFontManager::getFont(const RBS::String& name) const
{
    const auto found = m_fonts.find(name.toLower());
    if (found == m_fonts.end())
        throw Debug::Exception(getLocalizedText("error_font_not_found").replace("#name#", name));
    // The map is not changed after construction, so the reference lives as long as the manager.
    return found->second;
}
