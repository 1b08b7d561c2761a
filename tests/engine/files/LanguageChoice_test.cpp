/*
 * Checks how the game picks its text language, first on plain values and then through a whole
 * start. LanguageChoice::localeLanguages() turns the four locale variables into a list, and
 * choose() goes through the player's own choice, that list and the data folder's language against
 * the languages the string tables offer. The middle tests read those offered languages from tables
 * held by a fake file manager. The last group runs start() on a folder tree on disk and asks
 * Language what came out. Language is shared by the whole process, so tests that set it put it
 * back to an empty list.
 */
#include "engine/files/LanguageChoice.h"
#include "tests/common/TestPaths.h"

#include "engine/base/Language.h"
#include "engine/files/Settings.h"
#include "engine/files/StringManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/GameLanguages.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TempFolder.h"
#include "tests/engine/files/DataTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Languages = std::vector<std::string>;

Languages utf8(const std::vector<RBS::String>& languages)
{
    // Compared as std::string, so that gtest prints the codes when an expectation fails.
    Languages out;
    for (const RBS::String& language : languages)
        out.push_back(language.toUtf8());
    return out;
}

// A string table whose header offers the languages.
std::string tableOf(const Languages& languages)
{
    // The first column holds the text ids and must not count as a language: tableOf({"en", "de"})
    // has the header id, en, de. The table has no text rows, as these tests need only its header.
    std::string header = "<Cell><Data>id</Data></Cell>";
    for (const std::string& language : languages)
        header += "<Cell><Data>" + language + "</Data></Cell>";
    return "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
           " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
           "<Worksheet ss:Name=\"Texts\"><Table><Row>" +
           header + "</Row></Table></Worksheet>\n</Workbook>\n";
}

TEST(LanguageChoice, TheOwnChoiceElseTheLocaleAsGettextReadsItElseTheDataFoldersLanguage)
{
    // LC_ALL, LC_MESSAGES and LANG are tried in that order, and the first one that isn't empty is
    // the locale. LANGUAGE goes before it, but counts only if there is a locale and it is neither
    // C nor POSIX. With LANGUAGE "it:de:fr" and LANG "fr_FR.UTF-8", "it" isn't offered and "de"
    // is, so German wins over the locale's French.
    struct sCase
    {
        const char* what;
        // A comma-separated list whose blanks don't matter: in " fr , de" the first offered entry
        // is "fr".
        const char* own;
        os::sLocaleVariables locale; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        const char* expected;
    };
    // The tables offer German, French and Canadian French; the data folder's language is English.
    const sCase cases[] = {
        {"own choice over the locale", "fr", {"", "", "", "de_DE.UTF-8"}, "fr"},
        {"own choice as a list", " fr , de", {"", "", "", ""}, "fr"},
        {"own choice the tables lack", "it", {"", "", "", "de_DE.UTF-8"}, "de"},
        {"empty own choice", "", {"", "", "", "de_DE.UTF-8"}, "de"},
        {"LANG", "", {"", "", "", "de_DE.UTF-8"}, "de"},
        {"a language without territory", "", {"", "", "", "de"}, "de"},
        {"territory, codeset and modifier", "", {"", "", "", "de_AT.ISO-8859-15@euro"}, "de"},
        {"the territory's own column first", "", {"", "", "", "fr_CA.UTF-8"}, "fr_CA"},
        {"another territory", "", {"", "", "", "fr_BE.UTF-8"}, "fr"},
        {"an unknown language", "", {"", "", "", "it_IT.UTF-8"}, "en"},
        {"language codes compare exactly", "", {"", "", "", "DE_de.UTF-8"}, "en"},
        {"LC_ALL over LANG", "", {"", "fr_FR.UTF-8", "", "de_DE.UTF-8"}, "fr"},
        {"LC_ALL over LC_MESSAGES", "", {"", "fr_FR.UTF-8", "de_DE.UTF-8", ""}, "fr"},
        {"LC_MESSAGES over LANG", "", {"", "", "fr_FR.UTF-8", "de_DE.UTF-8"}, "fr"},
        {"LANGUAGE over the locale", "", {"fr", "", "", "de_DE.UTF-8"}, "fr"},
        {"LANGUAGE's first offered entry", "", {"it:de:fr", "", "", "fr_FR.UTF-8"}, "de"},
        {"LANGUAGE's entries with territories", "", {"pt_BR:fr_CA", "", "", "de_DE.UTF-8"}, "fr_CA"},
        {"empty LANGUAGE entries", "", {"::fr:", "", "", "de_DE.UTF-8"}, "fr"},
        {"LANGUAGE without an offered entry: no fall back to LANG", "", {"it:pt", "", "", "de_DE.UTF-8"}, "en"},
        {"a C entry ends LANGUAGE's list", "", {"it:C:de", "", "", "fr_FR.UTF-8"}, "en"},
        {"the C locale", "", {"", "", "", "C"}, "en"},
        {"LANGUAGE under the C locale", "", {"de", "", "", "C"}, "en"},
        {"LANGUAGE under the POSIX locale", "", {"de", "", "", "POSIX"}, "en"},
        {"LANGUAGE under LC_ALL=C", "", {"de", "C", "", "fr_FR.UTF-8"}, "en"},
        {"LANGUAGE without any locale", "", {"de", "", "", ""}, "en"},
        {"LANGUAGE under C.UTF-8, which is not C", "", {"de", "", "", "C.UTF-8"}, "de"},
        {"C.UTF-8 alone", "", {"", "", "", "C.UTF-8"}, "en"},
        {"own choice under the C locale", "de", {"", "C", "", ""}, "de"},
    };
    for (const sCase& c : cases)
    {
        // The data folder's language comes last and isn't held against the offered ones: from "en,
        // de" the rows expect "en", although the tables here have "de" and no "en". Offering both
        // "fr" and "fr_CA" shows that a full name is tried before its bare language: fr_CA finds
        // its own column, fr_BE falls back to "fr".
        const RBS::String chosen =
            LanguageChoice::choose({c.own, LanguageChoice::localeLanguages(c.locale), {"de", "fr", "fr_CA"}, "en, de"});
        EXPECT_EQ(chosen.toUtf8(), c.expected) << c.what;
    }
}

// Each locale of a language the game speaks picks that language; Brazil's and Portugal's
// Portuguese both pick the one Portuguese column (Brazilian).
TEST(LanguageChoice, TheLocalesOfTheGamesLanguagesPickThem)
{
    std::vector<RBS::String> offered;
    for (const test::sGameLanguage& language : test::kGameLanguages)
        offered.push_back(RBS::String::fromUtf8(language.code));
    // The language part decides, not the territory, so ru_UA gives Russian. Ukrainian has no
    // column, so uk_UA ends at the "en" passed as the data folder's language.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt"}, {"pt_PT.UTF-8", "pt"}, {"pt", "pt"},          {"ru_RU.UTF-8", "ru"},
        {"ru_UA.UTF-8", "ru"}, {"pl_PL.UTF-8", "pl"}, {"fr_CA.UTF-8", "fr"}, {"es_MX.UTF-8", "es"},
        {"it_CH.UTF-8", "it"}, {"de_AT.UTF-8", "de"}, {"en_GB.UTF-8", "en"}, {"uk_UA.UTF-8", "en"},
    };
    for (const auto& [locale, expected] : cases)
    {
        const RBS::String chosen =
            LanguageChoice::choose({"", LanguageChoice::localeLanguages({"", "", "", locale}), offered, "en"});
        EXPECT_EQ(chosen.toUtf8(), expected) << locale;
    }
}

// The string tables of a data folder, read through the file manager.
class OfferedLanguages : public testing::Test
{
protected:
    // readOfferedLanguages() isn't handed a file manager, so this fake must be alive while it
    // runs.
    test::FakeFileManager files;
    test::RecordingLogManager logs;
};

// The steps build on each other: each setFile() replaces one table and leaves the other as the
// step before had it.
TEST_F(OfferedLanguages, AreTheLanguagesBothTablesHaveAColumnFor)
{
    EXPECT_EQ(utf8(LanguageChoice::readOfferedLanguages()), Languages()) << "no table";
    files.setFile(cStringManager::kMainFile, tableOf({"en", "de", "fr"}));
    // A missing extra table takes nothing away; the main table's columns then count alone.
    EXPECT_EQ(utf8(LanguageChoice::readOfferedLanguages()), (Languages{"en", "de", "fr"})) << "no extra table";
    files.setFile(cStringManager::kExtraFile, tableOf({"de", "en", "it"}));
    // The order is the main table's: "en, de, fr" and "de, en, it" share "en" and "de", in that
    // order.
    EXPECT_EQ(utf8(LanguageChoice::readOfferedLanguages()), (Languages{"en", "de"}));
    files.setFile(cStringManager::kExtraFile, "<not a table");
    // Unlike a missing extra table, a damaged one leaves no language on offer, even though the
    // main table is still good.
    EXPECT_EQ(utf8(LanguageChoice::readOfferedLanguages()), Languages()) << "a damaged extra table";
    files.setFile(cStringManager::kMainFile, "<not a table");
    EXPECT_EQ(utf8(LanguageChoice::readOfferedLanguages()), Languages()) << "a damaged main table";
    EXPECT_EQ(logs.texts("game"), std::vector<std::string>()) << "the string table reports it when it loads";
}

// The shipped tables offer English first and then the game's other languages, and the name of
// each, the options dialog's caption, is the same in every language: the language's own name.
TEST_F(OfferedLanguages, OfTheShippedTablesAreEachNamedInItself)
{
    // Copies the real tables from the game folder on disk into the fake file manager, where
    // readOfferedLanguages() and the string manager find them.
    for (const char* file : {cStringManager::kMainFile, cStringManager::kExtraFile})
        files.setFile(file, test::readFile(std::string(test::kGameFolder) + "/assets/" + file));
    const std::vector<RBS::String> offered = LanguageChoice::readOfferedLanguages();
    // Stops the test on an empty list, on which front() would be undefined and the loops below
    // would check nothing.
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(offered.front(), "en");
    std::map<std::string, std::string> names;
    for (const test::sGameLanguage& language : test::kGameLanguages)
        names[language.code] = language.ownName;
    for (const RBS::String& textLanguage : offered)
    {
        // Set before the string manager is built, and a new one is built for each language, so
        // that its texts come in that language.
        Language::setLanguages(textLanguage);
        cStringManager strings;
        for (const RBS::String& named : offered)
        {
            // An assertion, because names.at() below would throw on an unknown code.
            ASSERT_TRUE(names.count(named.toUtf8())) << named.toUtf8() << " is no language of the game";
            // The name must not change with the text language: "language_de" has to give the
            // German name of German in each of the offered languages.
            EXPECT_EQ(strings.getString("language_" + named).toUtf8(), names.at(named.toUtf8()))
                << textLanguage.toUtf8();
        }
    }
    Language::setLanguages("");
}

// A data folder whose tables offer English and German, English being its language, started on a
// German locale.
class StartLanguage : public testing::Test, public test::DataTree
{
protected:
    // The locale's language differs from the data folder's, so the result tells which of the two
    // was used.
    StartLanguage()
    {
        putData("config/config.ini", "[Game]\nlanguage = en\n");
        putData(cStringManager::kMainFile, tableOf({"en", "de"}));
        env.setLocale("", "", "", "de_DE.UTF-8");
        std::filesystem::create_directories(userFolder());
    }
    ~StartLanguage() override { Language::setLanguages(""); }

    // May be called repeatedly in one test; each call is a new start that reads the files and
    // variables as they are by then.
    std::string started()
    {
        start();
        return Language::getLanguage().toUtf8();
    }

    test::RecordingLogManager logs;
};

TEST_F(StartLanguage, IsTheOwnChoiceOfTheUsersConfigElseTheLocales)
{
    // "en" can come only from the user's config here, as the locale would give "de". In the
    // damaged file the second [Game] section spoils the whole file, so the "en" before it isn't
    // used either.
    const struct
    {
        const char* what;
        const char* config;
        const char* expected;
    } cases[] = {
        {"own choice", "[Game]\nlanguage = en\n", "en"},
        {"no own choice", "[Game]\nshow_logo = 0\n", "de"},
        {"an own choice the tables lack", "[Game]\nlanguage = fr\n", "de"},
        {"a damaged file", "[Game]\nlanguage = en\n[Game]\n", "de"},
    };
    for (const auto& c : cases)
    {
        putUser("config.ini", c.config);
        EXPECT_EQ(started(), c.expected) << c.what;
    }
    // The loop leaves its last config behind, which would hide the case without a file.
    std::filesystem::remove(userFolder() + "/config.ini");
    EXPECT_EQ(started(), "de") << "no file";
}

// The options dialog offers what the start found, without reading the tables again.
TEST_F(StartLanguage, KeepsTheLanguagesTheTablesOffered)
{
    started();
    EXPECT_EQ(utf8(LanguageChoice::getStartOfferedLanguages()), (Languages{"en", "de"}));
    putData(cStringManager::kMainFile, tableOf({"en", "fr"}));
    // The changed table counts from this start on, which replaces the list kept by the one before.
    started();
    EXPECT_EQ(utf8(LanguageChoice::getStartOfferedLanguages()), (Languages{"en", "fr"})) << "the last start's";
}

TEST_F(StartLanguage, EmptyLocaleVariablesCountAsUnset)
{
    // Set to an empty text rather than removed. An empty LC_ALL that counted would hide the German
    // LANG.
    env.set("LANGUAGE", "");
    env.set("LC_ALL", "");
    env.set("LC_MESSAGES", "");
    EXPECT_EQ(started(), "de");
    // Now no variable names a locale, and the data folder's "en" is what remains.
    env.set("LANG", "");
    EXPECT_EQ(started(), "en") << "no locale at all";
}

TEST_F(StartLanguage, AChoiceSavedByTheSettingsIsReadBackAtTheNextStart)
{
    EXPECT_EQ(started(), "de");
    {
        cSettings settings;
        settings.set(LanguageChoice::kSection, LanguageChoice::kKey, "en");
        settings.save();
        // Started while the settings object still lives, so the choice must have been written by
        // save() and not by the destructor.
        EXPECT_EQ(started(), "en") << "saved at once";
    }
    // The settings object is gone by now; its end must not have undone the saved choice.
    EXPECT_EQ(started(), "en") << "and at the end";
}

TEST_F(StartLanguage, ADamagedUserConfigIsLeftToTheSettingsWhichSetItAside)
{
    putUser("config.ini", "[Game]\nlanguage = en\n[Game]\n");
    EXPECT_EQ(started(), "de");
    EXPECT_TRUE(std::filesystem::exists(userFolder() + "/config.ini")) << "the early read moves nothing";
    EXPECT_EQ(logs.texts("game"), std::vector<std::string>()) << "and reports nothing";
    {
        // Building the settings object is enough to move the damaged file aside and to log the one
        // warning.
        cSettings settings;
    }
    EXPECT_TRUE(std::filesystem::exists(userFolder() + "/config.ini.corrupt"));
    EXPECT_EQ(logs.warnings("game").size(), 1u) << "the settings report it";
    // The "en" in the file set aside no longer counts, so the locale decides again.
    EXPECT_EQ(started(), "de");
}

} // namespace
