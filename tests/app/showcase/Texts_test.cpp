// The stand-in test screen's texts: placement, red words, German and debug outlines.

#include "tests/app/ProgramFixture.h"
#include "tests/app/showcase/screen/StandInStage.h"
#include "tests/common/TestPaths.h"

namespace program_test {
namespace {

// ---- the test screen's texts ---------------------------------------------------------------------

// A text of the string table, "en" or "de", read from the showcase's own table in its data folder
// (the test screen's texts need no entities).
std::string tableText(const std::string& key, const std::string& language)
{
    const fs::path file = fs::path(test::kProgramPath).parent_path() / "assets" / cStandInStage::kStringsFile;
    const std::string table = test::readFile(file.string());
    const std::string data = "<Data ss:Type=\"String\">";
    size_t at = table.find(data + key + "</Data>");
    if (at == std::string::npos)
        return std::string();
    for (int column = language == "en" ? 1 : 2; column > 0; --column)
        at = table.find(data, at + 1);
    const size_t begin = at + data.size();
    return table.substr(begin, table.find("</Data>", begin) - begin);
}
bool isTextRed(uint32_t pixel) { return (pixel >> 16 & 0xFF) > 170 && (pixel >> 8 & 0xFF) < 90 && (pixel & 0xFF) < 90; }
// The debug outline's colour.
bool isOutlineGreen(uint32_t pixel)
{
    return (pixel >> 16 & 0xFF) < 60 && (pixel >> 8 & 0xFF) > 200 && (pixel & 0xFF) < 60;
}

// The one-line texts of config/test_screen.ini, in game pixels of the unscaled window: the font
// each is set in, its line height, the columns it may take beside the card, and whether it ends on
// its point (else it is centred on it).
struct sScreenText
{
    const char* section;
    const char* key;
    const char* font;
    int lineHeight;
    int left;
    int right;
    bool rightAligned;
};
const sScreenText kTitle = {"TITLE", "test_screen_title", "title", 32, 0, 1024, false};
const sScreenText kRightLine = {"RIGHT_LINE", "test_screen_right", "main", 20, 768, 1024, true};
// Its row is shared with the buttons of the right column: only the card's columns are searched.
const sScreenText kCentredLine = {"CENTRED_LINE", "test_screen_centre", "main", 20, 256, 768, false};

// The lit columns of a one-line text (its row of the screen, from its top).
sExtent lineExtent(const sScreenshot& shot, const sScreenText& text, bool (*passes)(uint32_t) = isLit)
{
    const int top = int(testScreenPosition(text.section).y);
    return extentOf(shot, text.left, top, text.right, top + text.lineHeight, passes);
}

// The texts of the language where they belong: the title and the centred line centred on their
// points, the right line ending on its point, each as wide as its words in its font (the lit
// pixels lie within a few pixels of the pen's advance); the paragraph within its width, reaching
// from edge to edge, with its red words and its picture.
void expectScreenTexts(const sScreenshot& shot, const std::string& language)
{
    for (const sScreenText& text : {kTitle, kRightLine, kCentredLine})
    {
        const sExtent lit = lineExtent(shot, text);
        const float expected = bakedTextWidth(text.font, tableText(text.key, language));
        ASSERT_GT(expected, 0) << text.key;
        EXPECT_NEAR(float(lit.width()), expected, 8.0f) << text.key << " in " << language;
        const Vector2 position = testScreenPosition(text.section);
        if (text.rightAligned)
            EXPECT_NEAR(float(lit.right + 1), position.x, 6.0f) << text.key;
        else
            EXPECT_NEAR(lit.centre(), position.x, 4.0f) << text.key;
    }
    const int right = kParagraphLeft + kParagraphWidth;
    const sExtent paragraph = extentOf(shot, 0, kParagraphTop, 256, kParagraphBottom, isLit);
    EXPECT_LE(paragraph.left, kParagraphLeft + 3) << language;
    EXPECT_GE(paragraph.left, kParagraphLeft) << language;
    EXPECT_LE(paragraph.right, right + 1) << language;
    EXPECT_GE(paragraph.right, right - 16) << language << ": the justified lines reach the right edge";
    EXPECT_GT(extentOf(shot, kParagraphLeft, kParagraphTop, right, kParagraphBottom, isTextRed).count, 40) << language;
    EXPECT_GE(findPicture(shot, pictures::makeTextIcon(), kParagraphLeft, kParagraphTop, right, kParagraphBottom).first,
              0)
        << language << ": the picture in the paragraph";
}

TEST_F(Program, ShowsTheTestScreensTextsInPlaceWithTheirRedWordsAndPicture)
{
    // The two languages set their lines at different widths: the check tells them apart.
    for (const sScreenText& text : {kTitle, kRightLine, kCentredLine})
        ASSERT_GT(std::fabs(bakedTextWidth(text.font, tableText(text.key, "en")) -
                            bakedTextWidth(text.font, tableText(text.key, "de"))),
                  20.0f)
            << text.key;
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    const sScreenshot shot = waitForTexts(xDisplay(), window, "texts.png");
    closeDisplay();
    expectScreenTexts(shot, "en");
    EXPECT_EQ(lineExtent(shot, kCentredLine, isOutlineGreen).count, 0) << "no outline without the debug settings";
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

TEST_F(Program, ShowsTheTestScreensTextsInGermanWhenTheGameIsInGerman)
{
    // A copy of the program beside a data folder of its own whose config.ini names German.
    const test::TempFolder copy;
    const fs::path executable = copyProgramWithData(copy.path());
    const fs::path data = copy.path() / "assets";
    std::string config = test::readFile((data / "config/config.ini").string());
    const size_t language = config.find("language = en");
    ASSERT_NE(language, std::string::npos) << config;
    config.replace(language, 13, "language = de");
    fs::remove(data / "config/config.ini");
    test::writeFile((data / "config/config.ini").string(), config);

    cProgram program(home);
    program.setProgram(executable.string());
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    const sScreenshot shot = waitForTexts(xDisplay(), window, "texts_german.png");
    closeDisplay();
    expectScreenTexts(shot, "de");
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

TEST_F(Program, OutlinesEveryTextWithTheDebugSettings)
{
    writeUserSettings("[Debug]\nenable_debug_features = 1\ndraw_text_rect = 1\ndraw_debug_graphics = 1\n");
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    const sScreenshot shot = waitForTexts(xDisplay(), window, "texts_outlined.png");
    closeDisplay();

    // Each line's box: its top edge a green row as wide as the text, on the text's first row.
    for (const sScreenText& text : {kTitle, kRightLine, kCentredLine})
    {
        const Vector2 position = testScreenPosition(text.section);
        const int top = int(position.y);
        const float expected = bakedTextWidth(text.font, tableText(text.key, "en"));
        const sExtent edge = extentOf(shot, text.left, top - 1, text.right, top + 2, isOutlineGreen);
        EXPECT_NEAR(float(edge.width()), expected, 3.0f) << text.key;
        // Its sides run down the text's height.
        const sExtent side = extentOf(shot, edge.left, top, edge.left + 1, top + text.lineHeight, isOutlineGreen);
        EXPECT_GE(side.count, text.lineHeight - 3) << text.key;
    }
    // The paragraph's left side runs down its lines.
    EXPECT_GT(
        extentOf(shot, kParagraphLeft - 1, kParagraphTop, kParagraphLeft + 1, kParagraphBottom, isOutlineGreen).count,
        100);
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

} // namespace
} // namespace program_test
