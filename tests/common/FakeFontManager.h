#pragma once

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iFontManager.h"

#include <map>
#include <string>

namespace test {

// Fonts described in memory, by exact name. An unknown name throws the font manager's error
// (the text of "error_font_not_found" with "#name#" replaced).
class FakeFontManager : public iFontManager
{
public:
    void addFont(const std::string& name, const sFontDesc& font) { m_fonts[name] = font; }

    const sFontDesc& getFont(const RBS::String& name) const override
    {
        const auto found = m_fonts.find(name.toUtf8());
        if (found == m_fonts.end())
            throw Debug::Exception(getLocalizedText("error_font_not_found").replace("#name#", name));
        return found->second;
    }

private:
    std::map<std::string, sFontDesc> m_fonts;
};

} // namespace test
