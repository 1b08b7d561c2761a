// The shipped trophy room: every trophy's section names the pictures the picture maker paints for
// its number, texts the string table has in every language, and a click area around the
// trophy; every medal counter's text is there too.

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/Language.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/files/Ini.h"
#include "engine/files/StringManager.h"
#include "game/world/Vocabulary.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/ShippedLanguages.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

namespace {

const char* const kTrophies = "config/trophy/trophies.ini";
const char* const kRoom = "config/menu/screen_trophy_room.ini";

TEST(ShippedTrophyRoom, EveryTrophyHasItsNumberedPicturesItsTextsInBothLanguagesAndAClickAreaAroundIt)
{
    test::RecordingLogManager logs;
    test::FakeFileManager files;
    // The table has to lie under the name cStringManager reads before a manager is made in the
    // loop below.
    files.setFile(cStringManager::kMainFile,
                  test::readFile(std::string(test::kSourceRoot) + "/assets/xml/strings.xml"));
    files.setFile(kTrophies, test::readFile(std::string(test::kSourceRoot) + "/assets/" + kTrophies));
    files.setFile(kRoom, test::readFile(std::string(test::kSourceRoot) + "/assets/" + kRoom));
    const cIni trophies(kTrophies);
    const cIni room(kRoom);
    for (const char* language : test::shippedLanguages())
    {
        // The language is set before the manager is made, so every pass checks a table built under
        // its own language.
        Language::setLanguages(language);
        cStringManager strings;
        // The captures are by reference, so the check uses this pass's table and language. A key
        // may exist and still have an empty text, so both are checked.
        const auto expectText = [&](const RBS::String& key, const std::string& where) {
            EXPECT_TRUE(strings.hasString(key)) << key.toUtf8() << " of " << where << " in " << language;
            EXPECT_FALSE(strings.getString(key).isEmpty()) << key.toUtf8() << " in " << language;
        };
        for (int id = 0; id < TROPHY_COUNT; ++id)
        {
            // The section name is built from the enum's own text, so a trophy added to the enum
            // without a section in the file fails here.
            const RBS::String section = "TROPHY_" + toString(eTrophy(id)).toUpper();
            const std::string where = section.toUtf8();
            for (const char* key : {"text_title", "text_earned", "text_locked"})
                expectText(trophies.getValue(section, key), where);
            // Trophy numbers start at 0 but picture numbers at 1, padded to two digits: id 0 needs
            // earned_01.png and id 9 needs earned_10.png.
            EXPECT_EQ(trophies.getValue(section, "picture_earned"),
                      RBS::format("common/trophies/earned_%02d.png", id + 1));
            EXPECT_EQ(trophies.getValue(section, "picture_locked"),
                      RBS::format("common/trophies/locked_%02d.png", id + 1));
            // The area's corners are relative to the trophy, so the trophy's own place is (0, 0)
            // in them.
            Polygon area;
            fromString(area, trophies.getValue(section, "click_area"));
            EXPECT_TRUE(Math::pointInPolygon(Vector2(0, 0), area)) << where;
        }
        for (const char* medal : {"MEDAL_GOLD", "MEDAL_SILVER", "MEDAL_BRONZE"})
            expectText(room.getValue(medal, "text"), medal);
    }
    // The language is static state that outlives this test, so it is set back for the tests that
    // follow.
    Language::setLanguages("");
}

} // namespace
