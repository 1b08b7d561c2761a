/*
 * Drives buttons with simulated mouse events and checks their state, face, sounds, hit area and
 * fired events. A test builds a button from key text, sends events through the driver and then
 * runs a frame, which is when the button takes them in. Later tests cover how the class of a
 * button is chosen from its keys, what a clone carries over, and what happens when buttons are
 * disabled or deleted at awkward moments. Deleted controls stay readable until
 * flushDeletedControls runs, and some checks depend on that gap.
 */
#include "engine/ui/Button.h"

#include "engine/ui/ControlLayout.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using test::messageOf;
using UI::iButton;

// Counts what a button's events fired.
struct sHeard
{
    int clicks = 0;
    int pressChanges = 0;
    int releases = 0;
    void onClick(iButton*) { ++clicks; }
    void onPressChange(iButton*) { ++pressChanges; }
    void onRelease(iButton*) { ++releases; }
    // Each delegate keeps the address of this object, so an sHeard must stay in place for as long
    // as the button can fire.
    void listenTo(iButton& button)
    {
        button.clicked.add(new MethodDelegate1<sHeard, void, iButton*>(this, &sHeard::onClick));
        button.pressChanged.add(new MethodDelegate1<sHeard, void, iButton*>(this, &sHeard::onPressChange));
        button.released.add(new MethodDelegate1<sHeard, void, iButton*>(this, &sHeard::onRelease));
    }
};

class Button : public test::ButtonFixture
{
protected:
    // A plain button of the four faces at (200, 100), covering 150..250 x 80..120.
    UI::cButton* makeButton(const std::string& extra = std::string())
    {
        // createButton chooses the class from the keys. Four faces without rect_center give a
        // cButton, which is what makes this cast valid, so extra must not turn the section into
        // another kind of button.
        return static_cast<UI::cButton*>(createButton(faceKeys() +
                                                      "position = 200, 100\nsound_active = over\n"
                                                      "sound_pressed = press\n" +
                                                      extra));
    }
    // One event for the driver: "in", "in2" (elsewhere inside), "out", "press", "release", or
    // "cancel" (the window's deactivation).
    void step(const std::string& event)
    {
        // This only hands the event to the driver. The caller runs the frame, and so decides how
        // many events share one. An unknown name fails the test, but FAIL returns from this method
        // alone and the caller's loop goes on.
        if (event == "in")
            driver.moveMouse(kInside);
        else if (event == "in2")
            driver.moveMouse(kInside + Vector2(10, 5));
        else if (event == "out")
            driver.moveMouse(kOutside);
        else if (event == "press")
            driver.pressButton(0);
        else if (event == "release")
            driver.releaseButton(0);
        else if (event == "cancel")
            driver.input().onDeactivate();
        else
            FAIL() << "no event " << event;
    }

    // kInside is the centre of a button from makeButton, and \"in2\" at (210, 105) is still within
    // it. kOutside is clear of it, so a test that places a button elsewhere should keep that point
    // free.
    static constexpr Vector2 kInside{200, 100};
    static constexpr Vector2 kOutside{400, 400};
};

TEST_F(Button, FollowsTheMouseThroughItsStates)
{
    // Each step gets a frame of its own. A click needs both press and release inside, and it
    // changes the press twice, once down and once up. A press that ends outside or is cancelled
    // reports only the first change. Returning to hover after a click does not play \"over\"
    // again.
    const struct
    {
        const char* name;
        std::vector<const char*> steps;
        UI::eButtonState state;
        int clicks;
        int pressChanges;
        std::vector<std::string> sounds;
    } cases[] = {
        {"press inside, release outside",
         {"in", "press", "out", "release"},
         UI::BUTTON_NORMAL,
         0,
         1,
         {"over", "press"}},
        {"press outside, release inside", {"out", "press", "in", "release"}, UI::BUTTON_HOVER, 0, 0, {"over"}},
        {"a click; back to hover in silence", {"in", "press", "release"}, UI::BUTTON_HOVER, 1, 2, {"over", "press"}},
        {"hovering plays once", {"in", "in2", "in"}, UI::BUTTON_HOVER, 0, 0, {"over"}},
        {"a cancelled press", {"in", "press", "cancel"}, UI::BUTTON_HOVER, 0, 1, {"over", "press"}},
        {"a cancel elsewhere", {"in", "press", "out", "cancel"}, UI::BUTTON_NORMAL, 0, 1, {"over", "press"}},
    };
    for (const auto& c : cases)
    {
        // The mouse is moved away before the button exists, so each case starts from the normal
        // state whatever the last one left behind.
        driver.moveMouse(kOutside);
        frame();
        UI::cButton* button = makeButton();
        sHeard heard;
        heard.listenTo(*button);
        frame();
        // Drops sounds played while setting up, so that the comparison below sees just those of
        // the steps.
        played().clear();
        for (const char* event : c.steps)
        {
            step(event);
            frame();
        }
        EXPECT_EQ(button->getState(), c.state) << c.name;
        EXPECT_EQ(heard.clicks, c.clicks) << c.name;
        EXPECT_EQ(heard.pressChanges, c.pressChanges) << c.name;
        EXPECT_EQ(namedSounds(), c.sounds) << c.name;
        // The cancel cases contain no release, so the mouse button is let go here before the next
        // case. The button is then deleted while heard still exists, since its delegates point
        // there.
        driver.releaseButton(0);
        frame();
        UI::deleteControl(button);
    }
}

TEST_F(Button, TakesEachPressAndReleaseWhereItHappenedInItsFrame)
{
    // Each string is the events of one frame, from a mouse outside.
    const struct
    {
        const char* name;
        // Each press and release is judged at the mouse position of that moment, not at the one
        // the frame ends with. In the second case the mouse ends outside and the click still
        // counts. In the last case the button is hovered from the frame before, yet the press at
        // (400, 400) misses it, so the release inside makes no click.
        std::vector<std::vector<const char*>> frames;
        UI::eButtonState state;
        int clicks;
    } cases[] = {
        {"moved in and pressed at once, not hovered yet", {{"in", "press"}, {"release"}}, UI::BUTTON_HOVER, 1},
        {"a whole click passing over it", {{"in", "press", "release", "out"}}, UI::BUTTON_NORMAL, 1},
        {"pressed inside, released outside", {{"in", "press", "out", "release"}}, UI::BUTTON_NORMAL, 0},
        {"pressed outside, released inside", {{"press", "in", "release"}}, UI::BUTTON_HOVER, 0},
        {"hovered, then pressed after moving off", {{"in"}, {"out", "press", "in", "release"}}, UI::BUTTON_HOVER, 0},
    };
    for (const auto& c : cases)
    {
        driver.moveMouse(kOutside);
        frame();
        UI::cButton* button = makeButton();
        sHeard heard;
        heard.listenTo(*button);
        frame();
        for (const std::vector<const char*>& events : c.frames)
        {
            for (const char* event : events)
                step(event);
            // One frame takes in the whole list, where the test above runs a frame after each
            // step.
            frame();
        }
        EXPECT_EQ(heard.clicks, c.clicks) << c.name;
        EXPECT_EQ(button->getState(), c.state) << c.name;
        driver.releaseButton(0);
        frame();
        UI::deleteControl(button);
    }
}

TEST_F(Button, ShowsTheFaceOfItsStateAndTellsTheCursor)
{
    driver.moveMouse(kOutside);
    UI::cButton* button = makeButton();
    frame();
    EXPECT_EQ(button->getFace()->getPictureName(), RBS::String("face_normal.png"));
    // moveTo runs a frame as well, so the new face can be checked straight away.
    moveTo(kInside);
    EXPECT_EQ(button->getFace()->getPictureName(), RBS::String("face_hover.png"));
    EXPECT_TRUE(driver.input().isCursorActive());
    driver.pressButton(0);
    frame();
    EXPECT_EQ(button->getFace()->getPictureName(), RBS::String("face_pressed.png"));
    driver.releaseButton(0);
    frame();

    // Disabled only when neither enabled nor active; enabled but inactive shows normal and is never hit.
    button->deactivate();
    frame();
    EXPECT_EQ(button->getState(), UI::BUTTON_NORMAL);
    EXPECT_FALSE(button->isMouseOver());
    button->disable();
    frame();
    EXPECT_EQ(button->getFace()->getPictureName(), RBS::String("face_disabled.png"));
    // Switched on again under the mouse, it hovers rather than keeping the disabled face.
    button->enable();
    button->activate();
    frame();
    EXPECT_EQ(button->getFace()->getPictureName(), RBS::String("face_hover.png"));
}

TEST_F(Button, AButtonMadeUnderTheMouseShowsItsHoverFace)
{
    // The mouse does not move after the button is made, so the hover state has to come from where
    // the mouse already is, not from a movement.
    moveTo(kInside);
    UI::cButton* button = makeButton();
    frame();
    EXPECT_EQ(button->getState(), UI::BUTTON_HOVER);
    EXPECT_EQ(button->getFace()->getPictureName(), RBS::String("face_hover.png"));
}

TEST_F(Button, HitsInItsOwnSpaceWithPolygonEdgesOutsideAndRectangleEdgesInside)
{
    // Polygon corners are offsets from the position: (100, 100), (140, 100) and (100, 140), which
    // puts (120, 100) on the top edge. A size is centred on the position instead, so 40 x 20 spans
    // 80..120 x 90..110. A scale of 2 widens that to 60..140 x 80..120, with 139 inside and 141
    // outside.
    const struct
    {
        const char* keys;
        Vector2 mouse;
        bool over;
    } cases[] = {
        {"v1 = 0, 0\nv2 = 40, 0\nv3 = 0, 40\n", {110, 110}, true},
        {"v1 = 0, 0\nv2 = 40, 0\nv3 = 0, 40\n", {120, 100}, false}, // on the edge
        {"v1 = 0, 0\nv2 = 40, 0\nv3 = 0, 40\n", {90, 110}, false},
        {"size = 40, 20\n", {120, 110}, true}, // on the corner
        {"size = 40, 20\n", {121, 100}, false},
        {"size = 40, 20\nscale = 2, 2\n", {139, 119}, true},
        {"size = 40, 20\nscale = 2, 2\n", {141, 100}, false},
    };
    for (const auto& c : cases)
    {
        UI::iButton* button = createButton(std::string("button_type = button\nposition = 100, 100\n") + c.keys);
        driver.moveMouse(c.mouse);
        driver.frame();
        EXPECT_EQ(button->isMouseOver(), c.over) << c.keys << " at " << c.mouse.x << ", " << c.mouse.y;
        UI::deleteControl(button);
    }

    // A parent that moves moves the hit area.
    UI::cControl* panel = makeLive(root, "panel");
    UI::iButton* button = createButton("button_type = button\nsize = 40, 20\n", panel);
    driver.moveMouse({300, 300});
    driver.frame();
    EXPECT_FALSE(button->isMouseOver());
    // The area is now 270..310 x 280..300, so the mouse at (300, 300) lies on its bottom edge,
    // which counts as inside. No frame runs before the check: isMouseOver must use the current
    // position of the parent, not one kept from the last frame.
    panel->setPosition({290, 290});
    EXPECT_TRUE(button->isMouseOver());
    button->hide();
    EXPECT_FALSE(button->isMouseOver()) << "hidden";
}

TEST_F(Button, ACheckButtonFlipsOnEachClickAndShowsTheCheckedFaces)
{
    std::string keys = faceKeys() + "position = 200, 100\nsize = 100, 40\n";
    // faceKeys gives the unchecked faces. This adds a checked one for each state, so the face
    // shown depends on both the state and the check mark.
    for (const char* state : {"normal", "hover", "pressed", "disabled"})
        keys += std::string("texture_") + state + "_checked = face_" + state + "_checked.png\n";
    auto* check = loadControl<UI::cCheckButton>(keys);
    frame();
    EXPECT_FALSE(check->isChecked());
    // clickAt leaves the mouse on the button, so the face afterwards is the hover one of the new
    // check state.
    clickAt(kInside);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(check->getFace()->getPictureName(), RBS::String("face_hover_checked.png"));
    moveTo(kOutside);
    EXPECT_EQ(check->getFace()->getPictureName(), RBS::String("face_normal_checked.png"));
    clickAt(kInside);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(check->getFace()->getPictureName(), RBS::String("face_hover.png"));
    EXPECT_THROW(check->clone(root), Debug::Exception);
}

TEST_F(Button, CreatePicksTheTypeByNameOrByKeys)
{
    // Sections to be reached through includes: LOOK names a type, while FACES has only keys from
    // which a type can be told.
    resources.addIni("looks.ini", "[LOOK]\nbutton_type = cloud_button\n"
                                  "[FACES]\n" +
                                      faceKeys() + "rect_center = 10, 10, 20, 20\n");
    // A known button_type decides, whatever its letter case. Otherwise the keys decide: the four
    // faces make a plain button, and adding rect_center makes a cloud button. Keys of an included
    // section count like the button's own, as FACES shows. An unknown type such as \"other\" is
    // passed over, and the faces then give a plain button.
    const struct
    {
        std::string body;
        UI::eControlType type;
    } cases[] = {
        {"button_type = Button\n", UI::CONTROL_TYPE_BUTTON},
        {"button_type = CLOUD_BUTTON\n" + faceKeys() + "rect_center = 10, 10, 20, 20\n", UI::CONTROL_TYPE_CLOUD_BUTTON},
        {faceKeys(), UI::CONTROL_TYPE_BUTTON},
        {faceKeys() + "rect_center = 10, 10, 20, 20\n", UI::CONTROL_TYPE_CLOUD_BUTTON},
        // Through includes: a named type, then keys.
        {"ini = looks.ini\ntag = LOOK\n" + faceKeys() + "rect_center = 10, 10, 20, 20\n",
         UI::CONTROL_TYPE_CLOUD_BUTTON},
        {"ini = looks.ini\ntag = FACES\n", UI::CONTROL_TYPE_CLOUD_BUTTON},
        {"button_type = other\n" + faceKeys(), UI::CONTROL_TYPE_BUTTON},
    };
    for (const auto& c : cases)
    {
        UI::iButton* button = createButton(c.body);
        EXPECT_EQ(button->getControlType(), c.type) << c.body;
        UI::deleteControl(button);
    }
}

TEST_F(Button, CreateRefusesASectionOfNoTypeAndAnIncludeCycle)
{
    // A position and a single face are not enough to tell a type from the keys, so creation throws
    // instead of falling back to a plain button.
    EXPECT_EQ(messageOf([&] { createButton("position = 1, 2\ntexture_normal = face_normal.png\n"); }),
              "iButton: can't define button type in ini \"button1.ini\" with section \"B\"");
    // X includes Y and Y includes X, so a search for the type that did not notice a repeated
    // section would never end. The message must name the file, which is where a user has to break
    // the circle.
    resources.addIni("cycle.ini", "[X]\nini = cycle.ini\ntag = Y\n[Y]\nini = cycle.ini\ntag = X\n");
    const std::string message = messageOf([&] { createButton("ini = cycle.ini\ntag = X\n"); });
    EXPECT_NE(message.find("cycle.ini"), std::string::npos) << message;
    EXPECT_NE(message.find("includes itself"), std::string::npos) << message;
}

TEST_F(Button, FitsItsSizeToTheFaceAndTheCaption)
{
    UI::cButton* button = makeButton("font = test\n");
    button->setText("ABCDEFGHIJKL"); // 120 x 20
    // Each axis takes the larger of face and caption: max(100, 120) = 120 and max(40, 20) = 40.
    // The half size follows the 100 x 40 face alone, giving (50, 20), so it is not half of
    // getSize. refreshLook applies the new text here without a frame.
    button->refreshLook();
    EXPECT_EQ(button->getSize(), Vector2(120, 40));
    EXPECT_EQ(button->getHalfSize(), Vector2(50, 20));

    // A size key replaces the fitted size, even when it is smaller than the face. The half size
    // still comes from the face.
    UI::cButton* sized = makeButton("size = 30, 10\n");
    EXPECT_EQ(sized->getSize(), Vector2(30, 10));
    EXPECT_EQ(sized->getHalfSize(), Vector2(50, 20));
}

TEST_F(Button, CaptionTakesTheStylesOfTheState)
{
    // Colour keys run from 0 to 255 and are read back as 0 to 1. The pressed state is given an
    // offset but no colour, and the hover state a colour but no offset.
    UI::cButton* button = makeButton("font = test\ntext_color = 255, 255, 255\ntext_color_hover = 255, 0, 0\n"
                                     "text_offset = 0, 5\ntext_offset_pressed = 0, 7\n");
    moveTo(kOutside);
    EXPECT_EQ(button->getCaption()->getPosition(), Vector2(0, 5));
    moveTo(kInside);
    EXPECT_EQ(button->getCaption()->getColor(), Color(1, 0, 0, 1));
    // With no colour of its own, the pressed state takes the normal white, not the hover red that
    // was showing just before.
    driver.pressButton(0);
    frame();
    EXPECT_EQ(button->getCaption()->getPosition(), Vector2(0, 7));
    EXPECT_EQ(button->getCaption()->getColor(), Color(1, 1, 1, 1));
    button->setTextColorPressed(Color(0, 0, 1, 1));
    EXPECT_EQ(button->getCaption()->getColor(), Color(0, 0, 1, 1)) << "the current state's colour at once";
    button->setTextColorNormal(Color(0, 1, 0, 1));
    EXPECT_EQ(button->getCaption()->getColor(), Color(0, 0, 1, 1)) << "another state's colour is only kept";
}

TEST_F(Button, ACloneHasTheLooksButNeitherSoundsNorListeners)
{
    UI::cButton* button = makeButton("font = test\nsize = 60, 30\n");
    button->setText("OK");
    sHeard heard;
    heard.listenTo(*button);
    auto* copy = static_cast<UI::cButton*>(button->clone(root));
    // The copy is placed clear of the original and switched on here, so that the click below can
    // hit it and nothing else.
    copy->setPosition({600, 400});
    copy->show();
    copy->enable();
    copy->activate();
    EXPECT_EQ(copy->getSize(), Vector2(60, 30));
    EXPECT_EQ(copy->getText(), RBS::String("OK"));
    EXPECT_EQ(copy->getTextureHover(), RBS::String("face_hover.png"));
    EXPECT_TRUE(copy->getSoundActive().isEmpty());
    frame();
    clickAt({600, 400});
    EXPECT_EQ(copy->getFace()->getPictureName(), RBS::String("face_hover.png"));
    // The copy was clicked, not the original, so a count above zero would mean that the listeners
    // had been copied along. The empty sound list shows the same for the sounds.
    EXPECT_EQ(heard.clicks, 0);
    EXPECT_TRUE(namedSounds().empty());
}

TEST_F(Button, RefreshesItsHitAreaWhenTheDeviceIsRestored)
{
    UI::cButton* button = makeButton("size = 40, 20\n");
    driver.moveMouse(kInside);
    driver.frame();
    EXPECT_TRUE(button->isMouseOver());
    graphics.restoreDevice();
    // Checked without a frame in between: the hit area must be usable as soon as the device is
    // back.
    EXPECT_TRUE(button->isMouseOver());
    UI::deleteControl(button);
    UI::flushDeletedControls();
    graphics.restoreDevice(); // the deleted button is no longer subscribed
}

// A click handler that disables the panel of the buttons unsubscribes them while the input fires.
TEST_F(Button, AClickThatDisablesItsOwnPanelLeavesTheOtherListenersCalledOnce)
{
    UI::cControl* panel = makeLive(root, "panel");
    // The clicked button is created between one that shares its panel and one outside it. A
    // listener list that shifts when entries are removed could then skip or repeat a neighbour on
    // either side.
    UI::iButton* first = createButton(faceKeys() + "position = 200, 300\n", panel);
    UI::iButton* clickedOne = createButton(faceKeys() + "position = 200, 100\n", panel);
    UI::iButton* outside = createButton(faceKeys() + "position = 600, 100\n");
    sHeard heardFirst;
    sHeard heardClicked;
    sHeard heardOutside;
    heardFirst.listenTo(*first);
    heardClicked.listenTo(*clickedOne);
    heardOutside.listenTo(*outside);
    // Disables the whole panel from inside the click event, while the release that caused the
    // click is still being handed round.
    struct sDisabler
    {
        UI::cControl* panel;
        void onClick(iButton*) { panel->disable(); }
    } disabler{panel};
    clickedOne->clicked.add(new MethodDelegate1<sDisabler, void, iButton*>(&disabler, &sDisabler::onClick));

    // released fires for a release anywhere, clicked only for the button that was hit, so this one
    // click should reach all three sHeard objects. Each must count exactly one, even though two of
    // the buttons are disabled partway through.
    clickAt(kInside);
    EXPECT_EQ(heardClicked.clicks, 1);
    EXPECT_EQ(heardFirst.releases, 1);
    EXPECT_EQ(heardOutside.releases, 1);
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_EQ(clickedOne->getState(), UI::BUTTON_NORMAL) << "disabled but still active: the normal look";

    // The panel is still disabled, so its button hears nothing this time, while the one outside
    // goes on to a second release.
    clickAt(kInside);
    EXPECT_EQ(heardClicked.clicks, 1) << "no longer listening";
    EXPECT_EQ(heardOutside.releases, 2);
}

// Deleting a button or its panel switches the button off: its disabled face, which is not loaded,
// must not stop that.
TEST_F(Button, ADeletedButtonKeepsItsFaceSoAPictureNotLoadedCannotStopTheDeletion)
{
    const std::string faces = "texture_normal = face_normal.png\ntexture_hover = face_hover.png\n"
                              "texture_pressed = face_pressed.png\ntexture_disabled = missing.png\n";
    // The same faces go to one button of each class, so that the rule is tested for all three and
    // not just for the plain one.
    resources.addIni("missing.ini",
                     "[OK]\ncontrol = button\n" + faces + "[MUTE]\ncontrol = check_button\nsize = 10, 10\n" + faces +
                         "[CLOUD]\ncontrol = cloud_button\nfont = test\nrect_center = 10, 10, 20, 20\n" + faces);
    for (const bool panelDeleted : {false, true})
    {
        SCOPED_TRACE(panelDeleted ? "the panel deleted" : "each button deleted");
        // Taken before the panel and its buttons exist. The count must return to this value after
        // the flush, or some control was left half deleted.
        const size_t before = tree.getLiveControlCount();
        UI::cControl* panel = makeLive(root, "panel");
        const UI::cControlLayout layout(panel, *resources.getIni("missing.ini"));
        std::vector<std::pair<UI::iButton*, UI::eButtonState>> shown;
        for (const char* name : {"OK", "MUTE", "CLOUD"})
        {
            UI::iButton* button = layout.getButton(name);
            // A button that began as disabled would pass the later comparison without proving
            // anything, so the test stops here in that case.
            ASSERT_NE(button->getState(), UI::BUTTON_DISABLED) << name;
            shown.emplace_back(button, button->getState());
        }
        if (!panelDeleted)
        {
            for (const auto& [button, state] : shown)
                EXPECT_NO_THROW(UI::deleteControl(button));
        }
        // In the first round the buttons were already deleted one by one. In the second this call
        // alone has to take them along with the panel.
        EXPECT_NO_THROW(UI::deleteControl(panel));
        // The buttons are deleted but not yet freed, so their state can still be read. After
        // flushDeletedControls these pointers are dead, which is why the comparison comes first.
        for (const auto& [button, state] : shown)
            EXPECT_EQ(button->getState(), state) << "keeps its face";
        UI::flushDeletedControls();
        EXPECT_EQ(tree.getLiveControlCount(), before) << "every button went whole";
    }
}

TEST_F(Button, TheLayoutGettersCheckTheClass)
{
    resources.addIni("layout.ini", "[OK]\ncontrol = button\n" + faceKeys() +
                                       "[MUTE]\ncontrol = check_button\nsize = 10, 10\n"
                                       "[CLOUD]\ncontrol = cloud_button\nfont = test\nrect_center = 10, 10, 20, 20\n" +
                                       faceKeys() + "[BAR]\ncontrol = scroll_bar\n");
    const UI::cControlLayout layout(root, *resources.getIni("layout.ini"));
    // getButton accepts each class of button and returns the very object findControl finds. The
    // narrower getters below throw for a control of another class instead of returning null, so a
    // caller need not test for null after a wrong class.
    for (const char* button : {"OK", "MUTE", "CLOUD"})
        EXPECT_EQ(layout.getButton(button), layout.findControl(button)) << "every kind of button: " << button;
    EXPECT_EQ(layout.getCheckButton("MUTE"), layout.findControl("MUTE"));
    EXPECT_NE(layout.getScrollBar("BAR"), nullptr);
    // The message names both the file and the control, and its line break is \\r\\n, which an
    // exact comparison has to include.
    EXPECT_EQ(messageOf([&] { layout.getCheckButton("OK"); }),
              "Error in file 'layout.ini'.\r\nCan't cast the control 'OK' to the desired type.");
    EXPECT_EQ(messageOf([&] { layout.getButton("BAR"); }),
              "Error in file 'layout.ini'.\r\nCan't cast the control 'BAR' to the desired type.");
    EXPECT_THROW(layout.getScrollBar("OK"), Debug::Exception);
}

} // namespace
