// The extra logo's ribbon as the picture maker paints it from a row of a string table: the row is
// found by its first cell, a broken table is named in the error, and a word that is empty, too long
// for the ribbon or of a letter the lettering lacks stops the painting; a long word shrinks to the
// room between the stars.
#include "tests/common/Colours.h"
#include "tests/common/TempFolder.h"
#include "tools/picture_maker/ExtrasPictures.h"
#include "tools/picture_maker/GameNames.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A string table of the rows, each row's cells in order.
std::string tableOf(const std::vector<std::vector<std::string>>& rows)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Workbook><Worksheet><Table>\n";
    for (const std::vector<std::string>& row : rows)
    {
        text += "<Row>\n";
        for (const std::string& cell : row)
            text += "<Cell><Data ss:Type=\"String\">" + cell + "</Data></Cell>\n";
        text += "</Row>\n";
    }
    return text + "</Table></Worksheet></Workbook>\n";
}

const std::vector<std::string> kHeader = {"id", "en", "ru"};

TEST(ExtrasRibbon, TheWordsRowIsFoundByItsFirstCellInEachLanguage)
{
    test::TempFolder folder;
    const std::string table = folder / "strings.xml";
    // An earlier row whose text is the id is not the row.
    test::writeFile(table, tableOf({kHeader, {"note", "extras_button", "x"}, {"extras_button", "Extras", "Бонусы"}}));
    const std::vector<pictures::sTranslation> words = pictures::readTranslations(table, "extras_button");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].language, "en");
    EXPECT_EQ(words[0].text, "Extras");
    EXPECT_EQ(words[1].language, "ru");
    EXPECT_EQ(words[1].text, "Бонусы");
}

TEST(ExtrasRibbon, ABrokenTableIsNamedInItsError)
{
    test::TempFolder folder;
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"no row", tableOf({kHeader, {"extras_title", "Extras", "Бонусы"}})},
        {"only as a text", tableOf({kHeader, {"note", "extras_button", "x"}})},
        {"short row", tableOf({kHeader, {"extras_button", "Extras"}})},
        {"no header", ""},
    };
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        const std::string table = folder / (std::string(name) + ".xml");
        test::writeFile(table, text);
        try
        {
            pictures::readTranslations(table, "extras_button");
            ADD_FAILURE() << "read";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find(table), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(pictures::readTranslations(folder / "missing.xml", "extras_button"), std::runtime_error);
}

TEST(ExtrasRibbon, AnEmptyOverlongOrUnknownWordStopsThePainting)
{
    for (const char* word : {"", "Dodatkidodatki", "Жук"})
        EXPECT_THROW(pictures::makeExtraLogo(word), std::invalid_argument) << word;
}

// The longest word of the shipped languages, shrunk, keeps to the room between the stars: outside
// it the ribbon is the same as under a one-letter word.
TEST(ExtrasRibbon, ALongWordShrinksIntoTheRoomBetweenTheStars)
{
    const cCanvas shortWord = pictures::makeExtraLogo("A");
    const cCanvas longWord = pictures::makeExtraLogo("Dodatki");
    ASSERT_EQ(longWord.getWidth(), pictures::kExtraLogoWidth);
    const auto [left, top, right, bottom] = pictures::kExtraLogoWord;
    int differingInside = 0;
    for (int y = 0; y < int(pictures::kExtraLogoHeight); ++y)
        for (int x = 0; x < int(pictures::kExtraLogoWidth); ++x)
        {
            const bool same = test::difference(shortWord.get(x, y), longWord.get(x, y)) == 0 &&
                              shortWord.get(x, y).a == longWord.get(x, y).a;
            if (x >= left && x < right && y >= top && y < bottom)
                differingInside += !same;
            else
                EXPECT_TRUE(same) << "at " << x << ", " << y;
        }
    EXPECT_GT(differingInside, (right - left) * (bottom - top) / 10);
}

} // namespace
