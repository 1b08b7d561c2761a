#include "engine/ui/ControlTree.h"

#include "engine/ui/Control.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The controls' names in the order of the last journal.
std::vector<std::string> g_journal;
// How many times each control name was destroyed.
std::map<std::string, int> g_destroyed;

class cNamedControl : public UI::cControl
{
public:
    cNamedControl(UI::cControl* parent, std::string name) : UI::cControl(parent), m_name(std::move(name)) {}
    ~cNamedControl() override
    {
        ++g_destroyed[m_name];
        if (onDestroy)
            onDestroy();
    }

    void update() override
    {
        g_journal.push_back("update " + m_name);
        if (onUpdate)
            onUpdate();
        UI::cControl::update();
    }
    void draw() override
    {
        g_journal.push_back("draw " + m_name);
        if (onDraw)
            onDraw();
    }
    void deinit() override
    {
        g_journal.push_back("deinit " + m_name);
        UI::cControl::deinit();
    }

    std::function<void()> onUpdate;
    std::function<void()> onDraw;
    std::function<void()> onDestroy;

private:
    std::string m_name;
};

cNamedControl* makeLive(UI::cControl* parent, const std::string& name, float depth = 0)
{
    auto* control = new cNamedControl(parent, name);
    control->setDepth(depth);
    control->show();
    control->enable();
    control->activate();
    return control;
}

void updateControl(UI::cControl* control) { control->update(); }
void drawControl(UI::cControl* control) { control->draw(); }

class ControlTree : public testing::Test
{
protected:
    void SetUp() override
    {
        g_journal.clear();
        g_destroyed.clear();
        root = makeLive(nullptr, "root");
        UI::setRootControl(root);
    }
    void TearDown() override
    {
        UI::setRootControl(nullptr);
        UI::deleteControl(root);
        UI::flushDeletedControls();
        UI::flushDeletedControls(); // what destructors scheduled
    }

    std::vector<std::string> drawPass()
    {
        g_journal.clear();
        UI::drawAll(&drawControl);
        return g_journal;
    }

    cNamedControl* root = nullptr;
};

TEST_F(ControlTree, UpdateWalksTheActiveTreeParentsFirst)
{
    cNamedControl* a = makeLive(root, "a");
    makeLive(a, "a1");
    cNamedControl* b = makeLive(root, "b");
    makeLive(b, "b1");
    b->deactivate();
    makeLive(root, "c");

    UI::updateAll(&updateControl);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"update root", "update a", "update a1", "update c"}));
}

TEST_F(ControlTree, AChildAppendedDuringTheUpdateIsUpdatedInThatPass)
{
    root->onUpdate = [this] {
        if (root->getChildren().empty())
            makeLive(root, "late");
    };
    UI::updateAll(&updateControl);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"update root", "update late"}));
}

TEST_F(ControlTree, WithoutARootTheUpdateOnlyDeletes)
{
    cNamedControl* a = makeLive(root, "a");
    UI::deleteControl(a);
    UI::setRootControl(nullptr);
    UI::updateAll(&updateControl);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"deinit a"}));
    EXPECT_EQ(g_destroyed["a"], 1);
}

TEST_F(ControlTree, DrawsVisibleControlsByDepthWhateverTheirPlaceInTheTree)
{
    root->setDepth(-100);
    cNamedControl* deep = makeLive(root, "deep");
    makeLive(deep, "five", 105); // effective depth 5
    makeLive(root, "four", 104);
    makeLive(root, "hidden", 50)->hide();
    EXPECT_EQ(drawPass(), (std::vector<std::string>{"draw root", "draw deep", "draw four", "draw five"}));
}

TEST_F(ControlTree, EqualDepthsDrawInAFixedOrder)
{
    for (const char* name : {"a", "b", "c", "d"})
        makeLive(root, name, 1);
    const std::vector<std::string> first = drawPass();
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(drawPass(), first);
}

TEST_F(ControlTree, ADepthChangeRefilesAVisibleControlAndOnlyRecordsAHiddenOnesDepth)
{
    cNamedControl* a = makeLive(root, "a", 1);
    cNamedControl* b = makeLive(root, "b", 2);
    a->setDepth(3);
    EXPECT_EQ(drawPass(), (std::vector<std::string>{"draw root", "draw b", "draw a"}));

    b->hide();
    b->setDepth(5);
    EXPECT_EQ(drawPass(), (std::vector<std::string>{"draw root", "draw a"}));
    b->show();
    EXPECT_EQ(drawPass(), (std::vector<std::string>{"draw root", "draw a", "draw b"}));
}

TEST_F(ControlTree, AControlShownAndHiddenInOneFrameIsNotDrawn)
{
    cNamedControl* a = makeLive(root, "a", 1);
    a->hide();
    a->show();
    a->hide();
    EXPECT_EQ(drawPass(), (std::vector<std::string>{"draw root"}));
}

TEST_F(ControlTree, AControlMayLeaveTheDrawSetWhileItIsDrawn)
{
    cNamedControl* a = makeLive(root, "a", 1);
    makeLive(root, "b", 2);
    a->onDraw = [a] { a->hide(); };
    EXPECT_EQ(drawPass(), (std::vector<std::string>{"draw root", "draw a", "draw b"}));
    EXPECT_EQ(drawPass(), (std::vector<std::string>{"draw root", "draw b"}));
}

TEST_F(ControlTree, DeletionDeinitsTheSubtreeAtOnceParentsFirstAndSkipsClosedControls)
{
    cNamedControl* a = makeLive(root, "a");
    cNamedControl* a1 = makeLive(a, "a1");
    makeLive(a1, "a11");
    a1->deinit(); // closed already: not deinitialised again, its child still is
    g_journal.clear();

    UI::deleteControl(a);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"deinit a", "deinit a11"}));
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(g_destroyed["a"], 0) << "destroyed only by the deletion pass";
    EXPECT_EQ(drawPass(), (std::vector<std::string>{"draw root"}));
}

TEST_F(ControlTree, AControlDeletedDuringTheUpdateIsGoneBeforeTheDrawPass)
{
    cNamedControl* a = makeLive(root, "a", 1);
    makeLive(a, "a1", 1);
    root->onUpdate = [a] { UI::deleteControl(a); };
    UI::updateAll(&updateControl);
    EXPECT_EQ(g_destroyed["a"], 1);
    EXPECT_EQ(g_destroyed["a1"], 1);
    EXPECT_TRUE(root->getChildren().empty()) << "detached from its parent";
    EXPECT_EQ(drawPass(), (std::vector<std::string>{"draw root"}));
}

TEST_F(ControlTree, AControlScheduledWithItsAncestorOrTwiceIsDestroyedOnce)
{
    cNamedControl* a = makeLive(root, "a");
    cNamedControl* a1 = makeLive(a, "a1");
    UI::deleteControl(a1);
    UI::deleteControl(a);
    UI::deleteControl(a1);
    UI::deleteControl(nullptr);
    UI::flushDeletedControls();
    EXPECT_EQ(g_destroyed["a"], 1);
    EXPECT_EQ(g_destroyed["a1"], 1);
}

TEST_F(ControlTree, ADeletionRequestedByADestructorWaitsForTheNextPass)
{
    cNamedControl* a = makeLive(root, "a");
    cNamedControl* b = makeLive(root, "b");
    a->onDestroy = [b] { UI::deleteControl(b); };
    UI::deleteControl(a);
    UI::flushDeletedControls();
    EXPECT_EQ(g_destroyed["a"], 1);
    EXPECT_EQ(g_destroyed["b"], 0);
    EXPECT_FALSE(b->isVisible()) << "deinitialised at once";
    UI::flushDeletedControls();
    EXPECT_EQ(g_destroyed["b"], 1);
}

} // namespace
