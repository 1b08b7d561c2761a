/*
 * Checks the tree that cXml builds from a document, with its names, attributes, texts and line
 * numbers, the errors for malformed input, and the way through the file manager. The XmlParse
 * tests pass false to the constructor, which leaves the document unread, and then feed it text
 * through the parse helper, so they need no file manager. The XmlLoad tests use the constructor
 * that reads the named file at once, so a FakeFileManager has to exist before it. In both groups
 * the results are read back through the iXml interface.
 */
#include "engine/files/Xml.h"

#include "tests/common/ExpatLines.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/MessageOf.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using RBS::String;

namespace {

using test::messageOf;

// Passes data and length, so zero bytes inside the text, as in the UTF-16 cases, do not cut it
// short. The length is narrowed to 32 bits, which the texts here stay far below.
void parse(cXml& xml, const std::string& text) { xml.parse(text.data(), uint32_t(text.size())); }

// The tags and texts of the children in child-map order: "tag=text;" each.
std::string children(const iXml& node)
{
    // A child without text shows nothing after the equals sign, as in "d=;".
    std::string out;
    for (const auto& [tag, child] : node.getChildMap())
        out += tag.toUtf8() + "=" + child->getText().toUtf8() + ";";
    return out;
}

struct sTextCase
{
    const char* what;
    // Bytes in the encoding of the document itself, which need not be UTF-8.
    std::string xml;
    std::string text; // of the root, as UTF-8
};

} // namespace

TEST(XmlParse, TextIsTheLastRunOfCharacterData)
{
    // A child element ends a run, and character data after it starts a new one that replaces the
    // old text. In the white space case the runs are a line feed with two blanks and then a single
    // line feed, so the latter is the text. Comments, references and CDATA do not end a run. Expat
    // may deliver one run in several pieces, so these have to be appended, or "a&b<AB" would lose
    // its start.
    const std::vector<sTextCase> cases = {
        {"text after a child replaces the text before", "<r>hello<c/>world</r>", "world"},
        {"text before a child stays when none follows", "<r>hello<c/></r>", "hello"},
        {"blanks are kept", "<r> x </r>", " x "},
        {"white space between children counts as a run", "<r><a/>\n  <b/>\n</r>", "\n"},
        {"no character data leaves the text empty", "<r><a/></r>", ""},
        {"a comment does not end a run", "<r>ab<!-- note -->cd</r>", "abcd"},
        {"references arrive expanded", "<r>a&amp;b&lt;&#x41;&#66;</r>", "a&b<AB"},
        {"CDATA is character data", "<r><![CDATA[<x>&amp;]]></r>", "<x>&amp;"},
        {"line breaks are normalized", "<r>a\r\nb\rc</r>", "a\nb\nc"},
        {"UTF-8 is decoded", "<r>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</r>", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a declared Latin-1 file is decoded", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>", "\xC3\xA9"},
        {"internal entities expand", "<!DOCTYPE r [<!ENTITY e \"ent\">]><r>&e;!</r>", "ent!"},
    };
    for (const sTextCase& c : cases) {
        cXml xml("doc.xml", false);
        parse(xml, c.xml);
        EXPECT_EQ(xml.getText().toUtf8(), c.text) << c.what;
    }
}

TEST(XmlParse, TextOfEachElementIsItsOwn)
{
    cXml xml("doc.xml", false);
    // After a child closes, the parser must return to the state of its parent. The d after </q>
    // starts a new run of p and replaces b, and the e after </p> replaces a in the root, while q
    // keeps its c.
    parse(xml, "<r>a<p>b<q>c</q>d</p>e</r>");
    EXPECT_EQ(xml.getText().toUtf8(), "e");
    const iXml* p = xml.getChild("p");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getText().toUtf8(), "d");
    ASSERT_NE(p->getChild("q"), nullptr);
    EXPECT_EQ(p->getChild("q")->getText().toUtf8(), "c");
}

TEST(XmlParse, ChildrenAreOrderedByTagThenDocumentOrder)
{
    cXml xml("doc.xml", false);
    parse(xml, "<r><c>1</c><b>2</b><c>3</c></r>");
    EXPECT_EQ(children(xml), "b=2;c=1;c=3;");
    EXPECT_EQ(xml.getChildCount(), 3u);

    // Where several children share a tag, getChild gives the first in document order.
    ASSERT_NE(xml.getChild("c"), nullptr);
    EXPECT_EQ(xml.getChild("c")->getText().toUtf8(), "1");
    EXPECT_EQ(xml.getChild("C"), nullptr) << "tags are case-sensitive";
    EXPECT_EQ(xml.getChild("x"), nullptr);

    // The null entry put in beforehand tells appending from clearing: two hits make three entries,
    // while the returned number counts the new ones alone.
    std::vector<iXml*> found = {nullptr};
    EXPECT_EQ(xml.getChildren("c", found), 2u);
    ASSERT_EQ(found.size(), 3u) << "children are appended";
    EXPECT_EQ(found[1]->getText().toUtf8(), "1");
    EXPECT_EQ(found[2]->getText().toUtf8(), "3");
    EXPECT_EQ(xml.getChildren("x", found), 0u);
    EXPECT_EQ(found.size(), 3u);
}

TEST(XmlParse, ChildNamesAreTheirTags)
{
    cXml xml("doc.xml", false);
    // The prefix ss is not declared. A parser with namespace processing would refuse it, whereas
    // here the colon is simply part of the tag.
    parse(xml, "<r><ss:Row/><\xC3\xA9t\xC3\xA9/></r>");
    ASSERT_NE(xml.getChild("ss:Row"), nullptr);
    EXPECT_EQ(xml.getChild("ss:Row")->getName().toUtf8(), "ss:Row");
    EXPECT_EQ(xml.getChild("Row"), nullptr) << "no namespace processing";
    const iXml* accented = xml.getChild(String::fromUtf8("\xC3\xA9t\xC3\xA9"));
    ASSERT_NE(accented, nullptr);
    // The length counts decoded characters: the tag has three letters but takes five bytes in
    // UTF-8.
    EXPECT_EQ(accented->getName().length(), 3u);
}

TEST(XmlParse, DocumentIsTheRootElementNamedAfterItsFile)
{
    cXml xml("levels/01/level.xml", false);
    parse(xml, "<Whatever a=\"1\"><child/></Whatever>");
    EXPECT_EQ(xml.getName().toUtf8(), "levels/01/level.xml");
    EXPECT_EQ(xml.getAttributeValue("a").toUtf8(), "1");
    EXPECT_EQ(xml.getChildCount(), 1u);
    EXPECT_EQ(xml.getChild("Whatever"), nullptr) << "the root tag is not a child";
    EXPECT_EQ(xml.getType(), RESOURCE_TYPE_XML);
    // The name must be the same through the iResource interface, so that code holding the document
    // as a resource identifies it alike.
    EXPECT_EQ(static_cast<const iResource&>(xml).getName().toUtf8(), "levels/01/level.xml");
}

TEST(XmlParse, EachElementKeepsTheLineOfItsStartTag)
{
    cXml xml("doc.xml", false);
    EXPECT_EQ(xml.getLine(), 0u) << "nothing parsed yet";
    parse(xml, "<?xml version=\"1.0\"?>\n<r>\n  <a/><b\n  x=\"1\"/>\n  <!-- a\nnote -->\n  <c>\r\n<d/></c>\n</r>");
    EXPECT_EQ(xml.getLine(), 2u) << "the document: its root element's line";
    ASSERT_NE(xml.getChild("b"), nullptr);
    ASSERT_NE(xml.getChild("c"), nullptr);
    ASSERT_NE(xml.getChild("c")->getChild("d"), nullptr);
    EXPECT_EQ(xml.getChild("a")->getLine(), 3u);
    EXPECT_EQ(xml.getChild("b")->getLine(), 3u) << "where the tag starts, not where it ends";
    EXPECT_EQ(xml.getChild("c")->getLine(), 7u) << "comments count their lines";
    EXPECT_EQ(xml.getChild("c")->getChild("d")->getLine(), 8u) << "CR LF is one line break";

    parse(xml, "<r/>");
    EXPECT_EQ(xml.getLine(), 1u) << "a new parse counts again";
    // The start tag of r has been read by the time the missing end tags are noticed, so a line was
    // already known and has to be cleared again.
    EXPECT_NE(messageOf([&] { parse(xml, "<r>\n<a>"); }), "no exception");
    EXPECT_EQ(xml.getLine(), 0u) << "a failed parse leaves no line";
}

namespace {

// The line of every node by its attribute "n", the element's place in document order.
void collectLines(const iXml& node, std::map<int, uint32_t>& lines)
{
    // Each element of a test document needs the attribute n, since stoi throws on an empty string.
    // Keying by n restores the document order that the child map, sorted by tag, does not keep.
    lines[std::stoi(node.getAttributeValue("n").toUtf8())] = node.getLine();
    for (const auto& entry : node.getChildMap())
        collectLines(*entry.second, lines);
}

// The same document in UTF-16, little-endian with a byte order mark or big-endian without one.
std::string toUtf16(const std::string& ascii, bool littleEndian)
{
    std::string out = littleEndian ? std::string("\xFF\xFE") : std::string();
    // Widening a character with a zero byte is right for ASCII only. The braces build a string of
    // exactly two characters, so the zero byte is kept and does not end it.
    for (const char c : ascii)
        out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    return out;
}

} // namespace

TEST(XmlParse, LinesAreCountedAsExpatCountsThem)
{
    // Line breaks of all three kinds stand where a counter could miss them or count them twice: in
    // an attribute value, a comment, a CDATA section, a processing instruction and inside a tag
    // before its attribute.
    const std::string body = "<r n=\"0\">\r\n<a n=\"1\" v=\"x\ny\"/>\r<b n=\"2\"/>\n\r\n<!-- c\r\n\r -->"
                             "<c n=\"3\"><![CDATA[\n\r\n]]><?pi a\nb?>\r\r<d\nn=\"4\"/></c>\n\n</r>\r";
    struct sCase
    {
        const char* what;
        std::string text;
    };
    const sCase cases[] = {
        {"LF, CR LF and lone CR", body},
        {"after a declaration", "<?xml version=\"1.0\"?>\r\n" + body},
        {"UTF-8 letters on the lines",
         "<r n=\"0\">\xC3\xA4\xE2\x82\xAC\n<a n=\"1\">\xF0\x9F\x98\x80\r\n<b n=\"2\"/></a></r>"},
        {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r n=\"0\">\xE4\r\xFC\n<a n=\"1\"/></r>"},
        {"UTF-16 with a byte order mark", toUtf16(body, true)},
        {"UTF-16 without one", toUtf16(body, false)},
    };
    for (const sCase& c : cases)
    {
        cXml xml("doc.xml", false);
        parse(xml, c.text);
        std::map<int, uint32_t> lines;
        collectLines(xml, lines);
        // Expat itself reports the expected lines from the same bytes, so the numbers need not be
        // worked out by hand for each encoding.
        const auto expected = test::expatLines(c.text.data(), c.text.size());
        ASSERT_TRUE(expected) << c.what;
        // Equal sizes, with n running from 0 without gaps, keep the index in the loop below within
        // the expected list.
        ASSERT_EQ(lines.size(), expected->size()) << c.what;
        for (const auto& [n, line] : lines)
            EXPECT_EQ(line, (*expected)[size_t(n)]) << c.what << ", element " << n;
    }
}

TEST(XmlParse, RunsThatDifferOnlyInTheirMiddleAreToldApart)
{
    // Runs of the same length, head and tail that differ in one byte somewhere between.
    const auto run = [](size_t length, size_t variant) {
        // The differing byte sits at length / 2, so at index 20 for a run of 40. Code that
        // recognises a string by its length and ends alone would take the three variants for the
        // same one.
        std::string text(length, 'm');
        text[length / 2] = char('a' + variant);
        return text;
    };
    std::string text = "<r>";
    // The same run is used as tag, attribute value and text, so a mix-up in any of these places
    // shows. The loops make 40 lengths with 3 variants, 120 elements with different tags.
    for (size_t length = 1; length <= 40; ++length)
        for (size_t variant = 0; variant < 3; ++variant)
            text += "<" + run(length, variant) + " v=\"" + run(length, variant) + "\">" + run(length, variant) + "</" +
                    run(length, variant) + ">";
    text += "</r>";
    cXml xml("doc.xml", false);
    parse(xml, text);
    for (size_t length = 1; length <= 40; ++length)
        for (size_t variant = 0; variant < 3; ++variant)
        {
            const std::string expected = run(length, variant);
            const iXml* child = xml.getChild(String(expected));
            ASSERT_NE(child, nullptr) << expected;
            EXPECT_EQ(child->getName().toUtf8(), expected);
            EXPECT_EQ(child->getAttributeValue("v").toUtf8(), expected);
            EXPECT_EQ(child->getText().toUtf8(), expected);
        }
}

TEST(XmlParse, AttributesAreFoundByTheirFullName)
{
    cXml xml("doc.xml", false);
    // The prefix belongs to the attribute's name: ss:Index is found and Index is not.
    parse(xml, "<r><Cell ss:Index=\"4\" b=\"x &amp; y\" u=\"\xE2\x82\xAC\" e=\"\"/></r>");
    const iXml* cell = xml.getChild("Cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getAttributeCount(), 4u);
    EXPECT_TRUE(cell->hasAttribute("ss:Index"));
    EXPECT_EQ(cell->getAttributeValue("ss:Index").toUtf8(), "4");
    EXPECT_EQ(cell->getAttribute("ss:Index").toUtf8(), "4");
    EXPECT_FALSE(cell->hasAttribute("Index"));
    EXPECT_EQ(cell->getAttributeValue("b").toUtf8(), "x & y");
    EXPECT_EQ(cell->getAttributeValue("u").toUtf8(), "\xE2\x82\xAC");
    EXPECT_TRUE(cell->hasAttribute("e")) << "an empty value is still there";
    EXPECT_EQ(cell->getAttributeMap().begin()->first.toUtf8(), "b") << "the map is ordered by name";

    EXPECT_FALSE(cell->hasAttribute("missing"));
    // A missing attribute reads as an empty string, just like one with an empty value, so
    // hasAttribute is the way to tell them apart.
    EXPECT_TRUE(cell->getAttributeValue("missing").isEmpty());
    EXPECT_TRUE(cell->getAttribute("missing").isEmpty());
}

TEST(XmlParse, EveryValueIsReadBackAsWritten)
{
    // Many distinct short values, repeated ones and long ones, so that values which repeat or
    // collide in the parser's decoding share nothing they should not.
    std::string text = "<r>";
    // The value v differs in each element, k repeats throughout, w runs through lengths 0 to 49
    // and the text through t0 to t6. Element 57, for example, has 7 letters in w and the text t1.
    for (int i = 0; i < 3000; ++i)
        text += "<e v=\"" + std::to_string(i) + "\" k=\"same\" w=\"" + std::string(size_t(i % 50), 'w') + "\">t" +
                std::to_string(i % 7) + "</e>";
    text += "</r>";
    cXml xml("doc.xml", false);
    parse(xml, text);
    std::vector<iXml*> elements;
    // The elements share one tag, so they come back in document order and index i is the element
    // written in round i.
    ASSERT_EQ(xml.getChildren("e", elements), 3000u);
    for (int i = 0; i < 3000; ++i)
    {
        const iXml& e = *elements[size_t(i)];
        // ASSERT stops at the first mismatch; four checks on 3000 elements could otherwise print
        // thousands of failures.
        ASSERT_EQ(e.getAttributeValue("v").toUtf8(), std::to_string(i));
        ASSERT_EQ(e.getAttributeValue("k").toUtf8(), "same");
        ASSERT_EQ(e.getAttributeValue("w").toUtf8(), std::string(size_t(i % 50), 'w'));
        ASSERT_EQ(e.getText().toUtf8(), "t" + std::to_string(i % 7));
    }
}

TEST(XmlParse, MalformedXmlThrowsExpatsMessageAndPosition)
{
    // Lines count from 1 and characters from 0. In <r><a></r> the two start tags take 0 to 5 and
    // the closing mark 6 and 7, so the wrong name is at 8. The messages carry no file name,
    // because the text came in through parse and was not read from a file.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "no element found line 1 char 0"},
        {"<r><a></r>", "mismatched tag line 1 char 8"},
        {"<r>\n<a>\n", "no element found line 3 char 0"},
        {"<r/><s/>", "junk after document element line 1 char 4"},
        {"<r>&nope;</r>", "undefined entity line 1 char 3"},
        {"<r a=\"1\" a=\"2\"/>", "duplicate attribute line 1 char 9"},
        {"<r>\xFF</r>", "not well-formed (invalid token) line 1 char 3"},
        {"<?xml version=\"1.0\" encoding=\"KOI8-R\"?><r/>", "unknown encoding line 1 char 30"},
    };
    for (const auto& [text, message] : cases) {
        cXml xml("doc.xml", false);
        EXPECT_EQ(messageOf([&] { parse(xml, text); }), message) << text;
    }
}

TEST(XmlParse, FailedParseLeavesTheNodeEmpty)
{
    cXml xml("doc.xml", false);
    // The good parse gives the failure something to clear. The second document breaks off at its
    // end, when b, the text and d have been read, so neither the old tree nor the half-built new
    // one may remain. The name comes from the constructor and stays.
    parse(xml, "<r a=\"1\">text<c/></r>");
    EXPECT_NE(messageOf([&] { parse(xml, "<r b=\"2\">more<d/><e>"); }), "no exception");
    EXPECT_EQ(xml.getChildCount(), 0u);
    EXPECT_EQ(xml.getAttributeCount(), 0u);
    EXPECT_TRUE(xml.getText().isEmpty());
    EXPECT_EQ(xml.getName().toUtf8(), "doc.xml");
}

TEST(XmlParse, ParsingAgainReplacesTheTree)
{
    cXml xml("doc.xml", false);
    parse(xml, "<r a=\"1\">old<c/><c/></r>");
    // The second document has neither text nor the attribute a, so leftovers of the first would be
    // visible.
    parse(xml, "<r b=\"2\"><d/></r>");
    EXPECT_EQ(children(xml), "d=;");
    EXPECT_FALSE(xml.hasAttribute("a"));
    EXPECT_TRUE(xml.getText().isEmpty());
}

TEST(XmlParse, ExternalEntitiesAreNotLoaded)
{
    test::TempFolder folder;
    const std::string secret = folder / "secret.txt";
    // The file really exists, so the check does not pass merely because there was nothing to load.
    // The reference is dropped without an error, and parse is expected to return normally.
    test::writeFile(secret, "SECRET");
    cXml xml("doc.xml", false);
    const std::string text = "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret + "\">]><r>[&e;]</r>";
    parse(xml, text);
    EXPECT_EQ(xml.getText().toUtf8().find("SECRET"), std::string::npos);
}

TEST(XmlParse, EntityExpansionBombIsRefused)
{
    std::string text = "<!DOCTYPE r [<!ENTITY a0 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">";
    // Each entity refers ten times to the one before it, so a11 stands for 10 to the power of 11
    // copies of a0, in a document that is itself quite short.
    for (int i = 1; i < 12; ++i) {
        text += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            text += "&a" + std::to_string(i - 1) + ";";
        text += "\">";
    }
    text += "]><r>&a11;</r>";
    cXml xml("doc.xml", false);
    // Any exception will do, but it has to come during the expansion, before the text fills the
    // memory.
    EXPECT_NE(messageOf([&] { parse(xml, text); }), "no exception");
    EXPECT_EQ(xml.getChildCount(), 0u);
}

TEST(XmlParse, DeepNestingParsesAndDeletes)
{
    // Deep enough that building, walking or deleting the tree with one nested call per level could
    // exhaust the stack, which is also why the test descends in a loop.
    constexpr int kDepth = 200000;
    std::string text;
    for (int i = 0; i < kDepth; ++i)
        text += "<a>";
    text += "x";
    for (int i = 0; i < kDepth; ++i)
        text += "</a>";
    auto* xml = new cXml("doc.xml", false);
    parse(*xml, text);
    const iXml* node = xml;
    // The root is itself an a element and counts as the first level, so 199999 steps down give
    // 200000.
    int depth = 1;
    while (const iXml* child = node->getChild("a")) {
        node = child;
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
    EXPECT_EQ(node->getText().toUtf8(), "x");
    // The tree is created with new so that its deletion, here through the iXml base, is a step of
    // the test in its own right.
    delete static_cast<iXml*>(xml);
}

// ---------------------------------------------------------------- loading through the file manager

TEST(XmlLoad, ReadsTheNamedFile)
{
    // The fake is not handed to cXml: being constructed is enough to make it the file manager that
    // the document finds.
    test::FakeFileManager files;
    files.setFile("config/doc.xml", "<root v=\"3\"><item>one</item></root>");
    cXml xml("config/doc.xml");
    EXPECT_EQ(xml.getName().toUtf8(), "config/doc.xml");
    EXPECT_EQ(xml.getAttributeValue("v").toUtf8(), "3");
    EXPECT_EQ(children(xml), "item=one;");
}

TEST(XmlLoad, MissingFileThrowsTheFileManagersError)
{
    test::FakeFileManager files;
    // The file manager's error comes through as it is, without an XML position or file name added.
    EXPECT_EQ(messageOf([] { cXml xml("missing.xml"); }), "error_file_not_found");
}

TEST(XmlLoad, WithoutFileManagerThrows)
{
    // No fake exists in this test, so it also depends on those of earlier tests having withdrawn
    // themselves when they were destroyed.
    EXPECT_EQ(messageOf([] { cXml xml("doc.xml"); }), "No file manager to read \"doc.xml\".");
}

TEST(XmlLoad, ReloadShowsTheNewContentThroughTheSameDocument)
{
    test::FakeFileManager files;
    files.setFile("doc.xml", "<r a=\"1\"><old/>before</r>");
    auto* xml = new cXml("doc.xml");
    // Reloading and deleting go through the resource interface, while the checks use the cXml
    // pointer. That pointer has to stay valid, so reload must refill the same object and not
    // replace it.
    iResource* resource = xml;
    files.setFile("doc.xml", "<r b=\"2\"><new>n</new></r>");
    resource->reload();
    EXPECT_EQ(children(*xml), "new=n;");
    EXPECT_FALSE(xml->hasAttribute("a"));
    EXPECT_EQ(xml->getAttributeValue("b").toUtf8(), "2");
    EXPECT_TRUE(xml->getText().isEmpty());
    delete resource;
}

TEST(XmlLoad, ReloadOfAVanishedFileThrowsAndEmptiesTheDocument)
{
    test::FakeFileManager files;
    files.setFile("doc.xml", "<r a=\"1\"><c/></r>");
    cXml xml("doc.xml");
    files.remove("doc.xml");
    // After a failed reload the caller holds an empty document rather than the old content, the
    // same rule as for a failed parse.
    EXPECT_EQ(messageOf([&] { xml.reload(); }), "error_file_not_found");
    EXPECT_EQ(xml.getChildCount(), 0u);
    EXPECT_EQ(xml.getAttributeCount(), 0u);
}

TEST(XmlLoad, EmptyFileIsMalformed)
{
    test::FakeFileManager files;
    files.setFile("empty.xml", "");
    // An empty file is an error and not an empty document, since XML requires a root element. The
    // text came from a file this time, so the message ends with its name.
    EXPECT_EQ(messageOf([] { cXml xml("empty.xml"); }), "no element found line 1 char 0 of 'empty.xml'");
}
