/*
 * Loads single controls from ini texts and checks what each key does to them, including keys that
 * are absent or out of range. The helper creates a control under the root, lets the test change it
 * first, then loads section S of a.ini. Later tests follow the ini and tag keys, through which a
 * section includes another one, down a chain, into a cycle and to files that aren't loaded. A
 * derived control with one more key shows that includes reach subclasses as well.
 */
#include "engine/ui/Control.h"

#include "engine/base/Format.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/JournalControl.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Reads one key of its own after the base's, as every derived control does.
class cControlWithExtra : public UI::cControl
{
public:
    using UI::cControl::cControl;
    void load(const iIni& ini, const RBS::String& section) override
    {
        UI::cControl::load(ini, section);
        // An absent key must leave extra as it is. In the include test LOOK sets it to 5, and
        // section S, read afterwards, has no such key.
        fromString(extra, ini.getValue(section, "extra"));
    }
    int extra = 0;
};

class ControlLoad : public test::ControlTreeFixture
{
protected:
    ControlLoad() { resources.addTexture("card.png", 64, 32); }

    // A control under the root, loaded from section "S" of "a.ini", which holds the text.
    cControlWithExtra* load(const std::string& text, const std::function<void(UI::cControl&)>& before = {})
    {
        // The control is made with new and not deleted by the tests, as it belongs to the tree
        // under root. The before callback runs between construction and loading, so its values
        // play the part of defaults set by the creator.
        resources.addIni("a.ini", text);
        auto* control = new cControlWithExtra(root);
        if (before)
            before(*control);
        control->load(*resources.getIni("a.ini"), "S");
        return control;
    }
    // The error message of loading section "S" of "a.ini".
    std::string loadError(const std::string& text)
    {
        return test::messageOf([&] { load(text); });
    }

    test::FakeResourceManager resources;
};

TEST_F(ControlLoad, KeysOfTheSection)
{
    // One row holds the whole ini text, the changes made before loading, which may be empty, and
    // the checks made after it.
    struct Case
    {
        const char* section;
        std::function<void(UI::cControl&)> before;
        std::function<void(const UI::cControl&)> check;
    };
    const auto none = std::function<void(UI::cControl&)>();
    // Colours and alpha run from 0 to 255 in the file and from 0 to 1 in the control. So alpha =
    // 51 gives 0.2 and wins over the fourth number of color, while 300 is held to 1 and -5 to 0. A
    // colour of three numbers keeps the alpha already set.
    const Case cases[] = {
        {"[S]\n", none,
         [](const UI::cControl& c) {
             EXPECT_TRUE(c.isVisible() && c.isEnabled() && c.isActive()) << "switched on";
             EXPECT_EQ(c.getPosition(), Vector2());
             EXPECT_EQ(c.getScale(), Vector2(1, 1));
             EXPECT_EQ(c.getColor(), Color());
             EXPECT_FLOAT_EQ(c.getDepth(), 0);
             EXPECT_TRUE(c.hasTransformFlag(UI::TRANSFORM_CENTERED));
             EXPECT_EQ(c.getBlendFlags(), 0u);
             EXPECT_EQ(c.getTexture(), nullptr);
         }},
        {"[S]\nvisible = 0\nactive = 0\n", none,
         [](const UI::cControl& c) {
             EXPECT_FALSE(c.isVisible());
             // Only visible and active were set to 0, so the third switch must stay on: the keys
             // are independent of each other.
             EXPECT_TRUE(c.isEnabled());
             EXPECT_FALSE(c.isActive());
         }},
        {"[S]\n", [](UI::cControl& c) { c.setDepth(7); },
         [](const UI::cControl& c) { EXPECT_FLOAT_EQ(c.getDepth(), 7) << "deep absent keeps the creator's depth"; }},
        {"[S]\ndeep = -2.5\n", [](UI::cControl& c) { c.setDepth(7); },
         [](const UI::cControl& c) { EXPECT_FLOAT_EQ(c.getEffectiveDepth(), -2.5f); }},
        {"[S]\nposition = 10, 20\nscale = 2;3\nangle = 90\ntransform_offset = 1, 0\n", none,
         [](const UI::cControl& c) {
             EXPECT_EQ(c.getPosition(), Vector2(10, 20));
             EXPECT_EQ(c.getScale(), Vector2(2, 3));
             EXPECT_FLOAT_EQ(c.getAngle(), 90);
             EXPECT_EQ(c.getTransformOffset(), Vector2(1, 0));
             // The offset (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and
             // added to the position (10, 20), which gives (10, 22). The tolerance allows for the
             // rounding of the rotation.
             const Vector2 origin = Vector2() * c.getWorldMatrix();
             EXPECT_NEAR(origin.x, 10, 1e-4) << "the matrices follow";
             EXPECT_NEAR(origin.y, 22, 1e-4);
         }},
        {"[S]\ncolor = 255, 0, 0\n", [](UI::cControl& c) { c.setAlpha(0.5f); },
         [](const UI::cControl& c) { EXPECT_EQ(c.getFinalColor(), Color(1, 0, 0, 0.5f)) << "alpha kept"; }},
        {"[S]\ncolor = 0, 0, 255, 255\nalpha = 51\n", none,
         [](const UI::cControl& c) { EXPECT_EQ(c.getFinalColor(), Color(0, 0, 1, 0.2f)); }},
        {"[S]\nalpha = 300\n", [](UI::cControl& c) { c.setAlpha(0.5f); },
         [](const UI::cControl& c) { EXPECT_FLOAT_EQ(c.getAlpha(), 1); }},
        {"[S]\nalpha = -5\n", none, [](const UI::cControl& c) { EXPECT_FLOAT_EQ(c.getAlpha(), 0); }},
        {"[S]\nalpha = lots\n", [](UI::cControl& c) { c.setAlpha(0.5f); },
         [](const UI::cControl& c) { EXPECT_FLOAT_EQ(c.getAlpha(), 0.5f) << "not a number: unchanged"; }},
        {"[S]\ntransform_flags = 0\ncentered = 1\n", none,
         [](const UI::cControl& c) {
             // The single keys are applied after transform_flags: 0 clears the whole set first,
             // then centered = 1 puts its flag back.
             EXPECT_TRUE(c.hasTransformFlag(UI::TRANSFORM_CENTERED));
             EXPECT_FALSE(c.hasTransformFlag(UI::TRANSFORM_MIRROR_X | UI::TRANSFORM_MIRROR_Y));
         }},
        {"[S]\ntransform_flags = 1\nmirror_y = 1\n", none,
         [](const UI::cControl& c) {
             // A value of 1 replaces the default set, which drops the centring, and mirror_y then
             // adds to what is left.
             EXPECT_TRUE(c.hasTransformFlag(UI::TRANSFORM_MIRROR_X)) << "as transform_flags set it";
             EXPECT_TRUE(c.hasTransformFlag(UI::TRANSFORM_MIRROR_Y));
             EXPECT_FALSE(c.hasTransformFlag(UI::TRANSFORM_CENTERED)) << "replaced whole";
         }},
        {"[S]\nadditive = 1\nuse_filtering = 1\noverlay = 0\n",
         [](UI::cControl& c) { c.setBlendFlags(UI::BLEND_OVERLAY | UI::BLEND_IGNORE_ALPHA); },
         [](const UI::cControl& c) {
             // The control starts with overlay and ignore-alpha. Keys set to 1 add their flag,
             // overlay = 0 takes its flag away, and ignore-alpha survives because the section
             // doesn't mention it.
             EXPECT_EQ(c.getBlendFlags(), unsigned(UI::BLEND_ADDITIVE | UI::BLEND_IGNORE_ALPHA | UI::BLEND_USE_FILTERING));
         }},
        {"[S]\npicture = card.png\n", none,
         [](const UI::cControl& c) {
             ASSERT_NE(c.getTexture(), nullptr);
             EXPECT_EQ(c.getTexture()->getName(), RBS::String("card.png"));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.section);
        c.check(*load(c.section, c.before));
    }
}

TEST_F(ControlLoad, AnIncludedSectionComesFirstAndThisSectionOverridesIt)
{
    resources.addIni("look.ini", "[LOOK]\nini = base.ini\ntag = BASE\nscale = 2, 2\nposition = 1, 1\nextra = 5\n");
    resources.addIni("base.ini", "[BASE]\nangle = 45\nscale = 3, 3\npicture = card.png\n");
    // S includes LOOK, which includes BASE, and the farthest is applied first. Scale is thus 3
    // from BASE, then 2 from LOOK, and S leaves it alone; position is 1, 1 from LOOK until S sets
    // 10, 20.
    cControlWithExtra* control = load("[S]\nini = look.ini\ntag = LOOK\nposition = 10, 20\n");
    EXPECT_EQ(control->getPosition(), Vector2(10, 20)) << "this section's value";
    EXPECT_EQ(control->getScale(), Vector2(2, 2)) << "the nearer include's value";
    EXPECT_FLOAT_EQ(control->getAngle(), 45) << "the chain's value";
    EXPECT_NE(control->getTexture(), nullptr);
    EXPECT_EQ(control->extra, 5) << "applied with the derived class's keys";
}

TEST_F(ControlLoad, IniWithoutTagOrTagWithoutIniIncludesNothing)
{
    resources.addIni("look.ini", "[LOOK]\nangle = 45\n");
    // Both keys are needed to name a section, so one alone is ignored without an error and the
    // angle keeps its default 0.
    EXPECT_FLOAT_EQ(load("[S]\nini = look.ini\n")->getAngle(), 0);
    EXPECT_FLOAT_EQ(load("[S]\ntag = LOOK\n")->getAngle(), 0);
}

TEST_F(ControlLoad, AnIncludeCycleIsAnErrorNamingTheFileAndSection)
{
    // The message names the section that was met again and the include that led back to it: S
    // itself here, and b.ini:B in the longer loop below.
    EXPECT_EQ(loadError("[S]\nini = a.ini\ntag = S\n"),
              "Error in file 'a.ini'.\r\nThe section 'S' includes itself through 'a.ini:S'.");
    resources.addIni("b.ini", "[B]\nini = a.ini\ntag = S\n");
    EXPECT_EQ(loadError("[S]\nini = b.ini\ntag = B\n"),
              "Error in file 'a.ini'.\r\nThe section 'S' includes itself through 'b.ini:B'.");
    // The same section included twice in a row is no cycle.
    resources.addIni("c.ini", "[C]\nini = d.ini\ntag = D\n");
    resources.addIni("d.ini", "[D]\nangle = 5\n");
    EXPECT_FLOAT_EQ(load("[S]\nini = c.ini\ntag = C\n")->getAngle(), 5);
    // The same chain loads a second time. If finished sections were not taken off the chain, this
    // load would be reported as a cycle.
    EXPECT_FLOAT_EQ(load("[S]\nini = c.ini\ntag = C\n")->getAngle(), 5) << "the chain was unwound";
}

TEST_F(ControlLoad, ResourcesThatAreNotLoadedPassTheResourceManagersError)
{
    test::EchoStringManager strings;
    EXPECT_NE(loadError("[S]\nini = nowhere.ini\ntag = X\n").find("error_resource_not_loaded [nowhere.ini]"), std::string::npos);
    EXPECT_NE(loadError("[S]\npicture = nowhere.png\n").find("error_resource_not_loaded [nowhere.png]"), std::string::npos);
    // The two loads above threw while section S of a.ini was being read. Had it stayed on the
    // include chain, this load of the same section would look like a cycle.
    EXPECT_FLOAT_EQ(load("[S]\nangle = 5\n")->getAngle(), 5) << "a later load starts afresh";
}

} // namespace
