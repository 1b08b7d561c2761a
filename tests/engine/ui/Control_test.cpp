/*
 * Pins down how UI::cControl behaves as a node in a tree: switches, depth, transforms, colour,
 * textures, timers and input. The fixture builds a small tree with the switches off and an empty
 * journal, so a test turns on or changes just what it needs and compares the journalled
 * notifications or the computed getters. Much of what is checked combines a control's own value
 * with those of its ancestors, so changes are often made on the root and read on a child or
 * grandchild. Clocks, resources and input are set up locally inside the tests that use them, and
 * the last test runs with no tree at all.
 */
#include "engine/ui/Control.h"

#include "engine/base/ManualTime.h"
#include "engine/base/Time.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/InputDriver.h"
#include "tests/common/JournalControl.h"
#include "tests/common/RecordingLogManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test::Names;

// root -> (a -> a1), b, every switch of a, a1 and b off.
class Control : public test::ControlTreeFixture
{
protected:
    // The member initialisers below run before this body, so the three controls already exist
    // here. Switching the root off can journal entries of its own, hence the clear comes last.
    Control()
    {
        root->hide();
        root->disable();
        root->deactivate();
        journal.clear();
    }

    // Declaration order matters: a must exist before a1 is made under it, and a before b gives the
    // child order that the tests expect.
    test::JournalControl* a = make(root, "a");
    test::JournalControl* a1 = make(a, "a1");
    test::JournalControl* b = make(root, "b");
};

TEST_F(Control, ConstructionAppendsToTheParentWithEverySwitchOff)
{
    EXPECT_EQ(root->getChildren(), (std::vector<UI::cControl*>{a, b}));
    EXPECT_EQ(a1->getParent(), a);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(a->isActive());
    EXPECT_TRUE(journal.empty());
}

// A control counts as visible in the tree when its own switch and those of its ancestors are on.
// The show notification is held back until that becomes true, here for all four controls at once
// when the root shows.
TEST_F(Control, ShowingUnderAHiddenParentSetsOnlyTheOwnSwitchUntilTheParentShows)
{
    a1->show();
    b->show();
    EXPECT_TRUE(a1->isVisible());
    EXPECT_FALSE(a1->isVisibleInTree());
    a->show();
    EXPECT_TRUE(journal.empty()) << "the root is still hidden";
    // The draw set holds only what is visible in the tree, so it goes from 0 to 4 with the single
    // root->show() below.
    EXPECT_EQ(tree.getDrawSetSize(), 0u);

    // Children first, deepest first, then the control; b follows in children order.
    root->show();
    EXPECT_EQ(take("show"), (Names{"a1", "a", "b", "root"}));
    EXPECT_TRUE(a1->isVisibleInTree());
    EXPECT_EQ(tree.getDrawSetSize(), 4u);
}

TEST_F(Control, HidingNotifiesOnlyWhatWasVisibleInTheTree)
{
    // The casts give the braced list one element type, which the range-for needs to deduce it. a1
    // is left out on purpose, so its own switch stays off.
    for (UI::cControl* control : {static_cast<UI::cControl*>(root), static_cast<UI::cControl*>(a),
                                  static_cast<UI::cControl*>(b)})
        control->show();
    journal.clear();

    a1->hide(); // already off: nothing
    root->hide();
    // a1 is missing because it was never visible. take() also removes what it returns, which the
    // empty check after the second hide relies on.
    EXPECT_EQ(take("hide"), (Names{"a", "b", "root"}));
    root->hide();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Control, EnabledAndActiveFollowTheSameScheme)
{
    // Enabling a under a disabled root journals nothing yet; both entries appear with
    // root->enable(), child first. Activation repeats the pattern.
    a->enable();
    root->enable();
    a->activate();
    root->activate();
    root->setActive(false);
    EXPECT_EQ(journal, (Names{"enable a", "enable root", "activate a", "activate root", "deactivate a",
                              "deactivate root"}));
    // Deactivating the root notifies a but leaves a's own switch on, so isActive() and
    // isActiveInTree() differ.
    EXPECT_TRUE(a->isEnabledInTree());
    EXPECT_TRUE(a->isActive());
    EXPECT_FALSE(a->isActiveInTree());
}

TEST_F(Control, ANewChildTakesItsAncestorsSwitchesTimerDepthAndColour)
{
    // The root is shown and activated but not enabled, so the child can be checked against
    // ancestors that are on and one that is off.
    root->show();
    root->activate();
    root->setDepth(10);
    root->setColor(Color(0.5f, 1, 1, 1));
    cManualTime clock;
    Timer* timer = clock.getTimer("ui");
    root->setTimer(timer);
    UI::cControl* child = new UI::cControl(root);
    // A new control starts with its own switch off even under a visible root; it has to be shown
    // itself.
    EXPECT_FALSE(child->isVisibleInTree());
    child->show();
    child->activate();
    EXPECT_TRUE(child->isVisibleInTree());
    EXPECT_TRUE(child->isActiveInTree());
    EXPECT_FALSE(child->isEnabledInTree());
    EXPECT_EQ(child->getTimer(), timer);
    EXPECT_FLOAT_EQ(child->getEffectiveDepth(), 10);
    EXPECT_EQ(child->getFinalColor(), Color(0.5f, 1, 1, 1));
    EXPECT_EQ(a->getTimer(), nullptr) << "existing children keep theirs";
}

TEST_F(Control, DeinitClosesAndSwitchesEverythingOff)
{
    a->show();
    a->enable();
    a->activate();
    // The root must be on as well, otherwise a would not be in effect in the tree and switching it
    // off would notify nobody.
    root->show();
    root->enable();
    root->activate();
    journal.clear();
    a->deinit();
    EXPECT_TRUE(a->isClosed());
    // The deinit notification comes before the three switch notifications. a1 does not appear, as
    // its own switches were never on.
    EXPECT_EQ(journal, (Names{"deinit a", "hide a", "disable a", "deactivate a"}));
}

TEST_F(Control, EffectiveDepthAddsTheParentsWhenRelative)
{
    root->setDepth(100);
    a->setDepth(3);
    // 100 from the root plus 3 of its own; a1 adds its own 0 to that.
    EXPECT_FLOAT_EQ(a->getEffectiveDepth(), 103);
    EXPECT_FLOAT_EQ(a1->getEffectiveDepth(), 103) << "the grandchild follows";
    // With relative depth off a stands at 3 regardless of the root, and a1 now builds on that 3
    // instead of 103.
    a->setRelativeDepth(false);
    EXPECT_FLOAT_EQ(a->getEffectiveDepth(), 3);
    EXPECT_FLOAT_EQ(a1->getParentDepth(), 3);
    EXPECT_FLOAT_EQ(a1->getSortDepth(), 3);
}

TEST_F(Control, RemoveChildDropsEveryOccurrenceKeepingTheOrder)
{
    // The second add makes the list a, b, a; one removal has to take out both entries and leave b.
    root->addChild(a);
    root->removeChild(a);
    EXPECT_EQ(root->getChildren(), (std::vector<UI::cControl*>{b}));
    root->addChild(a); // back, so the tree deletes it
}

TEST_F(Control, ForEachChildVisitsTheChildrenInOrder)
{
    std::vector<UI::cControl*> seen;
    root->forEachChild([&seen](UI::cControl* child) { seen.push_back(child); });
    // Extra arguments after the callable are passed on to each call, here times = 2. The size_t
    // cast selects the count-and-value overload of insert.
    root->forEachChild([&seen](UI::cControl* child, int times) { seen.insert(seen.end(), size_t(times), child); }, 2);
    EXPECT_EQ(seen, (std::vector<UI::cControl*>{a, b, a, a, b, b}));
}

// Where a point of the child's space lands on the screen, for the transforms of the parent
// (at the origin unless a case moves it) and the child.
TEST_F(Control, TransformMapsPointsOfTheControlToTheScreen)
{
    struct Case
    {
        const char* what;
        std::function<void(UI::cControl& parent, UI::cControl& child)> setUp;
        Vector2 point;
        Vector2 expected;
    };
    const Case cases[] = {
        {"centred: the position", [](auto&, auto& c) { c.setPosition({10, 20}); }, {0, 0}, {10, 20}},
        {"not centred: the position and the half size",
         [](auto&, auto& c) {
             // 10 + 50 and 20 + 25: without centring the origin of the control's space is its
             // top-left corner, half a size away from the centre.
             c.setPosition({10, 20});
             c.setHalfSize({50, 25});
             c.setTransformFlag(UI::TRANSFORM_CENTERED, false);
         },
         {0, 0},
         {60, 45}},
        {"the pivot lands on the position",
         [](auto&, auto& c) {
             // The offset is applied before scale and angle, so 5 - 5 = 0 stays at zero through
             // both and ends on the position itself.
             c.setPosition({100, 50});
             c.setTransformOffset({-5, 0});
             c.setScale({2, 2});
             c.setAngle(90);
         },
         {5, 0},
         {100, 50}},
        {"scaled and turned about the pivot",
         [](auto&, auto& c) {
             // Step by step: 10 - 5 = 5, scaled to 10, turned by 90 degrees from +x to +y as (0,
             // 10), then moved by (100, 50) to (100, 60).
             c.setPosition({100, 50});
             c.setTransformOffset({-5, 0});
             c.setScale({2, 2});
             c.setAngle(90);
         },
         {10, 0},
         {100, 60}},
        {"mirror_x turns it upside down",
         [](auto&, auto& c) {
             c.setPosition({7, 7});
             c.setTransformFlag(UI::TRANSFORM_MIRROR_X, true);
         },
         {0, 1},
         {7, 6}},
        {"mirror_y turns it left to right",
         [](auto&, auto& c) {
             c.setPosition({7, 7});
             c.setTransformFlag(UI::TRANSFORM_MIRROR_Y, true);
         },
         {1, 0},
         {6, 7}},
        {"under a moved and scaled parent",
         [](auto& p, auto& c) {
             // The child places the point at (11, 11), the parent scales it to (22, 33) and then
             // moves it to (122, 33).
             p.setPosition({100, 0});
             p.setScale({2, 3});
             c.setPosition({10, 10});
         },
         {1, 1},
         {122, 33}},
        {"without inheritance the parent does not count",
         [](auto& p, auto& c) {
             p.setPosition({100, 0});
             p.setAngle(45);
             c.setPosition({10, 10});
             c.setInheritTransform(false);
         },
         {1, 1},
         {11, 11}},
    };
    for (const Case& c : cases)
    {
        // A fresh pair for each case keeps one case's transforms out of the next.
        UI::cControl* parent = new UI::cControl(root);
        UI::cControl* child = new UI::cControl(parent);
        c.setUp(*parent, *child);
        // Points are row vectors multiplied from the left, so the translation sits in the third
        // matrix row. The comparison has a tolerance because turning by an angle is not exact in
        // floats.
        const Vector2 result = c.point * child->getWorldMatrix();
        EXPECT_NEAR(result.x, c.expected.x, 1e-4) << c.what;
        EXPECT_NEAR(result.y, c.expected.y, 1e-4) << c.what;
        UI::deleteControl(parent);
    }
}

TEST_F(Control, AChangeReachesTheCachedWorldMatricesOfTheWholeSubtree)
{
    a->setPosition({10, 0});
    a1->setPosition({1, 0});
    // Reading the position here fills the cached matrices, so the later root moves have something
    // stale to invalidate.
    EXPECT_EQ(a1->getWorldPosition(), Vector2(11, 0));
    root->setPosition({100, 0});
    root->setPosition({200, 0}); // marked already: still reaches the grandchild
    EXPECT_EQ(a1->getWorldPosition(), Vector2(211, 0));
    a->setScale({2, 4});
    EXPECT_EQ(a1->getWorldScale(), Vector2(2, 4));
    a1->updateTransform();
    // a's scale also stretches a1's offset: 200 + 10 + 1 * 2 = 212. The local matrix below still
    // holds the unscaled 1.
    EXPECT_EQ(a1->getWorldPosition(), Vector2(212, 0));
    EXPECT_EQ(a1->getLocalMatrix().m[2][0], 1.0f);
}

TEST_F(Control, InheritingAgainFollowsAParentThatMovedMeanwhile)
{
    a->setInheritTransform(false);
    a1->setPosition({1, 0});
    EXPECT_EQ(a1->getWorldPosition(), Vector2(1, 0));
    // The root moves while a is detached from it, so a1 stays at 1. Turning inheritance back on
    // has to pick up the missed move: 100 + 0 + 1 = 101.
    root->setPosition({100, 0});
    EXPECT_EQ(a1->getWorldPosition(), Vector2(1, 0));
    a->setInheritTransform(true);
    EXPECT_EQ(a1->getWorldPosition(), Vector2(101, 0));
}

TEST_F(Control, TheFinalColourIsTheProductDownTheTree)
{
    root->setColor(Color(0.5f, 1, 1, 0.5f));
    a->setColor(Color(1, 0.5f, 1, 1));
    // Multiplied per channel, alpha included: red 0.5 * 1, green 1 * 0.5, alpha 0.5 * 1.
    EXPECT_EQ(a->getFinalColor(), Color(0.5f, 0.5f, 1, 0.5f));
    EXPECT_EQ(a1->getParentColor(), Color(0.5f, 0.5f, 1, 0.5f));
    root->setAlpha(1);
    EXPECT_EQ(a->getFinalColor(), Color(0.5f, 0.5f, 1, 1)) << "the alpha changes, the colour stays";
    EXPECT_FLOAT_EQ(a1->getFinalAlpha(), 1);
    a->setAlpha(0.25f);
    EXPECT_EQ(a->getColor(), Color(1, 0.5f, 1, 0.25f));
    EXPECT_FLOAT_EQ(a1->getFinalAlpha(), 0.25f);
}

TEST_F(Control, PictureNamesATextureOrAFrameFolder)
{
    test::FakeResourceManager resources;
    iTexture* card = resources.addTexture("card.png", 64, 32);
    resources.addTexture("walk/01.png", 8, 8);

    a->setPicture("card.png");
    EXPECT_EQ(a->getTexture(), card);
    a->setPicture("card.png");
    EXPECT_EQ(resources.textureFetches["card.png"], 1) << "the current name is not fetched again";
    a->reloadTexture();
    EXPECT_EQ(resources.textureFetches["card.png"], 2);

    a->setPicture("walk");
    EXPECT_EQ(a->getTexture(), nullptr) << "a frame folder";
    EXPECT_EQ(a->getPictureName(), RBS::String("walk"));
    a->setTexture(card);
    EXPECT_EQ(a->getPictureName(), RBS::String("walk")) << "setTexture leaves the name";
    a->setPicture("");
    EXPECT_EQ(a->getTexture(), nullptr);
    a->reloadTexture();
    EXPECT_EQ(a->getTexture(), nullptr);

    EXPECT_THROW(a->setPicture("missing.png"), Debug::Exception);
}

TEST_F(Control, AssignmentCopiesTheLookButNotTheTreeState)
{
    test::FakeResourceManager resources;
    resources.addTexture("card.png", 64, 32);
    a->setDepth(4);
    a->setPosition({1, 2});
    a->setScale({3, 4});
    a->setAngle(30);
    a->setTransformOffset({5, 6});
    a->setHalfSize({7, 8});
    a->setTransformFlag(UI::TRANSFORM_MIRROR_X, true);
    a->setInheritTransform(false);
    a->setBlendFlags(UI::BLEND_ADDITIVE);
    a->setPicture("card.png");
    a->setColor(Color(0.5f, 0.5f, 0.5f, 0.5f));
    a->setAddressModeU(UI::TEXTURE_ADDRESS_WRAP);
    a->show();
    root->setColor(Color(1, 1, 1, 0.5f));

    // Reading the matrix caches one for (9, 9), which the assignment must throw away. The cast
    // then picks the base class assignment.
    b->setPosition({9, 9});
    (void)b->getWorldMatrix();
    *static_cast<UI::cControl*>(b) = *a;
    EXPECT_FLOAT_EQ(b->getDepth(), 4);
    EXPECT_FLOAT_EQ(b->getSortDepth(), 4);
    EXPECT_EQ(b->getPosition(), Vector2(1, 2));
    EXPECT_EQ(b->getScale(), Vector2(3, 4));
    EXPECT_FLOAT_EQ(b->getAngle(), 30);
    EXPECT_EQ(b->getTransformOffset(), Vector2(5, 6));
    EXPECT_EQ(b->getHalfSize(), Vector2(7, 8));
    EXPECT_TRUE(b->hasTransformFlag(UI::TRANSFORM_MIRROR_X));
    EXPECT_FALSE(b->isInheritingTransform());
    EXPECT_EQ(b->getBlendFlags(), unsigned(UI::BLEND_ADDITIVE));
    EXPECT_EQ(b->getTexture(), a->getTexture());
    // The copied alpha of 0.5 is combined with the root's 0.5, giving 0.25, so the final colour is
    // recomputed for b's own place in the tree.
    EXPECT_EQ(b->getFinalColor(), Color(0.5f, 0.5f, 0.5f, 0.25f)) << "through setColor";
    EXPECT_EQ(b->getWorldMatrix().m[2][0], a->getWorldMatrix().m[2][0]) << "the cached matrix is rebuilt";
    // From here on, what assignment leaves alone: the visible switch, the texture address mode and
    // the parent.
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->getAddressModeU(), int(UI::TEXTURE_ADDRESS_CLAMP));
    EXPECT_EQ(b->getParent(), root);
}

TEST_F(Control, TheBaseHasTypeZeroAndCannotBeCloned)
{
    EXPECT_EQ(a->getControlType(), UI::CONTROL_TYPE_CONTROL);
    EXPECT_TRUE(a->isControlType(UI::CONTROL_TYPE_CONTROL));
    EXPECT_FALSE(a->isControlType(UI::CONTROL_TYPE_PICTURE));
    // A try block instead of EXPECT_THROW, because the message is checked too.
    try
    {
        a->clone(root);
        FAIL() << "no clone";
    }
    catch (const Debug::Exception& error)
    {
        EXPECT_EQ(error.getMessage(), RBS::String("clone() method not implemented"));
    }
}

TEST_F(Control, TimeStepsComeFromTheOwnTimerElseFromTheClock)
{
    EXPECT_FLOAT_EQ(a->getGameDelta(), 0) << "no clock";
    cManualTime clock;
    // The step is in milliseconds: 20 gives deltas of 0.02 seconds. Constructing the clock is
    // enough for a to use it.
    clock.step(20);
    EXPECT_FLOAT_EQ(a->getGameDelta(), 0.02f);
    EXPECT_FLOAT_EQ(a->getAppDelta(), 0.02f);
    Timer* timer = clock.getTimer("panel");
    timer->setGameScale(0.5f);
    timer->setAppScale(2);
    a->setTimer(timer);
    // The timer scales each delta separately: 0.02 * 0.5 = 0.01 for the game and 0.02 * 2 = 0.04
    // for the application.
    EXPECT_FLOAT_EQ(a->getGameDelta(), 0.01f);
    EXPECT_FLOAT_EQ(a->getAppDelta(), 0.04f);
    timer->setPaused(true);
    EXPECT_FLOAT_EQ(a->getGameDelta(), 0);
    EXPECT_FLOAT_EQ(a->getAppDelta(), 0.04f) << "a pause stops only the game step";
}

TEST_F(Control, InputListenersAndTheMousePositionGoThroughTheInput)
{
    struct sHeard
    {
        std::vector<std::string> events;
        void onEnter() { events.push_back("enter"); }
        void onAxis(eMouseAxis axis, int value) { events.push_back("axis " + std::to_string(int(axis)) + " " + std::to_string(value)); }
        void onChar(int code) { events.push_back("char " + std::to_string(code)); }
    } heard;
    using KeyDelegate = MethodDelegate0<sHeard, void>;
    using AxisDelegate = MethodDelegate2<sHeard, void, eMouseAxis, int>;
    using CharDelegate = MethodDelegate1<sHeard, void, int>;

    // Without an input the delegates are deleted (the leak check sees them otherwise).
    a->addKeyListener(eControl::Enter, new KeyDelegate(&heard, &sHeard::onEnter));
    a->addMouseAxisListener(new AxisDelegate(&heard, &sHeard::onAxis));
    a->addCharListener(new CharDelegate(&heard, &sHeard::onChar));
    a->removeCharListener(new CharDelegate(&heard, &sHeard::onChar));
    // The far-off position reported when there is no input.
    EXPECT_EQ(a->getMousePosition(), Vector2(-1000000, -1000000));

    test::RecordingLogManager logs;
    test::InputDriver driver(800, 600);
    // The mouse starts in the middle of the 800 by 600 screen.
    EXPECT_EQ(a->getMousePosition(), Vector2(400, 300));
    a->addKeyListener(eControl::Enter, new KeyDelegate(&heard, &sHeard::onEnter));
    a->addMouseAxisListener(new AxisDelegate(&heard, &sHeard::onAxis));
    a->addCharListener(new CharDelegate(&heard, &sHeard::onChar));
    driver.pressKey(os::eScanCode::Return);
    driver.moveMouse({30, 40});
    driver.type("x");
    driver.frame();
    // Characters arrive before keys and axes although typed last; 120 is the code of x. Axis
    // values are absolute positions, not distances from (400, 300). A single enter shows that the
    // listener added before the input existed was not kept.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"char 120", "enter", "axis 0 30", "axis 1 40"}));
    EXPECT_EQ(a->getMousePosition(), Vector2(30, 40));

    // Removal takes a newly made delegate and finds the registered one by equal object and method,
    // not by pointer.
    a->removeKeyListener(eControl::Enter, new KeyDelegate(&heard, &sHeard::onEnter));
    a->removeMouseAxisListener(new AxisDelegate(&heard, &sHeard::onAxis));
    a->removeCharListener(new CharDelegate(&heard, &sHeard::onChar));
    heard.events.clear();
    // Return is still held, so it is released first to make the next press a new one.
    driver.releaseKey(os::eScanCode::Return);
    driver.pressKey(os::eScanCode::Return);
    driver.moveMouse({31, 40});
    driver.type("y");
    driver.frame();
    EXPECT_TRUE(heard.events.empty());
}

// At namespace scope so that the callback lambda can reach it without a capture.
std::vector<std::string> g_played;

TEST_F(Control, ThePlaySoundCallbackDoesNothingUntilOneIsSet)
{
    UI::getPlaySoundCallback()("click"); // callable
    UI::setPlaySoundCallback([](const RBS::String& sound) { g_played.push_back(sound.toUtf8()); });
    UI::getPlaySoundCallback()("click");
    EXPECT_EQ(g_played, std::vector<std::string>{"click"});
    // Setting null restores a callback that can still be called and does nothing, and keeps this
    // one from staying set for later tests.
    UI::setPlaySoundCallback(nullptr);
    UI::getPlaySoundCallback()("again");
    EXPECT_EQ(g_played.size(), 1u);
}

// Uses plain TEST, so no fixture builds a tree; constructing with a null parent must throw.
TEST(ControlWithoutTree, CannotBeMade)
{
    EXPECT_THROW(UI::cControl control(nullptr), Debug::Exception);
}

} // namespace
