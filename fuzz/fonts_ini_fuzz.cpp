// Reads arbitrary bytes as config/fonts.ini. A file that is no valid ini throws Debug::Exception;
// any other describes every section as a font found by its name in any case, whose style names
// are the section's keys "font_<style>" and "texture_<style>".
#include "engine/base/Exception.h"
#include "engine/files/FontManager.h"
#include "engine/files/Ini.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    test::FakeFileManager files;
    files.setFile("config/fonts.ini", std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<cFontManager> fonts;
    try
    {
        fonts = std::make_unique<cFontManager>();
    }
    catch (const Debug::Exception&)
    {
        return 0;
    }
    const cIni ini("config/fonts.ini");
    std::list<RBS::String> sections;
    ini.getSections(sections);
    for (const RBS::String& section : sections)
    {
        // Of sections whose names differ only in case, the last one listed wins.
        const RBS::String* winner = &section;
        for (const RBS::String& other : sections)
            if (other.toLower() == section.toLower())
                winner = &other;
        const iFontManager::sFontDesc& font = fonts->getFont(section.toUpper());
        fuzz::check(font.fontNames[FONT_STYLE_REGULAR] == ini.getValue(*winner, "font_regular"));
        fuzz::check(font.fontNames[FONT_STYLE_BOLD] == ini.getValue(*winner, "font_bold"));
        fuzz::check(font.textureNames[FONT_STYLE_REGULAR] == ini.getValue(*winner, "texture_regular"));
        fuzz::check(font.textureNames[FONT_STYLE_BOLD] == ini.getValue(*winner, "texture_bold"));
    }
    return 0;
}
