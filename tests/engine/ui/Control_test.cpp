#include "engine/ui/Control.h"

#include "engine/ui/ControlTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its notifications, by name, into a journal shared by the tree.
class cRecordingControl : public UI::cControl
{
public:
    cRecordingControl(UI::cControl* parent, std::string name, std::vector<std::string>& journal)
        : UI::cControl(parent), m_name(std::move(name)), m_journal(journal)
    {
    }

    void onShow() override
    {
        UI::cControl::onShow();
        m_journal.push_back("show " + m_name);
    }
    void onHide() override
    {
        UI::cControl::onHide();
        m_journal.push_back("hide " + m_name);
    }
    void onEnable() override { m_journal.push_back("enable " + m_name); }
    void onDisable() override { m_journal.push_back("disable " + m_name); }
    void onActivate() override { m_journal.push_back("activate " + m_name); }
    void onDeactivate() override { m_journal.push_back("deactivate " + m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

// A parent with two children, the first of which has a child: root -> (a -> a1), b.
struct sTree
{
    std::vector<std::string> journal;
    cRecordingControl* root = new cRecordingControl(nullptr, "root", journal);
    cRecordingControl* a = new cRecordingControl(root, "a", journal);
    cRecordingControl* a1 = new cRecordingControl(a, "a1", journal);
    cRecordingControl* b = new cRecordingControl(root, "b", journal);

    ~sTree()
    {
        UI::deleteControl(root);
        UI::flushDeletedControls();
    }
};

TEST(Control, ConstructionAppendsToTheParentWithEverySwitchOff)
{
    sTree tree;
    EXPECT_EQ(tree.root->getChildren(), (std::vector<UI::cControl*>{tree.a, tree.b}));
    EXPECT_EQ(tree.a1->getParent(), tree.a);
    EXPECT_FALSE(tree.a->isVisible());
    EXPECT_FALSE(tree.a->isEnabled());
    EXPECT_FALSE(tree.a->isActive());
    EXPECT_TRUE(tree.journal.empty());
}

TEST(Control, ShowingUnderAHiddenParentWaitsForTheParent)
{
    sTree tree;
    tree.a1->show();
    tree.b->show();
    EXPECT_TRUE(tree.a1->isVisible());
    EXPECT_FALSE(tree.a1->isVisibleInTree());
    EXPECT_TRUE(tree.journal.empty());

    tree.a->show();
    EXPECT_TRUE(tree.journal.empty()) << "the root is still hidden";

    // Children first, deepest first, then the control; b follows in children order.
    tree.root->show();
    EXPECT_EQ(tree.journal, (std::vector<std::string>{"show a1", "show a", "show b", "show root"}));
    EXPECT_TRUE(tree.a1->isVisibleInTree());
}

TEST(Control, HidingNotifiesOnlyWhatWasVisibleInTheTree)
{
    sTree tree;
    for (UI::cControl* control : {tree.root, tree.a, tree.b})
        control->show();
    tree.journal.clear();

    tree.a1->hide(); // already off: nothing
    tree.root->hide();
    EXPECT_EQ(tree.journal, (std::vector<std::string>{"hide a", "hide b", "hide root"}));
    tree.journal.clear();
    tree.root->hide();
    EXPECT_TRUE(tree.journal.empty());
}

TEST(Control, EnabledAndActiveFollowTheSameScheme)
{
    sTree tree;
    tree.a->enable();
    tree.root->enable();
    tree.a->activate();
    tree.root->activate();
    tree.root->setActive(false);
    EXPECT_EQ(tree.journal, (std::vector<std::string>{"enable a", "enable root", "activate a", "activate root",
                                                      "deactivate a", "deactivate root"}));
    EXPECT_TRUE(tree.a->isEnabledInTree());
    EXPECT_TRUE(tree.a->isActive());
    EXPECT_FALSE(tree.a->isActiveInTree());
}

TEST(Control, ANewChildTakesItsAncestorsSwitches)
{
    sTree tree;
    tree.root->show();
    tree.root->activate();
    UI::cControl* child = new UI::cControl(tree.root);
    EXPECT_FALSE(child->isVisibleInTree());
    child->show();
    child->activate();
    EXPECT_TRUE(child->isVisibleInTree());
    EXPECT_TRUE(child->isActiveInTree());
    EXPECT_FALSE(child->isEnabledInTree());
}

TEST(Control, DeinitClosesAndSwitchesEverythingOff)
{
    sTree tree;
    tree.root->show();
    tree.root->enable();
    tree.root->activate();
    tree.journal.clear();
    tree.root->deinit();
    EXPECT_TRUE(tree.root->isClosed());
    EXPECT_EQ(tree.journal, (std::vector<std::string>{"hide root", "disable root", "deactivate root"}));
}

TEST(Control, EffectiveDepthAddsTheParentsWhenRelative)
{
    sTree tree;
    tree.root->setDepth(100);
    tree.a->setDepth(3);
    EXPECT_FLOAT_EQ(tree.a->getEffectiveDepth(), 103);
    EXPECT_FLOAT_EQ(tree.a1->getEffectiveDepth(), 103) << "the grandchild follows";
    tree.a->setRelativeDepth(false);
    EXPECT_FLOAT_EQ(tree.a->getEffectiveDepth(), 3);
    EXPECT_FLOAT_EQ(tree.a1->getParentDepth(), 3);
    EXPECT_FLOAT_EQ(tree.a1->getSortDepth(), 3);
}

TEST(Control, RemoveChildDropsEveryOccurrenceKeepingTheOrder)
{
    sTree tree;
    tree.root->addChild(tree.a);
    tree.root->removeChild(tree.a);
    EXPECT_EQ(tree.root->getChildren(), (std::vector<UI::cControl*>{tree.b}));
    tree.root->addChild(tree.a); // back, so the tree deletes it
}

} // namespace
