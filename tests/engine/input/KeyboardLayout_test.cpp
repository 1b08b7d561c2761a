/*
 * Checks how the keyboard layout turns a language tag from the configuration into a Windows
 * language id. The first test judges this by the lines that reach the game log while a layout is
 * activated and destroyed, the second asks the table directly. Both put the fake configuration
 * file in place before they construct the layout.
 */
#include "engine/input/KeyboardLayout.h"

#include "engine/files/ResourceManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/RecordingLogManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::LogLine;

class KeyboardLayout : public testing::Test
{
protected:
    // The lines the layout writes with "input_language" set to the value.
    std::vector<LogLine> linesFor(const std::string& value)
    {
        files.setFile("config/language.ini", "[COMMON]\r\ninput_language = " + value + "\r\n");
        // Drops what earlier cases logged, so the result holds the lines of one layout only.
        logs.clear();
        {
            // The inner scope destroys the layout before the log is read, so a line written on
            // destruction would show up in the result.
            cKeyboardLayout layout;
            layout.activate();
        }
        return logs.lines("game");
    }

    // The fakes are declared before the resource manager, so they are constructed before it and
    // destroyed after it.
    test::RecordingLogManager logs;
    test::FakeStringManager strings;
    test::FakeFileManager files;
    cResourceManager resources;
};

TEST_F(KeyboardLayout, TheConfiguredLanguagePicksItsLanguageIdInAnyCase)
{
    const LogLine head[] = {{eLogLevel::Notice, "  create a list of language names"},
                            {eLogLevel::Notice, "  load an input language id..."}};
    // A known tag is logged in lower case with its id as eight hex digits. A bare "ru" is not
    // completed to "ru-ru" and gives a warning, while an empty value is only a notice.
    const struct
    {
        std::string value;
        std::vector<LogLine> tail;
    } cases[] = {
        {"RU-RU",
         {{eLogLevel::Notice, "  the input language is 'ru-ru' (id = 00000419)"},
          {eLogLevel::Notice, "  activate an appropriate keyboard layout"}}},
        {"es-ES_tradnl",
         {{eLogLevel::Notice, "  the input language is 'es-es_tradnl' (id = 0000040a)"},
          {eLogLevel::Notice, "  activate an appropriate keyboard layout"}}},
        {"ru", {{eLogLevel::Warning, "  unknown input language: 'ru', the system settings are used"}}},
        {"", {{eLogLevel::Notice, "  the input language is not defined, the system settings are used"}}},
    };
    for (const auto& c : cases)
    {
        std::vector<LogLine> expected(std::begin(head), std::end(head));
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        // No layout is loaded for this program alone, so none is unloaded at the end.
        EXPECT_EQ(linesFor(c.value), expected) << c.value;
    }
}

TEST_F(KeyboardLayout, TheTableHoldsTheLanguagesWithTheirWindowsIds)
{
    files.setFile("config/language.ini", "[COMMON]\r\n");
    const cKeyboardLayout layout;

    EXPECT_EQ(layout.getLanguageCount(), 140u);
    // The lookup itself does not fold case: "RU-RU" gives 0, the answer for an unknown tag,
    // although the same spelling works from the configuration.
    const struct
    {
        const char* tag;
        uint32_t id;
    } cases[] = {
        {"en-ja", 0x2009},  {"es-ur", 0x380A},   {"tr-in", 0x0820},        {"gbz-af", 0x048C},
        {"div-mv", 0x0465}, {"zh-hans", 0x0004}, {"zh-hant", 0x7C04},      {"es-es_tradnl", 0x040A},
        {"af-za", 0x0436},  {"en-us", 0x0409},   {"de-de", 0x0407},        {"ja-jp", 0x0411},
        {"es-es", 0x0C0A},  {"vi-vn", 0x042A},   {"uz-cyrl-uz", 0x0843},   {"iu-latn-ca", 0x085D},
        {"RU-RU", 0},       {"ru", 0},           {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout.getLanguageId(c.tag), c.id) << c.tag;
}

} // namespace
