/*
 * Checks that setLanguages keeps the trimmed text before the first comma and that the text
 * language falls back to en when that piece is empty.
 */
#include "engine/base/Language.h"

#include <gtest/gtest.h>

namespace {

TEST(Language, KeepsTheFirstTrimmedPieceOfTheList)
{
    struct Case
    {
        const char* list;
        const char* expected;
    };
    const Case cases[] = {{"de, en", "de"}, {" fr", "fr"}, {",de", ""}, {"", ""}, {"en", "en"}};
    for (const Case& c : cases) {
        Language::setLanguages(c.list);
        EXPECT_EQ(Language::getLanguage(), c.expected) << c.list;
        EXPECT_EQ(Language::getTextLanguage(), c.expected[0] ? c.expected : "en")
            << "the texts' language of " << c.list;
    }
    // The setting outlives the test, so it is emptied again here.
    Language::setLanguages("");
}

} // namespace
