/*
 * Checks ini documents from text to memory and back: parsing, lookup, reloading and saving. The
 * parser tests hand text straight to an unloaded document and compare either its flattened content
 * or the message it throws. The tests with the file fixture go through the fake file manager
 * instead, which covers loading by name and reading saved output again. Parsing strips comments,
 * edge blanks and one pair of quotes, so saving has to add quotes wherever a value would otherwise
 * change.
 */
#include "engine/files/Ini.h"

#include "engine/base/Exception.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RBS::String;
using namespace std::string_literals;

namespace {

// The whole document as text: "[section]key=value;key=value;" per section, in listing order.
std::string dump(const iIni& ini)
{
    std::string out;
    std::list<String> sections;
    ini.getSections(sections);
    for (const String& section : sections) {
        out += "[" + section.toUtf8() + "]";
        // getKeys appends to the list it is given, so each section needs a new one.
        std::list<String> keys;
        ini.getKeys(section, keys);
        for (const String& key : keys)
            out += key.toUtf8() + "=" + ini.getValue(section, key).toUtf8() + ";";
    }
    return out;
}

std::string parsed(const std::string& text)
{
    // With false the constructor reads no file, which these tests need because they provide no
    // file manager.
    cIni ini("test.ini", false);
    ini.parse(text.data(), uint32_t(text.size()));
    return dump(ini);
}

std::string parseError(const std::string& text)
{
    // A new document for each text keeps sections from an earlier case from causing a redefinition
    // error.
    cIni ini("test.ini", false);
    return test::messageOf([&] { ini.parse(text.data(), uint32_t(text.size())); });
}

// The expected text is the flattened document in the reading test and the exception message in the
// error test.
struct sParseCase
{
    const char* what;
    std::string text;
    std::string expected;
};

TEST(IniParse, ReadsSectionsKeysAndValues)
{
    const std::vector<sParseCase> cases = {
        {"empty file", "", ""},
        {"plain key", "[S]\nk = v", "[S]k=v;"},
        {"quoted value keeps its edge blanks, comment after it cut", "[S]\nk = \"  a b  \" // note", "[S]k=  a b  ;"},
        {"quoted value at the end of the line keeps its trailing blanks", "[S]\nk = \" a \"", "[S]k= a ;"},
        {"slashes inside quotes stay", "[S]\nurl = \"http://host/x\"", "[S]url=http://host/x;"},
        {"slashes outside quotes start a comment", "[S]\nurl = http://host/x", "[S]url=http:;"},
        {"a lone word is a key with an empty value", "[S]\nword", "[S]word=;"},
        {"blanks inside a key stay", "[S]\nmy key = 1", "[S]my key=1;"},
        {"quoted section name with blanks around", "[ \"My Section\" ]\nk=1", "[My Section]k=1;"},
        {"comment line and lone quote are ignored", "// c\n\"\n[S]\n   // x\nk=v // y", "[S]k=v;"},
        {"CR, LF and runs of them end lines", "[S]\r\na=1\rb=2\n\n\r\rc=3\r\n", "[S]a=1;b=2;c=3;"},
        {"later equals signs belong to the value", "[S]\nk = a=b=", "[S]k=a=b=;"},
        {"tabs are trimmed", "\t[S]\t\n\tk\t=\tv\t", "[S]k=v;"},
        {"a quote at one end only is dropped", "[S]\na = \"x\nb = y\"", "[S]a=x;b=y;"},
        {"only one quote is dropped at each end", "[S]\nk = \"\"x\"\"", "[S]k=\"x\";"},
        {"a quoted blank is a key", "[S]\n\" \" = 1", "[S] =1;"},
        {"empty value", "[S]\nk =\nq = \"\"", "[S]k=;q=;"},
        {"same key in two sections", "[A]\nk=1\n[B]\nk=2", "[A]k=1;[B]k=2;"},
        {"names are case-sensitive", "[s]\nk=1\nK=2\n[S]\nk=3", "[S]k=3;[s]K=2;k=1;"},
        {"listings come in code-unit order", "[B]\nb=1\na=2\n[A]\nz=3", "[A]z=3;[B]a=2;b=1;"},
        {"bytes above 0x7F are Latin-1 characters", "[S]\nk = \xE9\xFF", "[S]k=\xC3\xA9\xC3\xBF;"},
        {"a section header followed by text is a key", "[S]\n[a] = b", "[S][a]=b;"},
    };
    for (const sParseCase& test : cases)
        EXPECT_EQ(parsed(test.text), test.expected) << test.what;
}

TEST(IniParse, FormatErrorsThrow)
{
    // Names are tested for emptiness after blanks and quotes are removed, so [   ] and [ "" ] fail
    // just like []. A repeated section or key is an error rather than a merge or an overwrite,
    // unlike setValue, which replaces.
    const std::vector<sParseCase> cases = {
        {"line starting with an equals sign", "[S]\n=1", "Bad format of value name."},
        {"blanks and an equals sign", "[S]\n   =   ", "Bad format of value name."},
        {"empty quoted key", "[S]\n\"\" = 1", "Bad format of value name."},
        {"empty brackets", "[]", "Bad format of section name."},
        {"brackets holding blanks", "[   ]", "Bad format of section name."},
        {"brackets holding empty quotes", "[ \"\" ]", "Bad format of section name."},
        {"section defined twice", "[S]\n[A]\n[S]", "Section 'S' is defined twice in 'test.ini'."},
        {"key before any section", "k = 1\n[S]", "Key 'k' stands before any section in 'test.ini'."},
        {"key repeated in a section", "[S]\nk=1\nk=2",
         "Key 'k' is defined twice in section 'S' of 'test.ini'."},
    };
    for (const sParseCase& test : cases)
        EXPECT_EQ(parseError(test.text), test.expected) << test.what;
}

TEST(IniParse, StructureErrorsTakeTheirTextFromTheStringTable)
{
    // A string table that knows the three structure errors.
    test::EchoStringManager strings(" %1% %2% %3%", "error_ini_");
    // The arguments are the file name, the offending name and, for a repeated key only, its
    // section. The first two errors leave the third place empty, hence the blank at the end of
    // their texts.
    EXPECT_EQ(parseError("[S]\n[S]"), "error_ini_section_redefinition test.ini S ");
    EXPECT_EQ(parseError("k"), "error_ini_section_undefined test.ini k ");
    EXPECT_EQ(parseError("[S]\nk\nk"), "error_ini_attribute_redefinition test.ini k S");
}

// The document starts out filled, and the bad text has a valid section and key before the empty
// brackets. Both the old content and the half-read new content must be gone after the exception.
TEST(IniParse, AFailedParseLeavesTheDocumentEmpty)
{
    cIni ini("test.ini", false);
    const std::string good = "[S]\nk=v";
    ini.parse(good.data(), uint32_t(good.size()));
    const std::string bad = "[T]\nk=1\n[]";
    EXPECT_THROW(ini.parse(bad.data(), uint32_t(bad.size())), Debug::Exception);
    EXPECT_EQ(dump(ini), "");
    EXPECT_FALSE(ini.hasSection("T"));
}

TEST(IniLookup, AbsentEntriesReadAsEmpty)
{
    cIni ini("test.ini", false);
    const std::string text = "[S]\nk = v\nempty =";
    ini.parse(text.data(), uint32_t(text.size()));

    EXPECT_TRUE(ini.hasSection("S"));
    EXPECT_FALSE(ini.hasSection("s"));
    EXPECT_TRUE(ini.hasValue("S", "k"));
    // getValue returns an empty text both for an empty value and for an absent one; only hasValue
    // tells them apart.
    EXPECT_TRUE(ini.hasValue("S", "empty"));
    EXPECT_FALSE(ini.hasValue("S", "K"));
    EXPECT_FALSE(ini.hasValue("T", "k"));
    EXPECT_EQ(ini.getValue("S", "k"), "v");
    EXPECT_TRUE(ini.getValue("S", "missing").isEmpty());
    EXPECT_TRUE(ini.getValue("T", "k").isEmpty());

    // The list starts with an entry to show that getKeys adds to it and never clears it, and that
    // an unknown section adds nothing.
    std::list<String> keys = {"kept"};
    ini.getKeys("T", keys);
    EXPECT_EQ(keys, std::list<String>{"kept"});
    ini.getKeys("S", keys);
    EXPECT_EQ(keys, (std::list<String>{"kept", "empty", "k"}));
}

class IniFiles : public ::testing::Test
{
protected:
    test::FakeFileManager files;
};

TEST_F(IniFiles, LoadsThroughTheFileManager)
{
    files.setFile("config/test.ini", "[S]\nk = v");
    cIni ini("Config\\Test.INI");
    EXPECT_EQ(dump(ini), "[S]k=v;");
    // The file is found despite its different case and separator, but the document keeps the name
    // exactly as it was given.
    EXPECT_EQ(ini.getName(), "Config\\Test.INI");
    // The same name must come out when the document is used through its resource base.
    EXPECT_EQ(static_cast<const iResource&>(ini).getName(), "Config\\Test.INI");
    EXPECT_EQ(ini.getType(), RESOURCE_TYPE_INI);
}

TEST_F(IniFiles, AMissingFileThrowsAndAnUnloadedDocumentStartsEmpty)
{
    EXPECT_THROW(cIni("missing.ini"), Debug::Exception);
    // The file is missing here too, but with false the constructor does not look for it.
    cIni ini("missing.ini", false);
    EXPECT_EQ(dump(ini), "");
}

TEST_F(IniFiles, ReloadReadsTheFileAgain)
{
    files.setFile("test.ini", "[S]\nold = 1");
    cIni ini("test.ini");
    files.setFile("test.ini", "[S]\nnew = 2");
    ini.reload();
    EXPECT_EQ(dump(ini), "[S]new=2;");

    files.remove("test.ini");
    EXPECT_THROW(ini.reload(), Debug::Exception);
    // A failed reload empties the document, unlike font metrics, which keep their old content.
    EXPECT_EQ(dump(ini), "");
}

TEST_F(IniFiles, SaveWritesSectionsAndKeysInNameOrder)
{
    cIni ini("user:config.ini", false);
    ini.setValue("S", "k", "v");
    // Lines end in CR LF, and two empty lines close each section, the last one included.
    EXPECT_EQ(ini.serialize(), "[S]\r\nk = v\r\n\r\n\r\n");

    // Section B is added after S, and y before x, so the saved order shows sorting and not
    // insertion.
    ini.setValue("B", "y", "2");
    ini.setValue("B", "x", "1");
    // Setting an existing key replaces its value and creates no duplicate, which the parser would
    // refuse on the next load.
    ini.setValue("S", "k", "w");
    ini.save("user:config.ini");
    EXPECT_EQ(files.getBytes("user:config.ini"), "[B]\r\nx = 1\r\ny = 2\r\n\r\n\r\n[S]\r\nk = w\r\n\r\n\r\n");
}

TEST_F(IniFiles, SaveKeepsTheLowByteOfEachCharacter)
{
    cIni ini("test.ini", false);
    // Only the low eight bits are written: 0xE9 stays E9, 0x141 becomes 41 and 0x1F600 becomes 00.
    // Characters above 0xFF therefore do not survive saving.
    const String::Unit wide[] = {0xE9, 0x141, 0x1F600};
    ini.setValue("S", "k", String::fromUnits(wide, 3));
    // The s suffix keeps the full length; as a plain C string the expected text would end at its
    // zero byte.
    EXPECT_EQ(ini.serialize(), "[S]\r\nk = \xE9\x41\x00\r\n\r\n\r\n"s);
}

TEST_F(IniFiles, SavedNamesAndValuesReadBackUnchanged)
{
    struct sEntry
    {
        String section;
        String key;
        String value;
    };
    const std::vector<sEntry> entries = {
        {"S", "plain", "value"},
        {"S", "comment", "http://host/a//b"},
        {"S", "comment after quote", "a\"b//c"},
        {"S", "leading", "  lead"},
        {"S", "trailing", "trail\t "},
        {"S", "quoted", "\"quoted\""},
        {"S", "quote", "\""},
        {"S", "blank", " "},
        {"S", "empty", ""},
        {"S", "equals", "x = y"},
        {"S", "latin", "\xE9t\xE9"},
        {"S", " edge key ", "1"},
        {"S", "key//slashes", "2"},
        {"S", "a\"b", " x//y"},
        {"S", "odd\"quote", "3"},
        {" section ", "k", "v"},
        {"sec//tion", "k", "v"},
    };
    cIni ini("user:round.ini", false);
    for (const sEntry& entry : entries)
        ini.setValue(entry.section, entry.key, entry.value);
    ini.save("user:round.ini");

    const cIni again("user:round.ini");
    for (const sEntry& entry : entries)
        EXPECT_EQ(again.getValue(entry.section, entry.key).toUtf8(), entry.value.toUtf8())
            << "[" << entry.section.toUtf8() << "] " << entry.key.toUtf8();
    // The lookups above cannot reveal extra sections or keys; comparing the whole documents does.
    EXPECT_EQ(dump(again), dump(ini));
}

TEST_F(IniFiles, PlainValuesAreWrittenWithoutQuotes)
{
    cIni ini("test.ini", false);
    // A blank inside the value is not trimmed on reading, so it needs no quotes. The two slashes
    // in the next value would start a comment, so that one does.
    ini.setValue("S", "k", "a b");
    ini.setValue("S", "url", "http://x");
    EXPECT_EQ(ini.serialize(), "[S]\r\nk = a b\r\nurl = \"http://x\"\r\n\r\n\r\n");
}

TEST_F(IniFiles, ParsedDocumentSurvivesSaveAndReload)
{
    // The comment, the indentation and the source order are lost on saving, so the test compares
    // the documents and not the bytes of the two files.
    files.setFile("in.ini", "[ \"My Section\" ]\n"
                            "  k = \"  padded  \" // comment\n"
                            "url = \"http://host\"\n"
                            "\"a\"b = \" x//y\"\n"
                            "word\n"
                            "[Other]\n"
                            "q = \"\"x\"\"\n");
    const cIni original("in.ini");
    original.save("out.ini");
    const cIni again("out.ini");
    EXPECT_EQ(dump(again), dump(original));
    // Fixed values are checked too, because two equal documents could both have been parsed
    // wrongly in the same way.
    EXPECT_EQ(again.getValue("My Section", "k"), "  padded  ");
    EXPECT_EQ(again.getValue("My Section", "a\"b"), " x//y");
}

} // namespace
