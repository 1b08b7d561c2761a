/*
 * Checks how sections of config/fonts.ini become font descriptions with a file, a texture and a
 * height for each style. The manager reads the file in its constructor, so tests put the text into
 * the fake file manager first and then construct it. Errors are compared as whole texts, which the
 * fake string manager forms from the text key and the name in brackets.
 */
#include "engine/files/FontManager.h"

#include "engine/base/EnumRegistry.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <string>

using RBS::String;

namespace {

using test::messageOf;

// The manager receives neither fake as an argument, so both must exist before one is constructed.
class FontManagerTest : public testing::Test
{
protected:
    test::EchoStringManager strings;
    test::FakeFileManager files;
};

TEST_F(FontManagerTest, ReadsEveryStyleOfEverySection)
{
    // Section names are written in one case and looked up in another to show that lookup ignores
    // case. In [MAIN] the regular style has no height of its own and takes 20, while height_bold
    // gives bold 24. In [Sized] the value "x" is not a number and reads as 0.
    files.setFile("config/fonts.ini",
                  "[MAIN]\n"
                  "font_regular = fonts/main.rbf\n"
                  "font_bold = fonts/main_bold.rbf\n"
                  "texture_regular = fonts/main.png\n"
                  "texture_bold = fonts/main_bold.png\n"
                  "height = 20\n"
                  "height_bold = 24\n"
                  "[plain]\n"
                  "font_regular = fonts/plain.rbf\n"
                  "texture_regular = fonts/plain.png\n"
                  "height = 16\n"
                  "[Sized]\n"
                  "height_regular = 12\n"
                  "height_bold = x\n"
                  "[empty]\n");
    const cFontManager fonts;
    const struct
    {
        const char* name;
        const char* fontNames[2];
        const char* textureNames[2];
        unsigned heights[2];
    } cases[] = {
        {"Main", {"fonts/main.rbf", "fonts/main_bold.rbf"}, {"fonts/main.png", "fonts/main_bold.png"}, {20, 24}},
        // Without bold keys: no bold files, the common height.
        {"PLAIN", {"fonts/plain.rbf", ""}, {"fonts/plain.png", ""}, {16, 16}},
        // Without the common height: 0 unless the style's own height says otherwise.
        {"sized", {"", ""}, {"", ""}, {12, 0}},
        {"empty", {"", ""}, {"", ""}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const iFontManager::sFontDesc& font = fonts.getFont(c.name);
        // The style value is the array index, so the expected arrays list regular first and bold
        // second.
        for (int style = 0; style < kFontStyleCount; ++style) {
            EXPECT_EQ(font.fontNames[style], c.fontNames[style]) << style;
            EXPECT_EQ(font.textureNames[style], c.textureNames[style]) << style;
            EXPECT_EQ(font.heights[style], c.heights[style]) << style;
        }
    }
}

TEST_F(FontManagerTest, AnUnknownFontThrowsWithItsNameAsGiven)
{
    files.setFile("config/fonts.ini", "[main]\nheight = 20\n");
    const cFontManager fonts;
    // The message keeps the capital T although lookup ignores case, so the error must use the
    // caller's name and not the folded one.
    EXPECT_EQ(messageOf([&] { fonts.getFont("Titles"); }), "error_font_not_found [Titles]");
    EXPECT_EQ(messageOf([&] { fonts.getFont(""); }), "error_font_not_found []");
}

// Sections are listed in code-unit order, MAIN, Main, main, and each overwrites the one before
// under the same folded name. The height is therefore 1, though [main] stands first in the file.
TEST_F(FontManagerTest, OfSectionsDifferingInCaseTheOneSortedLastWins)
{
    files.setFile("config/fonts.ini", "[main]\nheight = 1\n[MAIN]\nheight = 2\n[Main]\nheight = 3\n");
    const cFontManager fonts;
    EXPECT_EQ(fonts.getFont("main").heights[FONT_STYLE_REGULAR], 1u);
}

TEST_F(FontManagerTest, IsASingletonThatNamesTheStyles)
{
    files.setFile("config/fonts.ini", "");
    const cFontManager fonts;
    EXPECT_EQ(iFontManager::getInstance(), &fonts);
    // The second object is refused while the first is alive; the first stays registered.
    EXPECT_EQ(messageOf([] { cFontManager second; }), "Object already exists.");
    const EnumRegistry<eFontStyle>& styles = EnumRegistry<eFontStyle>::get();
    EXPECT_EQ(styles.toName(FONT_STYLE_REGULAR), "regular");
    EXPECT_EQ(styles.toName(FONT_STYLE_BOLD), "bold");
}

TEST_F(FontManagerTest, WithoutTheFileItCannotStart)
{
    EXPECT_EQ(messageOf([] { cFontManager fonts; }), "error_file_not_found [config/fonts.ini]");
    // A constructor that throws must not leave itself registered, or getInstance would return a
    // pointer to an object that never came to life.
    EXPECT_EQ(iFontManager::getInstance(), nullptr);
}

} // namespace
