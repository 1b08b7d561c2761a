/*
 * Drives hint holders frame by frame and checks when their hover popup and their message popup
 * show and hide, which of the two wins, who deletes the hint data and where the cloud is placed. A
 * tick tells the holders whether they are hovered, runs one frame and hands the hover data over
 * again, as an owner in the game would. Delays are therefore counted in frames of 0.125 s. The
 * holders share one current holder, so showing a popup on one hides what another has up.
 */
#include "game/interface/HintHolder.h"

#include "engine/ui/CloudButton.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "game/interface/HintDataText.h"
#include "game/interface/HintPopup.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/CurveFile.h"
#include "tests/common/HintFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::HintHolder;

// Hint data whose text, emptiness, activity and deletion the test sees.
class FakeHint : public Game::iHintData
{
public:
    // The flag is not owned and has to outlive the hint, since the destructor writes to it;
    // without one a deletion goes unrecorded.
    explicit FakeHint(std::string shown = "Hint", bool* deletedFlag = nullptr)
        : text(std::move(shown)), deleted(deletedFlag)
    {}
    ~FakeHint() override
    {
        if (deleted)
            *deleted = true;
    }
    RBS::String getText() override { return RBS::String::fromUtf8(text); }
    bool isEmpty() const override { return text.empty(); }
    // Calls are kept in order, so a test can tell the first activation from the last and see that
    // none was repeated.
    void setActive(bool active) override { activity.push_back(active); }

    // Open to the tests, so that one can change the text after a popup has read it.
    std::string text;
    bool* deleted;
    std::vector<bool> activity;
};

// An owner of a holder: whether the pointer is on it, and its hover data.
struct sOwner
{
    // Belongs to the control tree under root. It is null once a test has deleted the holder, and
    // tick then passes the owner over.
    HintHolder* holder = nullptr;
    FakeHint hint;
    bool hovered = false;
};

// Holders at (512, 300) unless placed elsewhere, on frames of 0.125 s of game time: show delay 0.5,
// hide delay 0.25, message minimum time 1 (the files of HintFiles.h). The owners hand over their
// hover data when they make their holders and after every update pass, and tell the holders whether
// they are hovered before it.
class HintHolders : public test::ButtonFixture
{
protected:
    HintHolders()
    {
        test::addHintFiles(resources);
        putOwnerIni("0.25");
        // The clock takes at most 0.1 s a frame: 0.1 s at speed 1.25 is exactly 0.125 s.
        clock.setGameSpeed(1.25f);
    }
    // The holders point to the hints inside m_owners. They are deleted here because members are
    // destroyed after this body; left to the base class, the holders would outlive those hints.
    ~HintHolders() override { deleteControls(); }

    // The holder reads this file when it is made, so a test that wants another delay calls this
    // before owner().
    void putOwnerIni(const std::string& hideDelay)
    {
        resources.addIni("owner.ini", "[COMMON]\nhint_hide_delay = " + hideDelay +
                                          "\nhint_pos_top = 0, -40\nhint_pos_left = -30, 0\nhint_pos_right = 30, 0\n"
                                          "progress_pos = 5, 6\n");
    }
    HintHolder* makeHolder(sOwner& owner, Vector2 position = Vector2(512, 300))
    {
        owner.holder = new HintHolder(root);
        owner.holder->init();
        owner.holder->load(*resources.getIni("owner.ini"), "COMMON");
        owner.holder->setPosition(position);
        owner.holder->setHint(&owner.hint);
        return owner.holder;
    }
    // One frame for every owner made.
    void tick()
    {
        // The hover state goes in before the frame and the data after it, so a pointer that leaves
        // is noticed in the very next frame.
        for (const std::unique_ptr<sOwner>& owner : m_owners)
            if (owner->holder)
                owner->holder->setHovered(owner->hovered);
        frame(100);
        for (const std::unique_ptr<sOwner>& owner : m_owners)
            if (owner->holder)
                owner->holder->setHint(&owner->hint);
    }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            tick();
    }
    sOwner& owner(Vector2 position = Vector2(512, 300))
    {
        // Each owner is allocated on its own, so the references returned here and the holders'
        // pointers to the hints stay valid when the vector grows.
        m_owners.push_back(std::make_unique<sOwner>());
        makeHolder(*m_owners.back(), position);
        return *m_owners.back();
    }
    static bool hoverShown(const sOwner& owner) { return owner.holder->getHoverPopup()->isVisibleInTree(); }
    static bool messageShown(const sOwner& owner) { return owner.holder->getMessagePopup()->isVisibleInTree(); }
    // The frames until the hover popup shows (or hides, for `shown` false); -1 after 40.
    int framesUntilHover(const sOwner& watched, bool shown)
    {
        // Forty frames are 5 s of game time, well beyond the delays used here, so -1 means the
        // change did not come at all.
        for (int frames = 1; frames <= 40; ++frames)
        {
            tick();
            if (hoverShown(watched) == shown)
                return frames;
        }
        return -1;
    }

    std::vector<std::unique_ptr<sOwner>> m_owners;
};

TEST_F(HintHolders, TheHoverPopupComesAfterTheShowDelayAndGoesTheHideDelayAfterThePointerLeft)
{
    sOwner& a = owner();
    EXPECT_FALSE(hoverShown(a));
    EXPECT_FALSE(messageShown(a));
    EXPECT_FALSE(a.holder->getHoverPopup()->isActive());
    a.hovered = true;
    // The show delay of 0.5 s is 4 frames of 0.125 s.
    EXPECT_EQ(framesUntilHover(a, true), 4);
    EXPECT_EQ(a.holder->getHoverPopup()->getBackground()->getText().toUtf8(), "Hint");
    EXPECT_TRUE(a.holder->getHoverPopup()->getBackground()->getCaption()->isParsingTags());
    EXPECT_EQ(HintHolder::getCurrent(), a.holder);
    // Hovered, it never goes by itself: the owner's data restarts the hide timer.
    ticks(20);
    EXPECT_TRUE(hoverShown(a));
    a.hovered = false;
    // The hide delay of 0.25 s is 2 frames.
    EXPECT_EQ(framesUntilHover(a, false), 2);
    EXPECT_EQ(HintHolder::getCurrent(), nullptr);
    EXPECT_TRUE(a.hint.activity.front());
    EXPECT_FALSE(a.hint.activity.back());
    // A short stay does not bring it back.
    a.hovered = true;
    // Three frames are 0.375 s, short of the show delay. The ten frames after it show that the
    // timer does not run on once the pointer has left.
    ticks(3);
    a.hovered = false;
    ticks(10);
    EXPECT_FALSE(hoverShown(a));
}

TEST_F(HintHolders, WithoutDelaysThePopupFollowsThePointerFrameByFrame)
{
    // Both files are replaced before the owner is made, as its holder loads them then.
    test::addHintFiles(resources, "0");
    putOwnerIni("0");
    sOwner& a = owner();
    a.hovered = true;
    EXPECT_EQ(framesUntilHover(a, true), 1);
    a.hovered = false;
    EXPECT_EQ(framesUntilHover(a, false), 1);
}

TEST_F(HintHolders, AnAppearingPopupGoesOnlyOnceItIsReady)
{
    // Gives the popup an appear and a disappear of 0.3 s each, so that there is a stretch in which
    // it is visible but not ready.
    resources.addCurveSet("panel.curve", test::curveFile({{"appear", {{"alpha", {{0, 0}, {0.3f, 255}}}}},
                                                          {"disappear", {{"alpha", {{0, 255}, {0.3f, 0}}}}}}));
    test::addHintFiles(resources, "0", "0",
                       "curve = panel.curve\nappear_folder = appear\ndisappear_folder = disappear\n");
    putOwnerIni("0");
    sOwner& a = owner();
    a.hovered = true;
    tick();
    a.hovered = false;
    tick();
    Game::HintPopup& popup = *a.holder->getHoverPopup();
    EXPECT_TRUE(popup.isVisibleInTree());
    EXPECT_FALSE(popup.isReady());
    // The appear ends after 0.3 s, the disappear 0.3 s later.
    EXPECT_EQ(framesUntilHover(a, false), 5);
}

TEST_F(HintHolders, HideHintKeepsThePopupAwayUntilThePointerLeaves)
{
    sOwner& a = owner();
    a.hovered = true;
    ticks(4);
    a.holder->hideHint();
    EXPECT_FALSE(hoverShown(a));
    // Twenty frames are five show delays, with the owner still hovered and handing over its data.
    ticks(20);
    EXPECT_FALSE(hoverShown(a));
    a.hovered = false;
    // One frame without the pointer is enough to let the popup come again, after the full show
    // delay.
    tick();
    a.hovered = true;
    EXPECT_EQ(framesUntilHover(a, true), 4);
}

TEST_F(HintHolders, AMessageOnAHoveredOwnerStaysAndKeepsTheHoverPopupAway)
{
    sOwner& a = owner();
    a.hovered = true;
    ticks(4);
    // The holder takes over the new data. It is empty, and the message shows all the same.
    a.holder->showMessage(new Game::HintDataText);
    EXPECT_FALSE(hoverShown(a));
    EXPECT_TRUE(messageShown(a));
    // This is 5 s, five times the minimum time, so it is the pointer that keeps the message up.
    ticks(40);
    EXPECT_TRUE(messageShown(a));
    EXPECT_FALSE(hoverShown(a));
    // Once the pointer has left, the message goes when it has been up for a second.
    a.hovered = false;
    ticks(20);
    EXPECT_FALSE(messageShown(a));
    EXPECT_FALSE(hoverShown(a));
}

TEST_F(HintHolders, AMessageGoesAfterItsMinimumTimeUnlessTheReturningPointerBringsTheHoverPopup)
{
    sOwner& a = owner();
    a.holder->showMessage(new Game::HintDataText);
    // The minimum time of 1 s is 8 frames: the message is still up after the 7th and gone with the
    // 8th.
    ticks(7);
    EXPECT_TRUE(messageShown(a));
    tick();
    EXPECT_FALSE(messageShown(a));

    a.holder->showMessage(new Game::HintDataText);
    tick();
    // Here the pointer comes after the message, unlike in the test before. The hover popup is due
    // 4 frames later, in the message's 5th frame, and takes its place before the 8 are over.
    a.hovered = true;
    EXPECT_EQ(framesUntilHover(a, true), 4);
    EXPECT_FALSE(messageShown(a));
}

TEST_F(HintHolders, AMessageOfNothingHidesBothPopups)
{
    sOwner& a = owner();
    a.hovered = true;
    ticks(4);
    a.holder->showMessage(nullptr);
    EXPECT_FALSE(hoverShown(a));
    EXPECT_FALSE(messageShown(a));
    // A message still showing is also taken away by a null one.
    a.holder->showMessage(new Game::HintDataText);
    a.holder->showMessage(nullptr);
    EXPECT_FALSE(messageShown(a));
    a.holder->hideAll();
    // The pointer has been on the owner throughout, as no frame ran without it. After these calls
    // the popup returns without the pointer leaving first, which it does not do after hideHint.
    a.hovered = true;
    EXPECT_EQ(framesUntilHover(a, true), 4);
}

TEST_F(HintHolders, OneHolderShowsAtATime)
{
    sOwner& a = owner(Vector2(200, 300));
    sOwner& b = owner(Vector2(800, 300));
    a.hovered = true;
    ticks(4);
    a.holder->showMessage(new Game::HintDataText);
    b.holder->showMessage(new Game::HintDataText);
    EXPECT_FALSE(messageShown(a));
    EXPECT_TRUE(messageShown(b));
    EXPECT_EQ(HintHolder::getCurrent(), b.holder);
    // A's hover popup went with its message and stays away while the pointer stays on A.
    b.holder->hideAll();
    ticks(10);
    EXPECT_FALSE(hoverShown(a));
    a.hovered = false;
    tick();

    // B's hover popup hides A's, which stays away while the pointer stays on A.
    a.hovered = true;
    EXPECT_EQ(framesUntilHover(a, true), 4);
    b.hovered = true;
    // Both owners count as hovered from here on. B's popup is the later one and wins, and A's does
    // not return although A is still hovered.
    ticks(4);
    EXPECT_TRUE(hoverShown(b));
    EXPECT_FALSE(hoverShown(a));
    ticks(10);
    EXPECT_FALSE(hoverShown(a));
    b.hovered = false;
    a.hovered = false;
    // One frame with the pointer off both lets A start afresh; B's popup has gone by the time A's
    // is due.
    tick();
    a.hovered = true;
    EXPECT_EQ(framesUntilHover(a, true), 4);
    EXPECT_FALSE(hoverShown(b));
}

TEST_F(HintHolders, AHolderThatShowedLastLetsGoWhenItGoes)
{
    sOwner& a = owner();
    a.holder->showMessage(new Game::HintDataText);
    EXPECT_EQ(HintHolder::getCurrent(), a.holder);
    // The holder gives up its place as the current one at this call, before the flush frees it, so
    // the shared pointer does not outlast the holder.
    UI::deleteControl(a.holder);
    EXPECT_EQ(HintHolder::getCurrent(), nullptr);
    UI::flushDeletedControls();
    // Cleared so that a later tick does not touch the freed holder.
    a.holder = nullptr;
    sOwner& b = owner();
    b.holder->showMessage(new Game::HintDataText);
    EXPECT_TRUE(messageShown(b));
}

TEST_F(HintHolders, TheMessageOwnsItsDataTheHoverPopupNever)
{
    sOwner& a = owner();
    // The flags are declared before the hints are made and outlive them all, deleteControls
    // included.
    bool firstGone = false;
    bool secondGone = false;
    bool hoverGone = false;
    a.holder->showMessage(new FakeHint("first", &firstGone));
    a.holder->showMessage(new FakeHint("second", &secondGone));
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    {
        FakeHint hover("hover", &hoverGone);
        Game::HintPopup& popup = *a.holder->getHoverPopup();
        popup.setData(&hover, false);
        popup.setData(nullptr, false);
        EXPECT_EQ(hover.activity, (std::vector<bool>{true, false}));
        // The hint is a local and its own destructor would set the flag at the end of the block.
        // Unhooked here, the flag can only tell of a deletion made by the popup.
        hover.deleted = nullptr;
    }
    deleteControls();
    EXPECT_TRUE(secondGone);
    EXPECT_FALSE(hoverGone);
}

TEST_F(HintHolders, TheSameDataAgainChangesOnlyTheOwnedFlag)
{
    sOwner& a = owner();
    Game::HintPopup& popup = *a.holder->getMessagePopup();
    bool gone = false;
    auto* hint = new FakeHint("one", &gone);
    popup.setData(hint, true);
    EXPECT_EQ(popup.getBackground()->getText().toUtf8(), "one");
    hint->text = "two";
    // The same pointer again does not read the text or activate the hint a second time, but it
    // does take the ownership back from the popup.
    popup.setData(hint, false);
    EXPECT_EQ(popup.getBackground()->getText().toUtf8(), "one");
    EXPECT_EQ(hint->activity, (std::vector<bool>{true}));
    popup.setData(nullptr, false);
    EXPECT_FALSE(gone);
    // The popup let go of the hint without deleting it, so the test has to.
    delete hint;
}

TEST_F(HintHolders, EmptyHoverDataStillBringsACloudWithoutText)
{
    sOwner& a = owner();
    a.hint.text = "";
    a.hovered = true;
    ticks(4);
    EXPECT_TRUE(hoverShown(a));
    EXPECT_EQ(a.holder->getHoverPopup()->getBackground()->getText().toUtf8(), "");
}

TEST_F(HintHolders, TheProgressBarShowsWithTheHoverPopupOnRequest)
{
    sOwner& a = owner();
    UI::cProgressBar& bar = *a.holder->getProgressBar();
    EXPECT_EQ(bar.getPosition(), Vector2(5, 6));
    a.holder->showProgress(true);
    // Progress is held to at most 1. The bar also needs the popup: asked for, it stays hidden
    // until the hover popup shows.
    a.holder->setProgress(1.5f);
    EXPECT_EQ(bar.getProgress(), 1.0f);
    EXPECT_FALSE(bar.isVisibleInTree());
    a.hovered = true;
    ticks(4);
    EXPECT_TRUE(bar.isVisibleInTree());
    a.holder->showProgress(false);
    EXPECT_FALSE(bar.isVisibleInTree());
    a.holder->showProgress(true);
    a.holder->hideHint();
    EXPECT_FALSE(bar.isVisibleInTree());
}

TEST_F(HintHolders, TheCloudSitsAboveOrBesideItsOwnerWithinTheMargins)
{
    struct sCase
    {
        Vector2 owner;
        Vector2 cloud;
    };
    // Positions are relative to the owner, for a cloud of 200 by 60. Above: -40 less half the
    // height gives -70. Beside: 30 plus half the width gives 130, to the left from x 512 on. At x
    // 20 the cloud moves to 90, leaving its left edge at 20 + 90 - 100 = 10; at 1000 its right
    // edge is 1014. The top margin is 20: from y 119 the cloud would start at 19 and goes beside,
    // from 121 at 21 and stays above.
    const sCase cases[] = {
        {{512, 300}, {0, -70}}, {{20, 300}, {90, -70}}, {{1000, 300}, {-86, -70}},
        {{100, 50}, {130, 0}},  {{900, 50}, {-130, 0}}, {{512, 50}, {-130, 0}},
        {{100, 0}, {130, 50}},  {{200, 119}, {130, 0}}, {{200, 121}, {0, -70}},
    };
    for (const sCase& test : cases)
    {
        sOwner& a = owner(test.owner);
        a.holder->showMessage(new Game::HintDataText);
        Game::HintPopup& popup = *a.holder->getMessagePopup();
        auto* text = new Game::HintDataText;
        text->setTitle("Well");
        // The position is read without a frame in between, so setting the data has to size and
        // place the cloud at once.
        popup.setData(text, true);
        EXPECT_EQ(popup.getBackground()->getSize(), Vector2(200, 60));
        EXPECT_EQ(popup.getBackground()->getPosition(), test.cloud) << test.owner.x << ", " << test.owner.y;
    }
}

} // namespace
