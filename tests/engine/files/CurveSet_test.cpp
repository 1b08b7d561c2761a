/*
 * Checks that curve sets load alike from binary and XML, that keys, limits and malformed input are
 * handled, and that a reload keeps curve objects alive. Most tests make bytes with CurveFileWriter
 * or by hand and pass them to parse, with no file involved; the CurveSetFile fixture instead
 * stores them in a fake file manager and uses the loading constructor and reload. Tests that
 * compare exact error texts create a CurveStrings before they parse.
 */
#include "engine/files/CurveSet.h"

#include "engine/base/Exception.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/MessageOf.h"
#include "tests/engine/files/CurveFileWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using RBS::String;
using test::CurveFileWriter;
using test::CurveFolderSpec;
using test::CurveSpec;

namespace {

cCurve::sPoint point(float x, float y, Vector2 leftAnchor = Vector2(), Vector2 rightAnchor = Vector2())
{
    return cCurve::sPoint{Vector2(x, y), leftAnchor, rightAnchor};
}

// Limits stay at the definition's defaults; a test that needs others sets them on the result, as
// the sample set does for its first curve.
CurveSpec curveSpec(const std::string& name, std::vector<cCurve::sPoint> points,
                    cCurve::eExtension left = cCurve::EXTENSION_CONSTANT,
                    cCurve::eExtension right = cCurve::EXTENSION_CONSTANT)
{
    CurveSpec spec;
    spec.name = name;
    spec.definition.points = std::move(points);
    spec.definition.leftExtension = left;
    spec.definition.rightExtension = right;
    return spec;
}

// Folders two deep, every extension, limits, Bezier handles and an empty name in each list.
CurveFolderSpec sampleSet()
{
    CurveSpec fade = curveSpec("Fade", {point(0, 0, Vector2(), Vector2(0.3f, 0.7f)), point(1.5f, 1, Vector2(-0.2f, 0.1f))},
                               cCurve::EXTENSION_LINEAR, cCurve::EXTENSION_PING_PONG);
    fade.definition.minValue = 0.1f;
    fade.definition.maxValue = 0.95f;
    CurveSpec pulse = curveSpec("Pulse",
                                {point(0, 1, Vector2(), Vector2(0.1f, 2)), point(0.5f, 3, Vector2(-0.1f, 0), Vector2(0.2f, 0)),
                                 point(0.51f, 2), point(2, 0.25f, Vector2(-0.5f, 1))},
                                cCurve::EXTENSION_LOOP, cCurve::EXTENSION_RELATIVE_LOOP);
    CurveFolderSpec appear;
    appear.name = "Appear";
    // The curve without a name here and the folder without a name in the next folder must be
    // stepped over by the reader. They count in their lists but add no key, which leaves five keys
    // in the whole sample.
    appear.curves = {curveSpec("Alpha", {point(0, 0), point(0.25f, 255, Vector2(-0.1f, 0))}), curveSpec("", {})};
    CurveFolderSpec panel;
    panel.name = "Panel";
    panel.folders = {appear, CurveFolderSpec()};
    panel.curves = {pulse};

    CurveFolderSpec root;
    root.folders = {panel};
    root.curves = {fade, curveSpec("Single", {point(3, 4)}, cCurve::EXTENSION_LOOP, cCurve::EXTENSION_LINEAR),
                   curveSpec("Empty", {})};
    return root;
}

std::vector<String> keysOf(const cCurveSet& set)
{
    std::vector<String> keys;
    set.getKeys(keys);
    return keys;
}

// The false argument creates the set without reading a file, so the name is just a label and parse
// supplies the content. An exception from parse ends the calling test as a failure.
std::unique_ptr<cCurveSet> parsed(const std::string& bytes)
{
    auto set = std::make_unique<cCurveSet>("test.curve", false);
    set->parse(bytes.data(), uint32_t(bytes.size()));
    return set;
}

// Gives the exception's message, or "no exception" when the bytes parse. The set's name matters
// here, since some of the expected messages contain it in brackets.
std::string parseError(const std::string& bytes)
{
    cCurveSet set("bad.curve", false);
    return test::messageOf([&] { set.parse(bytes.data(), uint32_t(bytes.size())); });
}

// A string table that shows where the curve errors put their argument.
class CurveStrings : public test::EchoStringManager
{
public:
    // A text becomes its key followed by the bracketed placeholder. An error that passes the set's
    // name reads error_curve_bad_format[bad.curve], one that passes an empty name ends in [], and
    // one that passes no argument still shows [%1%].
    CurveStrings() : EchoStringManager("[%1%]", "error_curve_") {}
};

// A binary file: two bytes after the magic, then the lists.
std::string binaryFile(const std::string& lists) { return "BCRV" + std::string(2, '\0') + lists; }

std::string u32(uint32_t value)
{
    std::string out;
    CurveFileWriter::writeU32(out, value);
    return out;
}

} // namespace

TEST(CurveSetForms, TheSameSetInBothFormsEvaluatesEqual)
{
    const CurveFolderSpec spec = sampleSet();
    const auto binary = parsed(CurveFileWriter::binary(spec));
    const auto xml = parsed(CurveFileWriter::xml(spec));
    EXPECT_TRUE(binary->isBinary());
    EXPECT_FALSE(xml->isBinary());

    const std::vector<String> expectedKeys = {"empty", "fade", "panel.appear.alpha", "panel.pulse", "single"};
    // Asserted rather than expected, because the loop below looks up these keys in both sets. The
    // list is in sorted order and lower case, without the two nameless entries.
    ASSERT_EQ(keysOf(*binary), expectedKeys);
    ASSERT_EQ(keysOf(*xml), expectedKeys);
    for (const String& key : expectedKeys) {
        // The samples are not reached through iCurve, so this cast relies on the set storing
        // cCurve objects.
        const auto* a = static_cast<const cCurve*>(binary->getCurve(key));
        const auto* b = static_cast<const cCurve*>(xml->getCurve(key));
        ASSERT_TRUE(a && b) << key.toUtf8();
        EXPECT_EQ(a->getSamples(), b->getSamples()) << key.toUtf8();
        EXPECT_GT(a->getSamples().size(), 0u);
        // The sample's points lie between 0 and 3, so this range runs well past both ends and
        // compares the extensions too. The step is a power of two, which keeps x exact and both
        // curves evaluated at the same 193 positions.
        for (float x = -5.0f; x <= 7.0f; x += 0.0625f)
            EXPECT_EQ(a->getValue(x), b->getValue(x)) << key.toUtf8() << " at " << x;
    }
    // The limits and extensions arrived: clamped to 0.95 inside, ping-pong to the right.
    const iCurve* fade = binary->getCurve("fade");
    // The last point is at 1.5 with value 1, which the upper limit cuts to 0.95.
    EXPECT_EQ(fade->getValue(1.5f), 0.95f);
    // Ping-pong over a length of 1.5 runs back from 1.5 to 3.0, so position 3.0 mirrors position
    // 0.
    EXPECT_EQ(fade->getValue(3.0f), fade->getValue(0.0f));
    // With a single point at (3, 4), looping to the left has nothing to repeat but the value 4.
    EXPECT_EQ(binary->getCurve("single")->getValue(-10), 4.0f);
}

TEST(CurveSetForms, TheFormIsTakenFromTheFirstBytes)
{
    const std::string xml = CurveFileWriter::xml(sampleSet());
    EXPECT_FALSE(parsed(xml)->isBinary());
    // "BCR" alone is too short to be the magic: read as XML, which it is not.
    EXPECT_NE(parseError("BCR"), "no exception");
    // The root's tag name is not checked: c is accepted here, and R and Root in later tests, as
    // well as the writer's Curves.
    EXPECT_FALSE(parsed("<c folder_count=\"0\" count=\"0\"/>")->isBinary());
}

TEST(CurveSetLookup, KeysAreDottedAndLowerCase)
{
    const auto set = parsed(CurveFileWriter::binary(sampleSet()));
    const iCurve* alpha = set->getCurve("panel.appear.alpha");
    ASSERT_NE(alpha, nullptr);
    const std::vector<const char*> sameKeys = {"Panel.Appear.Alpha", "PANEL.APPEAR.ALPHA", "panel.APPEAR.alpha"};
    for (const char* key : sameKeys)
        EXPECT_EQ(set->getCurve(key), alpha) << key;
    // A key must be the full path. The last one, with its trailing dot, is what the nameless curve
    // inside Appear would be called if it had been stored.
    const std::vector<const char*> absent = {"alpha", "appear.alpha", "panel.alpha", "panel..alpha", "", "panel.appear."};
    for (const char* key : absent)
        EXPECT_EQ(set->getCurve(key), nullptr) << key;
    EXPECT_EQ(set->getType(), RESOURCE_TYPE_CURVE_SET);
    EXPECT_EQ(set->getName(), "test.curve");
}

TEST(CurveSetXml, NumberedChildrenAreFoundByExactTag)
{
    // Folder2 and Curve2 are missing, Curve4 lies past the count, other tags are ignored; a huge
    // count costs nothing.
    const std::string text =
        "<Root folder_count=\"3\" count=\"4000000000\">"
        "<Folder1 name=\"A\" count=\"1\"><Curve1 name=\"X\" point_count=\"0\"/></Folder1>"
        "<Folder3 name=\"\" count=\"1\"><Curve1 name=\"Lost\"/></Folder3>"
        "<Folder4 name=\"Far\" count=\"1\"><Curve1 name=\"Lost\"/></Folder4>"
        "<Curve1 name=\"One\"/>"
        "<Curve3 name=\"Three\"/>"
        "<Curve4000000000 name=\"Last\"/>"
        "<Curve01 name=\"Padded\"/><curve5 name=\"Lower\"/><Curve6x name=\"Suffix\"/><Curve-7 name=\"Sign\"/>"
        "<Curve99999999999 name=\"Huge\"/>"
        "</Root>";
    // Folder1 gives a.x. Folder3 has an empty name, so its curve is lost with it, and Folder4
    // exceeds the folder count of 3. Curve3 and Curve4000000000 are within the curve count in
    // spite of the gaps, while a leading zero, a suffix, a sign, another letter case or a number
    // above the count makes a tag that is ignored.
    const std::vector<String> expected = {"a.x", "last", "one", "three"};
    EXPECT_EQ(keysOf(*parsed(text)), expected);
}

TEST(CurveSetXml, AttributesOfACurve)
{
    // The points stand out of order, so their order has to come from the tag numbers. The text
    // also covers a semicolon as separator, anchors left out, and spaces around an extension's
    // name.
    const std::string text =
        "<R count=\"2\">"
        "<Curve1 name=\"Full\" point_count=\"2\" min_value=\"-1\" max_value=\"2.5\" left_extension=\"Linear\""
        " right_extension=\" RelativeLoop \">"
        "<Point2 position=\"1,3\" left_anchor=\"0,0\" right_anchor=\"0,0\"/>"
        "<Point1 position=\"0;1\"/>"
        "<Point3 position=\"7,7\"/>"
        "</Curve1>"
        "<Curve2 name=\"Bare\"/>"
        "</R>";
    const auto set = parsed(text);
    const iCurve* full = set->getCurve("full");
    ASSERT_NE(full, nullptr);
    // Halfway between the points (0, 1) and (1, 3) with zero anchors, so the line gives 2, which
    // is inside the limits.
    EXPECT_EQ(full->getValue(0.5f), 2.0f);
    EXPECT_EQ(full->getValue(-2), -1.0f);   // linear down to 1 - 4 = -3, clamped
    EXPECT_EQ(full->getValue(2), 2.5f);     // two turns up: 1 + 2 * 2, clamped
    EXPECT_EQ(full->getMaxPosition(), 1.0f); // Point3 lies past the count
    const iCurve* bare = set->getCurve("bare");
    ASSERT_NE(bare, nullptr);
    // A curve without points is still stored and gives 0 everywhere it is asked here, with a last
    // position of 0.
    EXPECT_EQ(bare->getValue(5), 0.0f);
    EXPECT_EQ(bare->getMaxPosition(), 0.0f);
}

TEST(CurveSetXml, Errors)
{
    struct sCase
    {
        const char* what;
        std::string text;
        std::string expected; // empty: any message
    };
    // A point count larger than the Point children is the same error as one missing point, even at
    // 4000000000. Both messages keep the raw placeholder because this error fills in no name.
    const std::vector<sCase> cases = {
        {"a missing point", "<R count=\"1\"><Curve1 name=\"c\" point_count=\"2\"><Point1/></Curve1></R>",
         "error_curve_no_points[%1%]"},
        {"more points than children", "<R count=\"1\"><Curve1 name=\"c\" point_count=\"4000000000\"/></R>",
         "error_curve_no_points[%1%]"},
        {"an unknown extension", "<R count=\"1\"><Curve1 name=\"c\" left_extension=\"Bounce\"/></R>", ""},
        {"names are case-sensitive", "<R count=\"1\"><Curve1 name=\"c\" left_extension=\"loop\"/></R>", ""},
        {"XML that is not well-formed", "<R count=\"1\"><Curve1>", ""},
        {"nothing at all", "", ""},
    };
    CurveStrings strings;
    for (const sCase& test : cases) {
        const std::string message = parseError(test.text);
        EXPECT_NE(message, "no exception") << test.what;
        // Cases with an empty expected text are required to fail, but their wording is not pinned
        // down.
        if (!test.expected.empty()) {
            EXPECT_EQ(message, test.expected) << test.what;
        }
    }
}

TEST(CurveSetXml, FoldersNestOnlySoDeep)
{
    const auto build = [](uint32_t folders) {
        std::string open = "<R folder_count=\"1\">";
        std::string close = "</R>";
        for (uint32_t i = 0; i < folders; ++i) {
            // The innermost folder declares a curve count instead of a folder count, as it holds
            // the curve. With two folders the first announces Folder1 and the second announces
            // Curve1.
            open += i + 1 < folders ? "<Folder1 name=\"f\" folder_count=\"1\">" : "<Folder1 name=\"f\" count=\"1\">";
            close = "</Folder1>" + close;
        }
        return open + "<Curve1 name=\"c\"/>" + close;
    };
    CurveStrings strings;
    // The limit counts the folders below the root, not the root itself: exactly kMaxFolderDepth of
    // them load, and one more is refused.
    const auto deepest = parsed(build(cCurveSet::kMaxFolderDepth));
    std::string key;
    for (uint32_t i = 0; i < cCurveSet::kMaxFolderDepth; ++i)
        key += "f.";
    EXPECT_NE(deepest->getCurve((key + "c").c_str()), nullptr);
    EXPECT_EQ(parseError(build(cCurveSet::kMaxFolderDepth + 1)), "error_curve_bad_format[bad.curve]");
}

TEST(CurveSetBinary, ShortOrOversizedFieldsAreTheBadFormat)
{
    // A curve record up to its point count: 1 + 4 skipped bytes, extensions, limits.
    const std::string recordHead = std::string(7, '\0') + u32(0) + u32(0x3F800000);
    std::string named;
    CurveFileWriter::writeString(named, "c");
    // No folders, then one curve named "c" whose record is still to come; the cases append as much
    // of that record as they want.
    const std::string oneCurve = u32(0) + u32(1) + named;
    std::string folder;
    CurveFileWriter::writeString(folder, "f");

    struct sCase
    {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    // The brackets show where reading stopped. Running out of data in the lists, names or folder
    // bytes reports the set's name, while running out inside a curve's record reports an empty
    // one. In the last case two points need 2 * 25 = 50 bytes and get 49, so the second point
    // lacks its final byte.
    const std::vector<sCase> cases = {
        {"the magic alone", "BCRV", "error_curve_bad_format[bad.curve]"},
        {"one of the two bytes", "BCRV\x01", "error_curve_bad_format[bad.curve]"},
        {"folder count cut", binaryFile(std::string(3, '\0')), "error_curve_bad_format[bad.curve]"},
        {"curve list missing", binaryFile(u32(0)), "error_curve_bad_format[bad.curve]"},
        {"name cut", binaryFile(u32(0) + u32(1) + u32(5) + "ab"), "error_curve_bad_format[bad.curve]"},
        {"folder bytes cut", binaryFile(u32(1) + folder + "\x01"), "error_curve_bad_format[bad.curve]"},
        {"folder contents missing", binaryFile(u32(1) + folder + "\x01\x02"), "error_curve_bad_format[bad.curve]"},
        {"huge folder count", binaryFile(u32(0xFFFFFFFFu)), "error_curve_bad_format[bad.curve]"},
        {"huge curve count", binaryFile(u32(0) + u32(0x40000000u) + u32(0)), "error_curve_bad_format[bad.curve]"},
        {"record cut", binaryFile(oneCurve + std::string(6, '\0')), "error_curve_bad_format[]"},
        {"point count missing", binaryFile(oneCurve + recordHead), "error_curve_bad_format[]"},
        {"huge point count", binaryFile(oneCurve + recordHead + u32(0xFFFFFFFFu) + std::string(100, '\0')),
         "error_curve_bad_format[]"},
        {"second point cut", binaryFile(oneCurve + recordHead + u32(2) + std::string(25 + 24, '\0')),
         "error_curve_bad_format[]"},
    };
    CurveStrings strings;
    // Each case parses into a new set, so a failure leaves nothing behind for the next one.
    for (const sCase& test : cases)
        EXPECT_EQ(parseError(test.bytes), test.expected) << test.what;
}

TEST(CurveSetBinary, EveryCutOfAGoodFileFails)
{
    const std::string bytes = CurveFileWriter::binary(sampleSet());
    // Every proper prefix has to fail, which works because the sample ends with the point count of
    // its last curve, so even the final byte is needed. Prefixes shorter than the magic are read
    // as XML and fail there.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_NE(parseError(bytes.substr(0, length)), "no exception") << length;
    // The uncut bytes parse, so the failures above come from the cuts and not from the sample.
    EXPECT_EQ(parseError(bytes), "no exception");
}

TEST(CurveSetBinary, FoldersNestOnlySoDeep)
{
    const auto build = [](uint32_t folders) {
        CurveFolderSpec folder;
        folder.name = "F";
        folder.curves = {curveSpec("c", {point(0, 1)})};
        // Starts at 1 because the innermost folder already exists. Each turn wraps the current
        // folder in another, so the result has exactly the requested number of folders below the
        // root.
        for (uint32_t i = 1; i < folders; ++i) {
            CurveFolderSpec outer;
            outer.name = "F";
            outer.folders = {folder};
            folder = outer;
        }
        CurveFolderSpec root;
        root.folders = {folder};
        return CurveFileWriter::binary(root);
    };
    std::string key;
    for (uint32_t i = 0; i < cCurveSet::kMaxFolderDepth; ++i)
        key += "f.";
    const auto deepest = parsed(build(cCurveSet::kMaxFolderDepth));
    // Asserted because the next line calls through the pointer.
    ASSERT_NE(deepest->getCurve((key + "c").c_str()), nullptr);
    EXPECT_EQ(deepest->getCurve((key + "c").c_str())->getValue(0), 1.0f);
    CurveStrings strings;
    EXPECT_EQ(parseError(build(cCurveSet::kMaxFolderDepth + 1)), "error_curve_bad_format[bad.curve]");
}

TEST(CurveSetBinary, AnUnknownExtensionValueGivesZeroOnItsSide)
{
    CurveFolderSpec root;
    // The writer stores the extension as one byte, so 9 reaches the reader unchanged. The XML form
    // has no name for it, which is why just the binary form is tested.
    root.curves = {curveSpec("c", {point(0, 2), point(1, 3)}, cCurve::eExtension(9), cCurve::EXTENSION_LINEAR)};
    const auto set = parsed(CurveFileWriter::binary(root));
    const iCurve* curve = set->getCurve("c");
    ASSERT_NE(curve, nullptr);
    // The unknown value affects the left side alone: 0 here, not the first point's 2. Between the
    // points the curve is still 2.5 at 0.5, and on the right the linear extension goes on by 1 per
    // unit, from 3 at position 1 to 4 at position 2.
    EXPECT_EQ(curve->getValue(-1), 0.0f);
    EXPECT_EQ(curve->getValue(0.5f), 2.5f);
    EXPECT_EQ(curve->getValue(2), 4.0f);
}

TEST(CurveSetStore, ALaterDefinitionOfAKeyWinsInTheSameObject)
{
    CurveFolderSpec root;
    // Both names become the key "glow" once lowered, so the second definition replaces the first:
    // one key remains and its value is 5, not 1.
    root.curves = {curveSpec("Glow", {point(0, 1), point(1, 1)}), curveSpec("glow", {point(0, 5), point(1, 5)})};
    for (const std::string& bytes : {CurveFileWriter::binary(root), CurveFileWriter::xml(root)}) {
        const auto set = parsed(bytes);
        EXPECT_EQ(keysOf(*set), std::vector<String>{"glow"});
        EXPECT_EQ(set->getCurve("glow")->getValue(0.5f), 5.0f);
    }
}

namespace {

// A curve set read from the fake file manager.
class CurveSetFile : public ::testing::Test
{
protected:
    // Replaces the file's content on each call. The tests open it in lower case, so they also
    // depend on the fake ignoring letter case.
    void write(const std::string& bytes) { files.setFile("Curves/Effects.curve", bytes); }

    static CurveFolderSpec set(std::vector<CurveSpec> curves)
    {
        CurveFolderSpec root;
        root.curves = std::move(curves);
        return root;
    }

    // Being a fixture member, it exists before a test body constructs its first curve set and
    // outlives the sets made there. The sets receive no file manager as an argument.
    test::FakeFileManager files;
};

} // namespace

TEST_F(CurveSetFile, ConstructionReadsTheFile)
{
    write(CurveFileWriter::xml(sampleSet()));
    const cCurveSet curves("curves/effects.curve");
    EXPECT_EQ(keysOf(curves).size(), 5u);
    EXPECT_NE(curves.getCurve("Panel.Pulse"), nullptr);
    // The set keeps the name it was constructed with, not the spelling under which the file was
    // stored.
    EXPECT_EQ(curves.getName(), "curves/effects.curve");
    EXPECT_THROW({ cCurveSet missing("curves/missing.curve"); }, Debug::Exception);
    // An empty file is an error, not a set without curves.
    files.setFile("curves/empty.curve", "");
    EXPECT_THROW({ cCurveSet empty("curves/empty.curve"); }, Debug::Exception);
}

TEST_F(CurveSetFile, ReloadDropsCurvesFromTheLookupButKeepsTheirObjects)
{
    for (bool binary : {true, false}) {
        const auto bytes = [binary](const CurveFolderSpec& root) {
            return binary ? CurveFileWriter::binary(root) : CurveFileWriter::xml(root);
        };
        write(bytes(set({curveSpec("kept", {point(0, 1), point(1, 1)}), curveSpec("dropped", {point(0, 2), point(1, 2)})})));
        cCurveSet curves("curves/effects.curve");
        // These raw pointers are kept across both reloads below. The set owns the curves, and
        // comparing the addresses later shows whether an object was reused or replaced.
        const iCurve* kept = curves.getCurve("kept");
        const iCurve* dropped = curves.getCurve("dropped");
        ASSERT_TRUE(kept && dropped);

        // The kept curve gets another value and a longer range, so the checks through the old
        // pointer show that the object itself was refilled: 7 at position 1.5, where the old
        // points ended at 1.
        write(bytes(set({curveSpec("kept", {point(0, 7), point(2, 7)}), curveSpec("new", {point(0, 3)})})));
        curves.reload();
        EXPECT_EQ(curves.getCurve("kept"), kept);
        EXPECT_EQ(kept->getValue(1.5f), 7.0f);
        EXPECT_EQ(kept->getMaxPosition(), 2.0f);
        EXPECT_EQ(curves.getCurve("dropped"), nullptr);
        EXPECT_NE(curves.getCurve("new"), nullptr);
        EXPECT_EQ(keysOf(curves), (std::vector<String>{"kept", "new"}));
        // Whoever still holds the dropped curve holds a live object with its last points.
        EXPECT_EQ(dropped->getValue(0.5f), 2.0f);

        // Defined again, the key gets its old object back.
        write(bytes(set({curveSpec("dropped", {point(0, 4), point(1, 4)})})));
        curves.reload();
        // The same address as before the first reload, so the set held on to the object while its
        // key was absent. Now "kept" is the one missing from the lookup, and it still gives its
        // last value of 7.
        EXPECT_EQ(curves.getCurve("dropped"), dropped);
        EXPECT_EQ(dropped->getValue(0.5f), 4.0f);
        EXPECT_EQ(curves.getCurve("kept"), nullptr);
        EXPECT_EQ(kept->getValue(0.5f), 7.0f);
    }
}

TEST_F(CurveSetFile, ReloadReadsTheFormTheFileFirstHad)
{
    const CurveFolderSpec root = set({curveSpec("c", {point(0, 1), point(1, 1)})});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {CurveFileWriter::binary(root), CurveFileWriter::xml(root)},
        {CurveFileWriter::xml(root), CurveFileWriter::binary(root)},
    };
    // The set settles on binary or XML at its first load and does not switch later. Both
    // directions are tried with the same curve, so the form is the sole difference between the two
    // files.
    for (const auto& [first, then] : cases) {
        write(first);
        cCurveSet curves("curves/effects.curve");
        const iCurve* curve = curves.getCurve("c");
        write(then);
        EXPECT_THROW(curves.reload(), Debug::Exception);
        // A failed reload keeps the lookup as it was.
        EXPECT_EQ(curves.getCurve("c"), curve);
        // The curve keeps its points as well as its place in the lookup, so a holder of the
        // pointer notices nothing of the failed reload.
        EXPECT_EQ(curve->getValue(0.5f), 1.0f);
    }
}
