/*
 * Checks the tree that updates, draws, moves and deletes controls, mostly by reading the journal
 * that the test controls write their calls into. An update pass walks active controls parents
 * first, then carries out queued moves and after them scheduled deletions. A draw pass goes by
 * effective depth and creation order, whatever the place in the tree. The middle tests change the
 * tree from inside handlers and destructors, and the later ones look at how the update skips
 * containers with nothing due, while still reaching controls that become due.
 */
#include "engine/ui/ControlTree.h"

#include "engine/base/Exception.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"
#include "engine/ui/SideNumbers.h"

#include "tests/common/JournalControl.h"
#include "tests/common/RecordingLogManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::JournalControl;
using test::Names;

class ControlTree : public test::ControlTreeFixture
{
protected:
    // How many times each name was destroyed so far.
    std::map<std::string, int> destroyed() const
    {
        // Counts instead of listing, so a control destroyed twice shows up as 2. The name is what
        // follows the eight characters of "destroy ", so "destroy a1" counts for "a1", and names
        // not destroyed are missing from the map.
        std::map<std::string, int> counts;
        for (const std::string& entry : journal)
            if (entry.rfind("destroy ", 0) == 0)
                ++counts[entry.substr(8)];
        return counts;
    }
};

TEST_F(ControlTree, UpdateWalksTheActiveTreeParentsFirst)
{
    JournalControl* a = makeLive(root, "a");
    makeLive(a, "a1");
    JournalControl* b = makeLive(root, "b");
    makeLive(b, "b1");
    // b1 keeps its own switch on but is left out too, since the walk doesn't go below an inactive
    // control.
    b->deactivate();
    makeLive(root, "c");
    EXPECT_EQ(updatePass(), (Names{"root", "a", "a1", "c"}));
}

TEST_F(ControlTree, AChildAppendedDuringTheUpdateIsUpdatedInThatPass)
{
    // The list of children grows while root is being updated, so the walk may not rely on a size
    // or position read before the handler ran. The check for an empty list keeps later passes from
    // adding another child.
    root->onUpdate = [this] {
        if (root->getChildren().empty())
            makeLive(root, "late");
    };
    EXPECT_EQ(updatePass(), (Names{"root", "late"}));
}

// A control whose own constructor throws once the control base has joined the parent.
struct ThrowingControl : UI::cControl
{
    // When the body throws, the cControl base is already complete and listed by the parent. C++
    // then runs the base destructor, which is the one place that can take it off that list again.
    explicit ThrowingControl(UI::cControl* parent) : UI::cControl(parent) { throw Debug::Exception("refused"); }
};

TEST_F(ControlTree, AControlWhoseConstructorThrowsLeavesItsParentAsItWas)
{
    makeLive(root, "a");
    EXPECT_THROW(UI::createControl<ThrowingControl>(root), Debug::Exception);
    ASSERT_EQ(root->getChildren().size(), 1u);
    EXPECT_EQ(updatePass(), (Names{"root", "a"})) << "the pass walks no freed child";
}

// A control that shows itself and makes a child of its own before its constructor throws.
struct ThrowingParent : UI::cControl
{
    ThrowingParent(UI::cControl* parent, std::vector<std::string>& journal) : UI::cControl(parent)
    {
        // By the time of the throw the control is in the draw set and owns a child on the heap, so
        // the base destructor has more to undo than in ThrowingControl.
        show();
        (new JournalControl(this, "orphan", journal))->show();
        throw Debug::Exception("refused");
    }
};

TEST_F(ControlTree, AControlShownWithAChildBeforeItsConstructorThrewLeavesTheDrawSetAndItsChildGoes)
{
    makeLive(root, "a");
    EXPECT_THROW(UI::createControl<ThrowingParent>(root, journal), Debug::Exception);
    EXPECT_EQ(drawPass(), (Names{"root", "a"})) << "the pass draws no freed control";
    // The orphan isn't destroyed inside its parent's failed construction. It is scheduled, and it
    // goes with the next deletion pass.
    UI::flushDeletedControls();
    EXPECT_EQ(destroyed()["orphan"], 1);
    // Root and "a" are left, so neither the failed control nor its child may still be counted.
    EXPECT_EQ(tree.getLiveControlCount(), 2u);
}

TEST_F(ControlTree, WithoutARootTheUpdateOnlyMovesAndDeletes)
{
    JournalControl* a = makeLive(root, "a");
    UI::deleteControl(a);
    // Taken away after the deletion was scheduled: the pass then has nothing to update but must
    // still empty the schedule.
    UI::setRootControl(nullptr);
    EXPECT_TRUE(updatePass().empty());
    EXPECT_EQ(destroyed()["a"], 1);
}

TEST_F(ControlTree, DrawsByEffectiveDepthWhateverThePlaceInTheTreeAndTiesInCreationOrder)
{
    // Effective depth adds up along the parents, so "five" lies at -100 + 0 + 105 = 5 although it
    // is deeper in the tree than "four" at 4. The ties all lie at 2.
    root->setDepth(-100);
    JournalControl* deep = makeLive(root, "deep");
    makeLive(deep, "five", 105); // effective depth 5
    makeLive(root, "four", 104);
    makeLive(root, "hidden", 50)->hide();
    for (const char* name : {"t1", "t2", "t3"})
        makeLive(root, name, 102);
    JournalControl* t0 = makeLive(root, "t0", 50);
    t0->setDepth(102); // made last, so last among the ties whatever its address
    const Names expected{"root", "deep", "t1", "t2", "t3", "t0", "four", "five"};
    EXPECT_EQ(drawPass(), expected);
    // Drawing a second time shows that a pass leaves the order as it found it.
    EXPECT_EQ(drawPass(), expected);
}

TEST_F(ControlTree, ControlsMadeUnderSideNumbersLeaveTheOthersNumberingAsItWas)
{
    const uint64_t before = makeLive(root, "before")->getCreationNumber();
    JournalControl* side = nullptr;
    {
        // Lasts until the closing brace, so only the controls made inside this block take side
        // numbers.
        const UI::SideNumbers sideNumbers;
        side = makeLive(root, "side", 102);
        makeLive(side, "side child");
    }
    JournalControl* after = makeLive(root, "after", 102);
    EXPECT_EQ(after->getCreationNumber(), before + 1) << "the side controls took no number of the main count";
    // The side control was made first yet has the higher number. As draw ties go by creation
    // number, it is drawn on top of "after" at the same depth.
    EXPECT_GT(side->getCreationNumber(), after->getCreationNumber());
    const Names drawn = drawPass();
    EXPECT_LT(std::find(drawn.begin(), drawn.end(), "after"), std::find(drawn.begin(), drawn.end(), "side"))
        << "at equal depths a side control draws after the others";
}

TEST_F(ControlTree, ADepthChangeRefilesAVisibleControlAndOnlyRecordsAHiddenOnesDepth)
{
    JournalControl* a = makeLive(root, "a", 1);
    JournalControl* b = makeLive(root, "b", 2);
    a->setDepth(3);
    EXPECT_EQ(drawPass(), (Names{"root", "b", "a"}));

    b->hide();
    // A hidden control isn't in the draw set, so there is nothing to refile. The new depth must
    // still be recorded, or showing b again would file it at 2, below a, which is now at 3.
    b->setDepth(5);
    EXPECT_FLOAT_EQ(b->getSortDepth(), 5);
    EXPECT_EQ(drawPass(), (Names{"root", "a"}));
    b->show();
    EXPECT_EQ(drawPass(), (Names{"root", "a", "b"}));
}

// Moves near and far, both ways, onto ties and to both ends: the draw order stays the order of
// (depth, creation) after each.
TEST_F(ControlTree, ReDepthedControlsAreDrawnInDepthOrderWhereverTheyMove)
{
    constexpr int kCount = 40;
    std::vector<JournalControl*> controls;
    std::vector<float> depths;
    for (int index = 0; index < kCount; ++index)
    {
        depths.push_back(float(index + 1));
        controls.push_back(makeLive(root, "c" + std::to_string(index), depths.back()));
    }
    const auto expectedOrder = [&] {
        // An independent model of the draw order. Index order is creation order, and a stable sort
        // keeps it among equal depths, just as the tree must.
        std::vector<int> order(kCount);
        for (int index = 0; index < kCount; ++index)
            order[size_t(index)] = index;
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return depths[size_t(a)] < depths[size_t(b)]; });
        Names names{"root"};
        for (const int index : order)
            names.push_back("c" + std::to_string(index));
        return names;
    };
    // Control c5 starts at 6, so 7.5 takes it past one neighbour and 6 brings it back. c10 going
    // to 10 ties with c9 and must land after it, while c0 going to 38 ties with c37 and must land
    // before it. The smallest depth, 0.25, still leaves root first.
    const struct
    {
        int control;
        float depth;
    } moves[] = {
        {5, 7.5f},   {5, 6.0f},  {20, 19.5f}, {20, 21.0f}, {0, 38.0f},  {39, 0.5f},
        {10, 10.0f}, {30, 2.0f}, {30, 2.0f},  {2, 100.0f}, {1, 0.25f},  {25, 26.0f},
        {26, 4.0f},  {7, 4.0f},  {3, 39.75f}, {12, 0.5f},  {35, 18.0f}, {18, 35.0f},
    };
    for (const auto& move : moves)
    {
        // The model changes together with the control, so the moves build on each other and the
        // set gets more and more out of its first order.
        depths[size_t(move.control)] = move.depth;
        controls[size_t(move.control)]->setDepth(move.depth);
        ASSERT_EQ(drawPass(), expectedOrder()) << "after c" << move.control << " went to " << move.depth;
    }
}

TEST_F(ControlTree, AControlShownAndHiddenInOneFrameIsNotDrawn)
{
    JournalControl* a = makeLive(root, "a", 1);
    // No draw pass runs between these calls, so only the last state may count, however the changes
    // in between were noted.
    a->hide();
    a->show();
    a->hide();
    EXPECT_EQ(drawPass(), (Names{"root"}));
}

TEST_F(ControlTree, ADrawPassSurvivesWhatItsHandlersDoToTheDrawSet)
{
    struct Case
    {
        const char* what;
        // What the drawn control does besides hiding itself; showNewAt makes a visible control.
        std::function<void(JournalControl* next, const std::function<void(float)>& showNewAt)> handler;
        Names drawn;
    };
    // The pass goes on from the depth it has reached, which is 1 while a is drawn. A new control
    // at 2.5 therefore still gets its turn between "next" and "last", whereas one at 0.5 lies
    // behind the pass and isn't drawn this time. The same happens to "next" when it is moved to
    // 0.5.
    const Case cases[] = {
        {"hides itself", [](JournalControl*, const auto&) {}, {"root", "a", "next", "last"}},
        {"hides the next control", [](JournalControl* next, const auto&) { next->hide(); }, {"root", "a", "last"}},
        {"deletes the next control",
         [](JournalControl* next, const auto&) { UI::deleteControl(next); },
         {"root", "a", "last"}},
        {"moves the next control below itself",
         [](JournalControl* next, const auto&) { next->setDepth(0.5f); },
         {"root", "a", "last"}},
        {"shows a new control above itself",
         [](JournalControl*, const auto& showNewAt) { showNewAt(2.5f); },
         {"root", "a", "next", "new", "last"}},
        {"shows a new control below itself",
         [](JournalControl*, const auto& showNewAt) { showNewAt(0.5f); },
         {"root", "a", "next", "last"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        JournalControl* a = makeLive(root, "a", 1);
        JournalControl* next = makeLive(root, "next", 2);
        makeLive(root, "last", 3);
        // In each case the control being drawn hides itself first, so the entry the pass stands on
        // leaves the set under it. Reading c by reference is fine as the handler runs within this
        // loop turn.
        a->onDraw = [this, a, next, &c] {
            a->hide();
            c.handler(next, [this](float depth) { makeLive(root, "new", depth); });
        };
        EXPECT_EQ(drawPass(), c.drawn);
        // deleteControl() only schedules, so the list being walked here doesn't shrink before the
        // flush below.
        for (UI::cControl* child : root->getChildren())
            UI::deleteControl(child);
        UI::flushDeletedControls();
    }
}

TEST_F(ControlTree, DeletionDeinitsTheSubtreeAtOnceParentsFirstAndSkipsClosedControls)
{
    JournalControl* a = makeLive(root, "a");
    JournalControl* a1 = makeLive(a, "a1");
    makeLive(a1, "a11");
    a1->deinit(); // closed already: not deinitialised again, its child still is
    journal.clear();

    // Deinitialisation happens right away while the memory stays until the flush, which is why a
    // may still be asked for its visibility below.
    UI::deleteControl(a);
    EXPECT_EQ(take("deinit"), (Names{"a", "a11"}));
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(drawPass(), (Names{"root"}));
    EXPECT_EQ(destroyed()["a"], 0) << "destroyed only by the deletion pass";
    UI::flushDeletedControls();
    EXPECT_EQ(destroyed(), (std::map<std::string, int>{{"a", 1}, {"a1", 1}, {"a11", 1}}));
}

// root -> (parent -> (first, me, later), other); "me" asks for deletions during its update.
TEST_F(ControlTree, ADeletionDuringTheUpdateWaitsForTheEndOfThePassAndDestroysOnce)
{
    struct Case
    {
        const char* what;
        bool me;
        bool parent;
        bool later;
        Names updated;
        // Listed alphabetically, because the names are collected from a map, and not in the order
        // of destruction.
        Names destroyedNames;
    };
    // A deleted control is closed at once, so "later" gets no update when it or its parent goes
    // during me's update. "me" is already in its update and is listed even when it deletes itself.
    const Case cases[] = {
        {"itself", true, false, false, {"root", "parent", "first", "me", "later", "other"}, {"me"}},
        {"its parent",
         false,
         true,
         false,
         {"root", "parent", "first", "me", "other"},
         {"first", "later", "me", "parent"}},
        {"a later sibling", false, false, true, {"root", "parent", "first", "me", "other"}, {"later"}},
        {"itself and its parent",
         true,
         true,
         false,
         {"root", "parent", "first", "me", "other"},
         {"first", "later", "me", "parent"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        JournalControl* parent = makeLive(root, "parent", 1);
        makeLive(parent, "first");
        JournalControl* me = makeLive(parent, "me");
        JournalControl* later = makeLive(parent, "later");
        JournalControl* other = makeLive(root, "other", 1);
        me->onUpdate = [&c, me, parent, later] {
            if (c.me)
                UI::deleteControl(me);
            if (c.parent)
                UI::deleteControl(parent);
            if (c.later)
                UI::deleteControl(later);
        };
        journal.clear();
        // Run directly because the check below needs updates and destructions in one journal, in
        // the order they happened.
        UI::updateAll([](UI::cControl* control) { control->update(); });

        const auto isUpdate = [](const std::string& entry) { return entry.rfind("update ", 0) == 0; };
        const auto isDestroy = [](const std::string& entry) { return entry.rfind("destroy ", 0) == 0; };
        // Searching backwards and calling base() gives the place just after the last update entry.
        // Looking for a destruction before that place and getting its end back means that none
        // happened during the walk.
        const auto lastUpdate = std::find_if(journal.rbegin(), journal.rend(), isUpdate).base();
        EXPECT_EQ(std::find_if(journal.begin(), lastUpdate, isDestroy), lastUpdate) << "destroyed at the flush";
        Names destroyedNames;
        for (const auto& [name, count] : destroyed())
        {
            EXPECT_EQ(count, 1) << name;
            destroyedNames.push_back(name);
        }
        EXPECT_EQ(destroyedNames, c.destroyedNames);
        EXPECT_EQ(take("update"), c.updated);
        for (const std::string& drawn : drawPass())
            EXPECT_EQ(std::count(destroyedNames.begin(), destroyedNames.end(), drawn), 0) << drawn;

        // Only what the case left alive is deleted here. The parent must be left out where the
        // case has already destroyed it, since the pointer is then dangling.
        UI::deleteControl(other);
        if (!c.parent)
            UI::deleteControl(parent);
        UI::flushDeletedControls();
        journal.clear();
    }
}

TEST_F(ControlTree, AControlScheduledWithItsAncestorOrTwiceIsDestroyedOnce)
{
    JournalControl* a = makeLive(root, "a");
    JournalControl* a1 = makeLive(a, "a1");
    UI::deleteControl(a1);
    UI::deleteControl(a);
    // By now a1 is scheduled by its own request and goes with its ancestor as well, and it must
    // still be freed once. A null pointer is accepted and does nothing.
    UI::deleteControl(a1);
    UI::deleteControl(nullptr);
    UI::flushDeletedControls();
    EXPECT_EQ(destroyed(), (std::map<std::string, int>{{"a", 1}, {"a1", 1}}));
    EXPECT_EQ(root->getChildren().size(), 0u);
}

TEST_F(ControlTree, ADeletionRequestedByADestructorWaitsForTheNextPass)
{
    JournalControl* a = makeLive(root, "a");
    JournalControl* b = makeLive(root, "b");
    // Runs while the deletion pass is under way. The new request must not join the list being
    // worked through, so b is closed at once but lives until the next flush.
    a->onDestroy = [b] { UI::deleteControl(b); };
    UI::deleteControl(a);
    UI::flushDeletedControls();
    EXPECT_EQ(destroyed(), (std::map<std::string, int>{{"a", 1}}));
    EXPECT_FALSE(b->isVisible()) << "deinitialised at once";
    UI::flushDeletedControls();
    EXPECT_EQ(destroyed()["b"], 1);
}

TEST_F(ControlTree, ADestructorAskingToDeleteAControlOfTheSamePassChangesNothing)
{
    JournalControl* a = makeLive(root, "a");
    JournalControl* a1 = makeLive(a, "a1");
    JournalControl* a2 = makeLive(a, "a2");
    // a2 goes after a1: whichever dies first, the other is a control of the same pass.
    a1->onDestroy = [a2] { UI::deleteControl(a2); };
    // The handlers point at each other, so the one that runs second asks for a control that is
    // already freed. The tree has to recognise it by its address without reading from it.
    a2->onDestroy = [a1] { UI::deleteControl(a1); };
    UI::deleteControl(a);
    UI::flushDeletedControls();
    // Would bring out a request left behind by one of the destructors, which would then free a
    // control a second time.
    UI::flushDeletedControls();
    EXPECT_EQ(destroyed(), (std::map<std::string, int>{{"a", 1}, {"a1", 1}, {"a2", 1}}));
}

TEST_F(ControlTree, AMoveTakesTheNewParentsSwitchesDepthColourAndTransform)
{
    JournalControl* shown = makeLive(root, "shown", 10);
    JournalControl* hidden = makeLive(root, "hidden", 20);
    hidden->hide();
    hidden->disable();
    hidden->setColor(Color(1, 1, 1, 0.5f));
    hidden->setPosition({100, 0});
    JournalControl* mover = makeLive(shown, "mover", 1);
    makeLive(mover, "child", 1);
    EXPECT_EQ(mover->getWorldPosition(), Vector2(0, 0));
    // Drops the entries of the setup, so that the hide and disable calls checked later can come
    // only from the move.
    journal.clear();

    mover->queueReparent(hidden);
    EXPECT_EQ(mover->getParent(), shown) << "only at the end of the update pass";
    // The mover is still updated under its old parent, because the move waits for the end of the
    // pass.
    EXPECT_EQ(updatePass(), (Names{"root", "shown", "mover", "child", "hidden"}));
    EXPECT_EQ(mover->getParent(), hidden);
    EXPECT_EQ(hidden->getChildren(), (std::vector<UI::cControl*>{mover}));
    EXPECT_TRUE(shown->getChildren().empty());
    EXPECT_FALSE(mover->isVisibleInTree());
    EXPECT_FALSE(mover->isEnabledInTree());
    EXPECT_TRUE(mover->isVisible()) << "its own switch stays";
    // Nobody called hide() on the mover. Its visibility in the tree ended with the new parent's,
    // so it is notified as if hidden, children before parents.
    EXPECT_EQ(names("hide"), (Names{"child", "mover"}));
    EXPECT_EQ(names("disable"), (Names{"child", "mover"}));
    EXPECT_EQ(drawPass(), (Names{"root", "shown"})) << "left the draw set";
    // Everything inherited is worked out anew from the new parent: depth 20 + 1 = 21, alpha 0.5
    // times 1, and position 100 plus 0.
    EXPECT_FLOAT_EQ(mover->getEffectiveDepth(), 21);
    EXPECT_FLOAT_EQ(mover->getFinalAlpha(), 0.5f);
    EXPECT_EQ(mover->getWorldPosition(), Vector2(100, 0));

    // The new parent updates it from the next frame on.
    hidden->show();
    hidden->enable();
    EXPECT_EQ(take("show"), (Names{"child", "mover", "hidden"}));
    EXPECT_EQ(updatePass(), (Names{"root", "shown", "hidden", "mover", "child"}));
}

TEST_F(ControlTree, TheLastRequestOfAFrameWinsAndAMoveUnderItsOwnSubtreeIsDropped)
{
    JournalControl* a = makeLive(root, "a");
    JournalControl* b = makeLive(root, "b");
    JournalControl* c = makeLive(root, "c");
    JournalControl* c1 = makeLive(c, "c1");
    a->queueReparent(b);
    // Replaces the request for b instead of queuing a second move, so a never passes through b.
    a->queueReparent(c);
    // Placing c below c1 or below itself would form a loop cut off from root, which no walk from
    // the root could reach again.
    c->queueReparent(c1);
    c->queueReparent(c);
    root->queueReparent(a); // no parent: not queued
    updatePass();
    EXPECT_EQ(a->getParent(), c);
    EXPECT_EQ(c->getParent(), root);
    EXPECT_EQ(c1->getParent(), c);
    EXPECT_EQ(root->getParent(), nullptr);
    // A moved control is appended, so it comes after the children the parent already had.
    EXPECT_EQ(c->getChildren(), (std::vector<UI::cControl*>{c1, a}));
}

TEST_F(ControlTree, AControlMovedUnderAParentBeingDeletedGoesWithIt)
{
    JournalControl* doomed = makeLive(root, "doomed");
    JournalControl* mover = makeLive(root, "mover");
    // Moves are carried out before deletions. The mover is therefore already a child of "doomed"
    // when that is destroyed, and it goes along instead of being left with a dead parent.
    root->onUpdate = [this, mover, doomed] {
        mover->queueReparent(doomed);
        UI::deleteControl(doomed);
        root->onUpdate = nullptr;
    };
    updatePass();
    EXPECT_EQ(destroyed(), (std::map<std::string, int>{{"doomed", 1}, {"mover", 1}}));
    EXPECT_EQ(root->getChildren().size(), 0u);
}

TEST_F(ControlTree, AQueuedMoveOfADestroyedControlIsForgotten)
{
    JournalControl* a = makeLive(root, "a");
    JournalControl* b = makeLive(root, "b");
    JournalControl* c = makeLive(root, "c");
    a->queueReparent(b);
    // Control a now appears in the queue both as the one to move and as a target. Its destruction
    // has to remove both requests, or the next pass would use freed memory.
    c->queueReparent(a);
    // The shut-down's flush runs outside an update pass.
    UI::deleteControl(a);
    UI::flushDeletedControls();
    updatePass();
    EXPECT_EQ(c->getParent(), root);
    EXPECT_EQ(b->getChildren().size(), 0u);
}

// A control of a class whose update is the plain walk over its children, switched on.
template <class Plain>
Plain* livePlain(UI::cControl* parent)
{
    // All three switches are needed for the update to reach a control. The plain classes write no
    // journal, so the containers don't show up in the expected names.
    auto* control = new Plain(parent);
    control->show();
    control->enable();
    control->activate();
    return control;
}

// A picture with work of its own: the walk must reach it although its base is a plain walk.
struct CountingPicture : UI::cPicture
{
    using UI::cPicture::cPicture;
    void update() override
    {
        ++updates;
        UI::cPicture::update();
    }
    int updates = 0;
};

TEST_F(ControlTree, ThePassReachesWhatChangesUnderPlainContainersAsBefore)
{
    UI::cControl* outer = livePlain<UI::cControl>(root);
    UI::cControl* inner = livePlain<UI::cPicture>(outer);
    EXPECT_EQ(updatePass(), (Names{"root"}));

    JournalControl* leaf = makeLive(inner, "leaf");
    EXPECT_EQ(updatePass(), (Names{"root", "leaf"})) << "made under containers that had nothing to do";
    leaf->deactivate();
    EXPECT_EQ(updatePass(), (Names{"root"}));
    // Root's own update comes before its children are walked, so a container that had nothing due
    // when the pass began must be looked at again when its turn comes.
    root->onUpdate = [leaf] { leaf->activate(); };
    EXPECT_EQ(updatePass(), (Names{"root", "leaf"})) << "switched on during the pass, before the walk got there";
    root->onUpdate = nullptr;
    inner->deactivate();
    EXPECT_EQ(updatePass(), (Names{"root"}));
    inner->activate();
    EXPECT_EQ(updatePass(), (Names{"root", "leaf"}));

    UI::cControl* other = livePlain<UI::cControl>(root);
    EXPECT_EQ(updatePass(), (Names{"root", "leaf"}));
    leaf->queueReparent(other);
    // The move happens at the end of this pass, so the next one is the first to find the leaf
    // under its new container.
    updatePass();
    EXPECT_EQ(updatePass(), (Names{"root", "leaf"})) << "moved under another container";
    EXPECT_EQ(leaf->getParent(), other);

    // The leaf is already a child of other, and adding it again gives a second entry that is
    // walked separately. One removeChild() takes out both.
    other->addChild(leaf);
    EXPECT_EQ(updatePass(), (Names{"root", "leaf", "leaf"})) << "filed twice, walked twice";
    other->removeChild(leaf);
    EXPECT_EQ(updatePass(), (Names{"root"}));
    other->addChild(leaf);
    EXPECT_EQ(updatePass(), (Names{"root", "leaf"}));
    leaf->deactivate();
    // The leaf's parent is still other, yet inner now lists it too. Switching the leaf on must
    // therefore reach every container that lists it and not just its parent.
    inner->addChild(leaf);
    leaf->activate();
    EXPECT_EQ(updatePass(), (Names{"root", "leaf", "leaf"})) << "also under a container it does not name";
    // The leaf names other as its parent, so the extra entry in inner is taken out by hand before
    // the leaf is deleted.
    inner->removeChild(leaf);

    UI::deleteControl(leaf);
    EXPECT_EQ(updatePass(), (Names{"root"}));
    auto* picture = livePlain<CountingPicture>(other);
    updatePass();
    updatePass();
    EXPECT_EQ(picture->updates, 2) << "a class derived from a plain one keeps its own update";
}

TEST_F(ControlTree, ThePassReachesEveryChildOfAContainerWithManyChildren)
{
    UI::cControl* container = livePlain<UI::cControl>(root);
    std::vector<JournalControl*> children;
    for (int i = 0; i < 40; ++i)
        children.push_back(makeLive(container, "c" + std::to_string(i)));
    for (JournalControl* child : children)
        child->deactivate();
    EXPECT_EQ(updatePass(), (Names{"root"}));
    // The chosen children lie on both sides of the border after the first 32 and at both ends of
    // the list, where an error in the flags would show.
    for (int i : {0, 31, 32, 39})
        children[i]->activate();
    EXPECT_EQ(updatePass(), (Names{"root", "c0", "c31", "c32", "c39"}));
    // Removing the first child shifts the rest down by one, so c32 moves from place 32 to 31 and
    // crosses that border. Each flag has to move along with its child.
    container->removeChild(children[0]);
    children[0]->queueReparent(root);
    EXPECT_EQ(updatePass(), (Names{"root", "c31", "c32", "c39"})) << "the flags moved with the children";
    // c0 was active all along and comes last now, as it joined root after the container.
    EXPECT_EQ(updatePass(), (Names{"root", "c31", "c32", "c39", "c0"}));
}

// A journal control whose own work is idle: the walk calls it only where it calls every active
// child, past a container's first 32, and so tells that the walk reached the container.
class IdleJournal final : public JournalControl
{
public:
    IdleJournal(UI::cControl* parent, std::string name, std::vector<std::string>& journal)
        : JournalControl(parent, std::move(name), journal)
    {
        // Tells the walk that update() needn't be called for this control's own sake, so being
        // active doesn't make its container due.
        setOwnWorkIdle(true);
    }
};

TEST_F(ControlTree, AContainerIsWalkedWhileOneOfItsEntriesIsDueAndPassedOverOnceNoneIs)
{
    // The 33rd idle child, named after its container, is updated whenever the walk gets there.
    const auto container = [this](const std::string& name) {
        UI::cControl* made = livePlain<UI::cControl>(root);
        for (int i = 0; i < 33; ++i)
        {
            auto* idle = new IdleJournal(made, i == 32 ? name : "idle", journal);
            idle->show();
            idle->enable();
            idle->activate();
        }
        return made;
    };
    UI::cControl* first = container("first");
    UI::cControl* second = container("second");
    updatePass(); // the containers learn that their update is the plain walk
    EXPECT_EQ(updatePass(), (Names{"root"}));

    JournalControl* worker = makeLive(first, "worker");
    // The worker is the one entry that is due, and it makes the walk enter the container. That in
    // turn updates the 33rd idle child, whose name proves the visit.
    EXPECT_EQ(updatePass(), (Names{"root", "first", "worker"}));
    worker->deactivate();
    EXPECT_EQ(updatePass(), (Names{"root"}));

    first->addChild(worker);
    worker->activate();
    EXPECT_EQ(updatePass(), (Names{"root", "first", "worker", "worker"})) << "filed twice";
    // Both entries belong to one control, so switching it off has to clear both. If one stayed
    // due, "first" would keep appearing.
    worker->deactivate();
    EXPECT_EQ(updatePass(), (Names{"root"})) << "both entries went idle";
    worker->activate();
    // The worker is removed while still active, so the container must give up its due state for
    // both entries without a switch ever going off.
    first->removeChild(worker);
    EXPECT_EQ(updatePass(), (Names{"root"})) << "both due entries removed";
    first->addChild(worker);

    // The worker's parent is "first", so "second" can't follow its later changes. It treats the
    // entry as due until it is removed, which costs some walks but misses no update.
    second->addChild(worker);
    worker->deactivate();
    EXPECT_EQ(updatePass(), (Names{"root", "second"})) << "filed where it is not named: due there for good";
    second->removeChild(worker);
    EXPECT_EQ(updatePass(), (Names{"root"}));

    // After a proper move the worker names "second" as its parent, so the container is due or
    // passed over according to the worker's switch again.
    worker->queueReparent(second);
    updatePass();
    worker->activate();
    EXPECT_EQ(updatePass(), (Names{"root", "second", "worker"})) << "moved";
    worker->deactivate();
    EXPECT_EQ(updatePass(), (Names{"root"}));
}

TEST(ControlTreeLifetime, TheTreeDestroysWhatIsScheduledAndReportsWhatIsLeft)
{
    // Declared outside the block so that it outlives the tree, whose destructor writes the report
    // checked below.
    test::RecordingLogManager logs;
    std::vector<std::string> journal;
    JournalControl* leftOver = nullptr;
    {
        UI::cControlTree tree;
        JournalControl* scheduled = new JournalControl(nullptr, "scheduled", journal);
        leftOver = new JournalControl(nullptr, "left over", journal);
        // No flush follows, so it is the tree's destructor that has to carry out the deletion.
        UI::deleteControl(scheduled);
    }
    EXPECT_EQ(journal, (Names{"deinit scheduled", "destroy scheduled"}));
    ASSERT_EQ(logs.lines("game").size(), 1u);
    EXPECT_EQ(logs.lines("game")[0],
              test::LogLine(eLogLevel::Error, "The control tree ends with 1 controls not destroyed."));
    // The tree reports the leftover but doesn't free it. Its destructor must therefore also work
    // after the tree has gone.
    delete leftOver;
    // Without a tree nothing works.
    EXPECT_THROW(UI::updateAll([](UI::cControl*) {}), Debug::Exception);
    EXPECT_THROW(new JournalControl(nullptr, "treeless", journal), Debug::Exception);
}

} // namespace
