/*
 * Checks how cStringManager turns spreadsheet-style XML workbooks into a table of keys and texts
 * for the current language, and how lookups, added files, overlays and reloads act on that table.
 * The small builders compose rows into worksheets and worksheets into a workbook, which a test
 * stores in the fixture's fake file manager under the path to be read. Language and main file have
 * to be in place before a cStringManager is constructed, because construction already loads the
 * file. The last test feeds in the real table from the assets folder instead of a built one.
 */
#include "engine/files/StringManager.h"
#include "tests/common/TestPaths.h"

#include "engine/base/Format.h"
#include "engine/base/Language.h"
#include "engine/base/iLogManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/MessageOf.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using RBS::String;

namespace {

using test::FakeSettings;
using test::messageOf;

// A cell written as this has no "Data" child.
const std::string kNoData = "<no data>";

using Row = std::vector<std::string>;

// The text goes in unescaped, so a test text must not hold raw markup characters such as < or &.
// The kNoData marker gives a Cell without a Data child, which the loader sees differently from a
// Data element with empty text.
std::string cell(const std::string& text)
{
    return text == kNoData ? "<Cell ss:StyleID=\"s1\"/>" : "<Cell><Data ss:Type=\"String\">" + text + "</Data></Cell>";
}

// The name appears in load errors, so a test that checks such a message picks its own. An empty
// row list gives a Table without any Row, and an empty Row gives a row without cells.
std::string worksheet(const std::string& name, const std::vector<Row>& rows)
{
    // The line breaks and indents are deliberate content too: they put white space between the
    // elements, as a real file has.
    std::string out = "<Worksheet ss:Name=\"" + name + "\">\n <Table ss:ExpandedColumnCount=\"3\">\n";
    for (const Row& row : rows) {
        out += "  <Row>";
        for (const std::string& text : row)
            out += cell(text);
        out += "</Row>\n";
    }
    return out + " </Table>\n</Worksheet>\n";
}

// Takes any number of worksheet strings joined together. An empty string gives a well-formed
// workbook without worksheets, enough for tests that need a manager but no texts.
std::string workbook(const std::string& worksheets)
{
    return "<?xml version=\"1.0\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
           " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n" +
           worksheets + "</Workbook>\n";
}

// Shorthand for a workbook with one worksheet, where the first row is the header of id and
// language codes.
std::string table(const std::vector<Row>& rows) { return workbook(worksheet("Sheet1", rows)); }

// Holds the fakes that stand in for the engine's services. A manager declared in a test body is
// destroyed when the body ends, so it is gone before these members are.
class StringManagerTest : public testing::Test
{
protected:
    // The language is global and outlives a test, so leaving it set would make the next test
    // depend on the run order. An empty code means English, which is why tests that set no
    // language use an en column.
    void TearDown() override { Language::setLanguages(""); }

    // The text of the key in a table with this header and one row, in the language.
    std::string textOf(const char* language, const Row& header, const Row& row)
    {
        // The column is chosen while the table loads, so the language must be set before the
        // constructor runs.
        Language::setLanguages(language);
        files.setFile(cStringManager::kMainFile, table({header, row}));
        cStringManager strings;
        // The first cell of the row is taken as the key, whatever the header says. hasString is
        // asked first because getString throws for a missing key in strict mode, and "<missing>"
        // keeps that result apart from an empty text.
        return strings.hasString(String::fromUtf8(row.front())) ? strings.getString(String::fromUtf8(row.front())).toUtf8()
                                                                : "<missing>";
    }

    // Serves the file reads of the code under test from texts set by path; it exists before the
    // test body builds a manager.
    test::FakeFileManager files;
    // Collects log lines by channel, so a test can compare the warnings of a load with an exact
    // list.
    test::RecordingLogManager logs;
};

} // namespace

// ---------------------------------------------------------------- columns and languages

TEST_F(StringManagerTest, PicksTheColumnOfTheCurrentLanguage)
{
    struct sCase
    {
        const char* what;
        const char* language;
        Row header;
        Row row;
        std::string expected;
    };
    // The first header cell must be exactly id; the others are searched for the current language,
    // then for en. With fr and the header id, en, en nothing matches fr, so the later en column is
    // used and the result is "second". Once the own column exists it counts even if its cell is
    // empty or absent: English does not fill the gap.
    const std::vector<sCase> cases = {
        {"own column", "de", {"id", "en", "de"}, {"k", "Hello", "Hallo"}, "Hallo"},
        {"columns in any order", "de", {"id", "de", "en"}, {"k", "Hallo", "Hello"}, "Hallo"},
        {"no English column needed", "de", {"id", "de"}, {"k", "Hallo"}, "Hallo"},
        {"empty own cell stays empty", "de", {"id", "en", "de"}, {"k", "Hello", ""}, ""},
        {"own cell without data is empty", "de", {"id", "en", "de"}, {"k", "Hello", kNoData}, ""},
        {"short row is empty", "de", {"id", "en", "de"}, {"k", "Hello"}, ""},
        {"other language falls back to English", "fr", {"id", "en", "de"}, {"k", "Hello", "Hallo"}, "Hello"},
        {"no language means English", "", {"id", "en", "de"}, {"k", "Hello", "Hallo"}, "Hello"},
        {"English itself", "en", {"id", "de", "en"}, {"k", "Hallo", "Hello"}, "Hello"},
        {"the last English column wins", "fr", {"id", "en", "en"}, {"k", "first", "second"}, "second"},
        {"language codes compare exactly", "DE", {"id", "en", "de"}, {"k", "Hello", "Hallo"}, "Hello"},
        {"the first column is never a language", "de", {"de", "en"}, {"k", "Hello"}, "<missing>"},
        {"id only counts in the first column", "de", {"en", "id", "de"}, {"Hello", "k", "Hallo"}, "<missing>"},
        {"headers compare exactly", "de", {"ID", "en", "de"}, {"k", "Hello", "Hallo"}, "<missing>"},
    };
    // Each call of textOf builds a new manager, so no case sees the table of the one before.
    for (const sCase& c : cases)
        EXPECT_EQ(textOf(c.language, c.header, c.row), c.expected) << c.what;
}

TEST_F(StringManagerTest, ReadsEveryWorksheetAndSkipsWhatIsNotATableRow)
{
    Language::setLanguages("de");
    // Column and Other stand among the rows but are not Row elements, so they add no keys. The Row
    // whose first cell has no data is passed over without ending the table: b comes after it and
    // must still be read.
    const std::string rows = "<Column ss:Width=\"80\"/>"
                             "<Row><Cell><Data>id</Data></Cell><Cell><Data>de</Data></Cell></Row>"
                             "<Row><Cell><Data>a</Data></Cell><Cell><Data>A</Data></Cell></Row>"
                             "<Other><Cell><Data>x</Data></Cell><Cell><Data>X</Data></Cell></Other>"
                             "<Row><Cell/><Cell><Data>no key</Data></Cell></Row>"
                             "<Row><Cell><Data>b</Data></Cell><Cell><Data>B</Data></Cell></Row>";
    // The Row under Styles is outside a worksheet and must not be taken for a header. Worksheets
    // without a Table or without rows are passed over, and the empty header ends its own worksheet
    // but not the file, so d from the last one is still found.
    files.setFile(cStringManager::kMainFile,
                  workbook("<Styles><Row><Cell><Data>id</Data></Cell></Row></Styles>"
                           "<Worksheet ss:Name=\"One\"><Table>" + rows + "</Table></Worksheet>" +
                           "<Worksheet ss:Name=\"NoTable\"><Options/></Worksheet>" +
                           "<Worksheet ss:Name=\"NoRows\"><Table/></Worksheet>" +
                           worksheet("EmptyHeader", {{}, {"c", "C"}}) + worksheet("Two", {{"id", "de"}, {"d", "D"}})));
    cStringManager strings;
    EXPECT_EQ(strings.getString("a").toUtf8(), "A");
    EXPECT_EQ(strings.getString("b").toUtf8(), "B");
    EXPECT_EQ(strings.getString("d").toUtf8(), "D");
    EXPECT_FALSE(strings.hasString("x"));
    EXPECT_FALSE(strings.hasString("c")) << "a header without cells ends its worksheet";
    // The header row is used up for choosing columns and is not stored as a text.
    EXPECT_FALSE(strings.hasString("id"));
}

TEST_F(StringManagerTest, WorksheetWithoutLanguageOrEnglishStopsLoading)
{
    // There is no fr column and no en column to fall back to. In the main file this is an error,
    // while an overlay without the language is skipped with a warning.
    Language::setLanguages("fr");
    files.setFile(cStringManager::kMainFile, workbook(worksheet("Texts", {{"id", "de"}, {"k", "Hallo"}})));
    EXPECT_EQ(messageOf([] { cStringManager strings; }),
              "Default local language is not found in 'xml/strings.xml' in worksheet 'Texts'.\n");
}

TEST_F(StringManagerTest, TurnsBackslashNIntoLineFeeds)
{
    // The literals are escaped for C++, so the first case holds a backslash and the letter n in
    // the XML, not a line feed. That pair is replaced wherever it stands, and a backslash before
    // it does not protect it: two backslashes and n become one backslash and a line feed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"one\\ntwo\\n", "one\ntwo\n"},
        {"\\n\\n", "\n\n"},
        {"a lone \\ stays", "a lone \\ stays"},
        {"ends with \\", "ends with \\"},
        {"\\\\n", "\\\n"},
        {"\\t is no escape", "\\t is no escape"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(textOf("en", {"id", "en"}, {"k", text}), expected) << text;
}

TEST_F(StringManagerTest, ATablesLanguagesAreTheColumnsEveryWorksheetWithKeysHas)
{
    using Languages = std::vector<std::string>;
    struct sCase
    {
        const char* what;
        std::string sheets;
        Languages expected;
    };
    // The result is the intersection of the headers whose first cell is id, in the order of the
    // first such sheet. With fr, en, de in sheet A and de, en in sheet B, fr drops out and en, de
    // remain. A sheet without keys or rows must not take part, or it would empty the result.
    const std::vector<sCase> cases = {
        {"one sheet", worksheet("A", {{"id", "en", "de"}, {"k", "Hello", "Hallo"}}), {"en", "de"}},
        {"a header alone", worksheet("A", {{"id", "de", "en"}}), {"de", "en"}},
        {"empty headers are no language", worksheet("A", {{"id", "en", "", kNoData, "de"}}), {"en", "de"}},
        {"the languages of every sheet, in the first one's order",
         worksheet("A", {{"id", "fr", "en", "de"}}) + worksheet("B", {{"id", "de", "en"}}),
         {"en", "de"}},
        {"a sheet without keys takes no part",
         worksheet("A", {{"id", "en", "de"}}) + worksheet("B", {{"en", "fr"}}),
         {"en", "de"}},
        {"a sheet without rows takes no part", worksheet("A", {}) + worksheet("B", {{"id", "de"}}), {"de"}},
        {"no sheet with keys", worksheet("A", {{"en", "de"}}), {}},
        {"keys without languages", worksheet("A", {{"id"}, {"k"}}), {}},
    };
    for (const sCase& c : cases)
    {
        files.setFile("table.xml", workbook(c.sheets));
        Languages languages;
        // The call is static and works without a cStringManager, so a table's languages can be
        // asked for before one is built.
        for (const String& language : cStringManager::readLanguages("table.xml"))
            languages.push_back(language.toUtf8());
        EXPECT_EQ(languages, c.expected) << c.what;
    }
    // A missing file is reported as an error, so it cannot be mistaken for a table without
    // languages.
    EXPECT_EQ(messageOf([] { cStringManager::readLanguages("missing.xml"); }), "error_file_not_found");
}

// ---------------------------------------------------------------- lookups and strict mode

TEST_F(StringManagerTest, EmptyKeyIsAlwaysThere)
{
    // The workbook has no rows at all, so the empty key is answered without an entry in the table.
    // No settings exist here either, which means strict mode, and still nothing is thrown.
    files.setFile(cStringManager::kMainFile, workbook(""));
    cStringManager strings;
    EXPECT_TRUE(strings.hasString(""));
    EXPECT_TRUE(strings.getString("").isEmpty());
}

TEST_F(StringManagerTest, MissingKeyDependsOnTheStrictSetting)
{
    // withSettings false leaves the program without a settings object. A null strMode leaves the
    // value unset, which differs from setting it to an empty string.
    struct sCase
    {
        const char* what;
        bool withSettings;
        const char* strMode;
        std::string expected;
    };
    const std::string thrown = "String table key 'missing key' is not found.";
    // Strict is the default, and of these values only 0 turns it off; getString then gives the key
    // back as the text. The value "yes" has to stay strict, so text that is not a number must not
    // be read as 0.
    const std::vector<sCase> cases = {
        {"no settings", false, "", thrown},
        {"str_mode absent", true, nullptr, thrown},
        {"str_mode empty", true, "", thrown},
        {"str_mode 1", true, "1", thrown},
        {"str_mode not a number", true, "yes", thrown},
        {"str_mode 0", true, "0", "missing key"},
    };
    files.setFile(cStringManager::kMainFile, table({{"id", "en"}, {"k", "text"}}));
    for (const sCase& c : cases) {
        // Declared before the manager, so the settings are there when it is constructed and are
        // destroyed after it.
        std::unique_ptr<FakeSettings> settings;
        if (c.withSettings) {
            settings = std::make_unique<FakeSettings>();
            if (c.strMode)
                settings->values["Game/str_mode"] = c.strMode;
        }
        cStringManager strings;
        EXPECT_FALSE(strings.hasString("missing key")) << c.what;
        std::string text;
        // messageOf gives the message of the exception, or "no exception" when nothing was thrown.
        // The next check therefore compares the text in the lenient case and the message in the
        // strict ones.
        const std::string message = messageOf([&] { text = strings.getString("missing key").toUtf8(); });
        EXPECT_EQ(message == "no exception" ? text : message, c.expected) << c.what;
        // A failed lookup must not disturb the table, so a known key is read afterwards.
        EXPECT_EQ(strings.getString("k").toUtf8(), "text") << c.what;
    }
}

TEST_F(StringManagerTest, KeysCompareExactly)
{
    // Neither case nor blanks are evened out, so a stray blank in a table makes a different key.
    files.setFile(cStringManager::kMainFile, table({{"id", "en"}, {"Key", "text"}}));
    cStringManager strings;
    EXPECT_TRUE(strings.hasString("Key"));
    EXPECT_FALSE(strings.hasString("key"));
    EXPECT_FALSE(strings.hasString("Key "));
}

TEST_F(StringManagerTest, LocalizedTextHelpersUseTheTable)
{
    Language::setLanguages("de");
    files.setFile(cStringManager::kMainFile,
                  table({{"id", "en", "de"}, {"greeting", "Hello %1%", "Hallo %1%"}, {"plain", "Plain", "Schlicht"}}));
    EXPECT_EQ(getLocalizedText("plain").toUtf8(), "plain") << "the key itself while no table exists";
    // Construction registers the object as the instance that the free helper functions use, which
    // is why the same call gives a different result from here on.
    cStringManager strings;
    EXPECT_EQ(iStringManager::getInstance(), &strings);
    EXPECT_EQ(getLocalizedText("plain").toUtf8(), "Schlicht");
    // The text is looked up first and filled afterwards, so the German pattern "Hallo %1%"
    // receives the name.
    EXPECT_EQ(formatLocalizedText("greeting", String("Ann")).toUtf8(), "Hallo Ann");
}

TEST_F(StringManagerTest, SecondInstanceThrows)
{
    files.setFile(cStringManager::kMainFile, workbook(""));
    cStringManager strings;
    // The refused object must not withdraw the registration of the first one, so the instance is
    // checked again after the exception.
    EXPECT_EQ(messageOf([] { cStringManager again; }), "Object already exists.");
    EXPECT_EQ(iStringManager::getInstance(), &strings);
}

// ---------------------------------------------------------------- files: duplicates, overlays, reload

TEST_F(StringManagerTest, DuplicateKeyInTheMainFileStopsConstruction)
{
    // Both worksheets fill one table, so a key repeated in another sheet of the same file is a
    // duplicate as well.
    files.setFile(cStringManager::kMainFile, workbook(worksheet("A", {{"id", "en"}, {"k", "one"}}) +
                                                      worksheet("B", {{"id", "en"}, {"k", "two"}})));
    EXPECT_EQ(messageOf([] { cStringManager strings; }),
              "String table key 'k' already exists.\nFailed to add it from file: xml/strings.xml");
    // A failed construction must leave no instance registered, or the pointer would lead to an
    // object that no longer exists and the next construction would be refused.
    EXPECT_EQ(iStringManager::getInstance(), nullptr);
}

TEST_F(StringManagerTest, MissingOrMalformedMainFileStopsConstruction)
{
    // No file has been set yet, so this is the missing file; the check asks for an exception
    // without fixing its message.
    EXPECT_NE(messageOf([] { cStringManager strings; }), "no exception");
    files.setFile(cStringManager::kMainFile, "<Workbook><Worksheet></Workbook>");
    // Characters count from 0: <Workbook> takes 0 to 9, <Worksheet> 10 to 20 and the closing mark
    // 21 and 22, so the name that does not match starts at 23.
    EXPECT_EQ(messageOf([] { cStringManager strings; }), "mismatched tag line 1 char 23 of 'xml/strings.xml'");
    EXPECT_EQ(iStringManager::getInstance(), nullptr);
}

TEST_F(StringManagerTest, AddedFileJoinsTheTable)
{
    files.setFile(cStringManager::kMainFile, table({{"id", "en"}, {"a", "A"}}));
    files.setFile("ce/xml/ce_strings.xml", table({{"id", "en"}, {"b", "B"}}));
    cStringManager strings;
    // The flag decides what a repeated key means: with false it is an error, with true the file is
    // an overlay and its text replaces the earlier one.
    strings.addFile("ce/xml/ce_strings.xml", false);
    EXPECT_EQ(strings.getString("a").toUtf8(), "A");
    EXPECT_EQ(strings.getString("b").toUtf8(), "B");
}

TEST_F(StringManagerTest, DuplicateKeyInAnAddedFileNamesThatFile)
{
    files.setFile(cStringManager::kMainFile, table({{"id", "en"}, {"a", "A"}}));
    files.setFile("ce/xml/ce_strings.xml", table({{"id", "en"}, {"a", "other"}}));
    cStringManager strings;
    // The message names the file being added, not the main file that held the key first. The text
    // loaded earlier must survive the failed addition.
    EXPECT_EQ(messageOf([&] { strings.addFile("ce/xml/ce_strings.xml", false); }),
              "String table key 'a' already exists.\nFailed to add it from file: ce/xml/ce_strings.xml");
    EXPECT_EQ(strings.getString("a").toUtf8(), "A");
}

TEST_F(StringManagerTest, OverlayReplacesTexts)
{
    Language::setLanguages("de");
    files.setFile(cStringManager::kMainFile, table({{"id", "en", "de"}, {"a", "A", "A-de"}, {"b", "B", "B-de"}}));
    // The overlay has no en column, and its de column is enough. It replaces a, leaves b alone and
    // brings in c as a new key, so an overlay may also extend the table.
    files.setFile("local.xml", table({{"id", "de"}, {"a", "neu"}, {"c", "C-de"}}));
    cStringManager strings;
    strings.addFile("local.xml", true);
    EXPECT_EQ(strings.getString("a").toUtf8(), "neu");
    EXPECT_EQ(strings.getString("b").toUtf8(), "B-de");
    EXPECT_EQ(strings.getString("c").toUtf8(), "C-de");
}

TEST_F(StringManagerTest, OverlayWithoutTheLanguageIsSkippedWithAWarning)
{
    Language::setLanguages("de");
    files.setFile(cStringManager::kMainFile, table({{"id", "en", "de"}, {"a", "A", "A-de"}}));
    // The sheet Second has en but not de. An overlay does not fall back to English for another
    // language, since "replaced" would then overwrite the German text "A-de" of the main file.
    files.setFile("over.xml", workbook(worksheet("First", {{"id", "en", "de"}, {"b", "B", "B-de"}}) +
                                       worksheet("Second", {{"id", "en"}, {"a", "replaced"}}) +
                                       worksheet("Third", {{"id", "en", "de"}, {"c", "C", "C-de"}})));
    cStringManager strings;
    strings.addFile("over.xml", true);
    EXPECT_EQ(strings.getString("b").toUtf8(), "B-de") << "rows before the warning stay";
    EXPECT_EQ(strings.getString("a").toUtf8(), "A-de");
    EXPECT_FALSE(strings.hasString("c")) << "the rest of the file is skipped";
    // The lists must be equal, so exactly one warning is expected: reading ends at Second and
    // Third is not looked at.
    const std::vector<std::pair<eLogLevel, std::string>> expected = {
        {eLogLevel::Warning, "Current local de is not found in overaid sting file over.xml"}};
    EXPECT_EQ(logs.lines("logic"), expected);
}

TEST_F(StringManagerTest, EnglishOverlayWithoutOtherLanguagesIsRead)
{
    // No language is set, which means English. The en column is then the current language's own
    // column, so the rule that skips an overlay does not apply.
    files.setFile(cStringManager::kMainFile, table({{"id", "en"}, {"a", "A"}}));
    files.setFile("over.xml", table({{"id", "en"}, {"a", "new"}}));
    cStringManager strings;
    strings.addFile("over.xml", true);
    EXPECT_EQ(strings.getString("a").toUtf8(), "new");
    EXPECT_TRUE(logs.lines("logic").empty());
}

TEST_F(StringManagerTest, AddingARegisteredFileAgainDoesNothing)
{
    files.setFile(cStringManager::kMainFile, table({{"id", "en"}, {"a", "A"}}));
    files.setFile("more.xml", table({{"id", "en"}, {"b", "B"}}));
    cStringManager strings;
    strings.addFile("more.xml", false);
    // The content changes between the two calls, so a second read could not go unnoticed: b would
    // be reported as a duplicate.
    files.setFile("more.xml", table({{"id", "en"}, {"b", "changed"}}));
    strings.addFile("more.xml", false);
    // Construction has registered the main file already, so adding it is ignored as well and does
    // not report a as a duplicate.
    strings.addFile(cStringManager::kMainFile, false);
    EXPECT_EQ(strings.getString("b").toUtf8(), "B");
    strings.reload();
    EXPECT_EQ(strings.getString("b").toUtf8(), "changed") << "registered once, so reload reads it once";
}

TEST_F(StringManagerTest, ReloadReadsEveryRegisteredFileAgainInOrder)
{
    // With str_mode 0 a missing key comes back as its own text, which the last check uses to see
    // that the mode outlives the reload.
    FakeSettings settings;
    settings.values["Game/str_mode"] = "0";
    files.setFile(cStringManager::kMainFile, table({{"id", "en"}, {"a", "A"}, {"gone", "G"}}));
    files.setFile("over.xml", table({{"id", "en"}, {"a", "over"}}));
    cStringManager strings;
    strings.addFile("over.xml", true);
    files.setFile(cStringManager::kMainFile, table({{"id", "en"}, {"a", "A2"}, {"new", "N"}}));
    files.setFile("over.xml", table({{"id", "en"}, {"new", "over new"}}));
    // The table is emptied and the files are read again in the order they were added. Here new
    // becomes "N" and then "over new", while a stays "A2" because the overlay no longer holds it.
    // The overlay flag has to be remembered with the file, or new would be a duplicate.
    strings.reload();
    EXPECT_EQ(strings.getString("a").toUtf8(), "A2");
    EXPECT_EQ(strings.getString("new").toUtf8(), "over new") << "the overlay is read after the main file";
    EXPECT_FALSE(strings.hasString("gone"));
    EXPECT_EQ(strings.getString("gone").toUtf8(), "gone") << "reload keeps the strict flag";
}

// ---------------------------------------------------------------- the data folder's table

TEST_F(StringManagerTest, DataFolderTableHoldsEveryKeyTheProgramUsesInEachLanguage)
{
    // Each key with the placeholders its callers fill.
    const std::vector<std::pair<const char*, std::vector<const char*>>> keys = {
        {"window_title", {}},
        {"error_file_not_found", {"#name#"}},
        {"error_file_cannot_open", {"#name#"}},
        {"error_file_cannot_create", {"#name#"}},
        {"error_cannol_allocate_memory", {}},
        {"error_ini_section_redefinition", {"%1%", "%2%"}},
        {"error_ini_section_undefined", {"%1%", "%2%"}},
        {"error_ini_attribute_redefinition", {"%1%", "%2%", "%3%"}},
    };
    // The real file is read from disk and served under the main path, so the manager loads it in
    // the same way as the built tables.
    const std::string bytes = test::readFile(std::string(test::kGameFolder) + "/assets/xml/strings.xml");
    ASSERT_FALSE(bytes.empty());
    files.setFile(cStringManager::kMainFile, bytes);
    std::map<std::string, std::string> english;
    // English must come first: its texts are stored in the first pass and the German ones are
    // compared with them in the second.
    for (const char* language : {"en", "de"}) {
        Language::setLanguages(language);
        cStringManager strings;
        for (const auto& [key, placeholders] : keys) {
            // ASSERT ends the test here, because getString would throw for a missing key in strict
            // mode.
            ASSERT_TRUE(strings.hasString(key)) << language << " " << key;
            const std::string text = strings.getString(key).toUtf8();
            EXPECT_FALSE(text.empty()) << language << " " << key;
            for (const char* placeholder : placeholders)
                EXPECT_NE(text.find(placeholder), std::string::npos) << language << " " << key << " " << placeholder;
            // A German text equal to the English one counts as untranslated, so a key whose text
            // is rightly the same in both languages cannot simply join the list.
            if (english.count(key))
                EXPECT_NE(text, english[key]) << key << " is not translated";
            else
                english[key] = text;
        }
    }
}
