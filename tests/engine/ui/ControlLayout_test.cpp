/*
 * Builds control trees from small ini texts and checks who becomes whose parent, in what order
 * controls are made, and which error a bad text gives. The fixture registers a picture class that
 * writes its init and load into a journal, so the order can be read back. Layouts are made through
 * build(), and buildError() returns the message of the exception instead. The last test registers
 * and removes control creators directly, without a layout.
 */
#include "engine/ui/ControlLayout.h"

#include "tests/common/MessageOf.h"
#include "tests/common/PictureFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The factory creates controls from an id and a parent, so a journal can't be handed to their
// constructor. This pointer stands in for it and is valid only while a fixture object lives.
std::vector<std::string>* g_journal = nullptr;

// A picture that notes its init and load, by section, in the fixture's journal.
class NotingPicture : public UI::cPicture
{
public:
    using UI::cPicture::cPicture;
    void init() override { g_journal->push_back("init"); }
    void load(const iIni& ini, const RBS::String& section) override
    {
        UI::cPicture::load(ini, section);
        // Written after the base has loaded, so a load that throws leaves no entry.
        g_journal->push_back("load " + section.toUtf8());
    }
};

class ControlLayout : public test::PictureFixture
{
protected:
    ControlLayout()
    {
        // Has to be set before the first NotingPicture is made, since its init() writes through
        // the pointer without a check.
        g_journal = &journal;
        UI::registerControlCreator<NotingPicture>("noting");
        resources.addTexture("card.png", 64, 32);
        journal.clear();
    }
    // Registering an id twice throws, so without this the next test's fixture could not be
    // constructed.
    ~ControlLayout() override { UI::unregisterControlCreator("noting"); }

    // The layout of a file "layout.ini" with that text.
    UI::cControlLayout build(const std::string& text)
    {
        // Tests that call this several times rely on the new text replacing the old one under the
        // same file name.
        resources.addIni("layout.ini", text);
        return UI::cControlLayout(root, *resources.getIni("layout.ini"));
    }
    std::string buildError(const std::string& text)
    {
        // When nothing is thrown the result is the text "no exception", so a layout that wrongly
        // succeeds shows up as a mismatch.
        return test::messageOf([&] { build(text); });
    }
};

TEST_F(ControlLayout, AChildListedBeforeItsParentIsMadeAPassLaterUnderIt)
{
    // Sections are walked in name order: A_CHILD comes before its parent M_PARENT and waits.
    const UI::cControlLayout layout = build("[A_CHILD]\ncontrol = noting\nparent = M_PARENT\nposition = 5, 0\n"
                                            "[M_PARENT]\ncontrol = noting\nparent = B_ROOTED\n"
                                            "[B_ROOTED]\ncontrol = noting\n"
                                            "[NOTES]\ntext = not a control\n");
    // B_ROOTED names no parent and is made first, M_PARENT then finds it, and A_CHILD, passed over
    // at the start, comes last. Each init stands directly before its own load, so a control is
    // complete before the next is begun.
    EXPECT_EQ(journal, (std::vector<std::string>{"init", "load B_ROOTED", "init", "load M_PARENT", "init", "load A_CHILD"}));
    UI::cControl* parent = layout.findControl("M_PARENT");
    UI::cControl* child = layout.findControl("A_CHILD");
    ASSERT_TRUE(parent && child);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getParent(), layout.findControl("B_ROOTED"));
    EXPECT_EQ(layout.findControl("B_ROOTED")->getParent(), root);
    EXPECT_EQ(child->getPosition(), Vector2(5, 0)) << "loaded from its own section";
    EXPECT_TRUE(child->isVisibleInTree());
    EXPECT_EQ(layout.findControl("NOTES"), nullptr);
    EXPECT_EQ(layout.findControl("nobody"), nullptr);
}

TEST_F(ControlLayout, BadLayoutsNameTheFileAndTheCause)
{
    // The rows tell apart parents that wait for each other, a control that is its own parent, and
    // a parent that will never exist. The last kind includes a section that is present but has no
    // control key.
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"[A]\ncontrol = picture\nparent = B\n[B]\ncontrol = picture\nparent = A\n",
         "Check for cyclic parent references (e.g. A->B and B->A)."},
        {"[A]\ncontrol = picture\nparent = A\n", "Check for cyclic parent references (e.g. A->B and B->A)."},
        {"[A]\ncontrol = picture\nparent = NOWHERE\n", "Unknown parent name 'NOWHERE'."},
        // A parent section without a control, listed after its child.
        {"[A]\ncontrol = picture\nparent = B\n[B]\nposition = 1, 1\n", "Unknown parent name 'B'."},
        {"[A]\ncontrol = gizmo\n", "Unknown control id 'gizmo'."},
        {"[A]\ncontrol = picture\npicture = missing.png\n", "error_resource_not_loaded"},
    };
    for (const auto& c : cases)
    {
        // Only the layout's own errors carry the file prefix. The resource manager's error,
        // recognised by its start "error", passes through unchanged and is compared bare.
        const std::string expected =
            std::string(c.message).starts_with("error") ? c.message : std::string("Error in file 'layout.ini'.\r\n") + c.message;
        EXPECT_EQ(buildError(c.text), expected) << c.text;
    }
}

TEST_F(ControlLayout, AThrowLeavesWhatWasMadeInTheTree)
{
    // A is finished before B fails, and nothing is rolled back: the picture stays under root, and
    // clearing it away is up to the owner of root.
    EXPECT_NE(buildError("[A]\ncontrol = picture\n[B]\ncontrol = gizmo\n"), "no exception");
    ASSERT_EQ(root->getChildren().size(), 1u);
    EXPECT_EQ(root->getChildren()[0]->getControlType(), UI::CONTROL_TYPE_PICTURE);
}

TEST_F(ControlLayout, AFileWithoutControlsMakesNothing)
{
    const UI::cControlLayout layout = build("[COMMON]\nposition = 1, 1\n");
    EXPECT_TRUE(root->getChildren().empty());
    EXPECT_EQ(layout.findControl("COMMON"), nullptr);
}

TEST_F(ControlLayout, TypedGettersCastAtRunTime)
{
    // The getters throw where findControl() returns null, with separate messages for a missing
    // name and for a control of another class. A class derived from the wanted one is accepted.
    const UI::cControlLayout layout = build("[BAR]\ncontrol = progress_bar\n[CARD]\ncontrol = picture\npicture = card.png\n"
                                            "[NOTED]\ncontrol = noting\n");
    EXPECT_EQ(layout.getPicture("CARD"), layout.findControl("CARD"));
    EXPECT_EQ(layout.getPicture("NOTED"), layout.findControl("NOTED")) << "a derived class passes";
    EXPECT_EQ(layout.getProgressBar("BAR"), layout.findControl("BAR"));
    EXPECT_EQ(test::messageOf([&] { layout.getProgressBar("CARD"); }),
              "Error in file 'layout.ini'.\r\nCan't cast the control 'CARD' to the desired type.");
    EXPECT_EQ(test::messageOf([&] { layout.getPicture("BAR"); }),
              "Error in file 'layout.ini'.\r\nCan't cast the control 'BAR' to the desired type.");
    EXPECT_EQ(test::messageOf([&] { layout.getPicture("GONE"); }),
              "Error in file 'layout.ini'.\r\nCan't find the control with name 'GONE'.");
}

TEST(ControlFactory, RegistrationRefusesBadAndRepeatedIds)
{
    test::RecordingLogManager logs;
    // Made after the log manager and so destroyed before it, because a tree can write to the log
    // when it ends.
    UI::cControlTree tree;
    UI::registerControlCreator<UI::cPicture>("button");
    EXPECT_EQ(test::messageOf([] { UI::registerControlCreator<UI::cProgressBar>("button"); }),
              "Cannot register the control creator: a class id 'button' was already used.");
    EXPECT_EQ(test::messageOf([] { UI::registerControlCreator<UI::cPicture>(""); }),
              "Cannot register the control creator: the class id is empty.");
    EXPECT_EQ(test::messageOf([] { UI::registerControlCreator("null", nullptr); }),
              "Cannot register the control creator: the creator is null.");

    UI::cControl root(nullptr);
    UI::cControl* made = UI::createControlByClassId("button", &root);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getControlType(), UI::CONTROL_TYPE_PICTURE) << "the first creator stays";
    EXPECT_EQ(UI::createControlByClassId("null", &root), nullptr);
    // The second call finds nothing to remove and must be harmless. Controls already made by the
    // creator, such as made, live on.
    UI::unregisterControlCreator("button");
    UI::unregisterControlCreator("button");
    EXPECT_EQ(UI::createControlByClassId("button", &root), nullptr);
    // Scheduled and flushed here while root, a local object, still exists.
    UI::deleteControl(made);
    UI::flushDeletedControls();
}

} // namespace
