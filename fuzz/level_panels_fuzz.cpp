// Any text as the ini of one of the level panels (the first byte picks the start, pause, fail or
// guide panel, the frame or the click-to-start text) through that panel's build over a level of
// three goals: the panel stands, appears, takes its buttons' clicks and answers to its questions and
// lives a few frames, or its build stops with a Debug::Exception that leaves nothing of it under the
// parent; nothing else escapes, nothing leaks.
#include "engine/base/Exception.h"
#include "engine/files/Xml.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "fuzz/ControlRoot.h"
#include "fuzz/FuzzCheck.h"
#include "game/interface/ClickTextPanel.h"
#include "game/interface/EscPanel.h"
#include "game/interface/FailPanel.h"
#include "game/interface/Frame.h"
#include "game/interface/Goal.h"
#include "game/interface/GuidePanel.h"
#include "game/interface/StartPanel.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeGeneralLoop.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeLevelLoop.h"
#include "tests/common/FakeTips.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/TestFont.h"

#include <cstdint>
#include <string>

namespace {

// The button look the shipped panels share, from the start panel's file.
constexpr const char* kStartFile = "config/game/interface/panel_start.ini";
constexpr const char* kButtonLook = "[BUTTON_LOOK]\ntexture_normal = button.png\ntexture_hover = button.png\n"
                                    "texture_pressed = button.png\ntexture_disabled = button.png\nfont = main\n";
constexpr const char* kPanelFiles[] = {
    kStartFile,
    "config/game/interface/panel_esc.ini",
    "config/game/interface/panel_fail.ini",
    "ce/config/game/panel_guide.ini",
    "config/game/interface/frame.ini",
    "config/game/interface/panel_click_to_start.ini",
};
// Taken from the table, so the choice by the first byte follows when a file is added; build then
// needs a case for it, or its default case takes it.
constexpr size_t kPanelCount = sizeof kPanelFiles / sizeof kPanelFiles[0];

// A goal with a fixed line as its text, the same for either value of getText's flag. Its update
// does nothing, so game events or frames don't alter what the panels show.
class LineGoal : public Game::Goal
{
public:
    LineGoal(const iXml& node, const char* line) : Game::Goal(node), m_line(line) {}
    void update() override {}
    RBS::String getText(bool) const override { return m_line; }

private:
    RBS::String m_line;
};

// The surroundings the panels are built in, made once and shared by all inputs. What a run changes
// in them has to be reset by the entry function, or one input's result would depend on those
// before it.
struct sWorld
{
    sWorld()
    {
        test::addTestFonts(resources, fonts);
        resources.addTexture("regular.png", 200, 100);
        resources.addTexture("bold.png", 400, 100);
        // The shipped files' fonts as the test font.
        iFontManager::sFontDesc font;
        font.fontNames[FONT_STYLE_REGULAR] = "regular.rbf";
        font.textureNames[FONT_STYLE_REGULAR] = "regular.png";
        font.heights[FONT_STYLE_REGULAR] = 20;
        for (const char* name : {"title", "main", "small"})
            fonts.addFont(name, font);
        for (const char* state : {"normal", "hover", "pressed", "disabled"})
            resources.addTexture(std::string("game/interface/panels/button_") + state + ".png", 180, 44);
        for (const char* picture : {"button.png", "game/interface/panels/start.png", "game/interface/panels/esc.png",
                                    "game/interface/panels/fail.png", "game/interface/panels/bullet.png",
                                    "game/interface/panels/fade.png", "game/interface/panels/frame_left.png",
                                    "game/interface/panels/frame_right.png", "ce/game/interface/guide/panel.png",
                                    "ce/game/interface/guide/level_01.png", "levels/pictures/start_01.png"})
            resources.addTexture(picture, 40, 20);
        // The start picture and the guide page are given to both the resource manager and the file
        // manager, so a lookup through either one finds them.
        files.setFile("levels/pictures/start_01.png", "");
        const char* const page = "[PICTURE]\ncontrol = picture\npicture = ce/game/interface/guide/level_01.png\n";
        resources.addIni("config/game/guide/level_01.ini", page);
        files.setFile("config/game/guide/level_01.ini", page);
        resources.addCurveSet("common/panels.curve",
                              test::curveFile({{"appear", {{"alpha", {{0, 0}, {0.2f, 255}}}}},
                                               {"disappear", {{"alpha", {{0, 255}, {0.2f, 0}}}}}}));
        // The pulse ends at the alpha it starts with, 255, so it can repeat without a jump.
        resources.addCurveSet("config/game/interface/panels.curve",
                              test::curveFile({{"pulse", {{"alpha", {{0, 255}, {0.5f, 0}, {1, 255}}}}}}));
        resources.addIni("config/game/common.ini", "[SOUND]\n");
        for (const char* line : {"Wood 5", "Well", "Food 10"})
            level.goals.add(new LineGoal(node, line));
        // The second goal, "Well", is switched off, so the panels meet both active and inactive
        // goals.
        level.goals.getGoals()[1]->setActive(false);
        // These ids are what a "control = picture" line in an ini names, as in the guide page
        // above; the destructor takes them out again.
        UI::registerControlCreator<UI::cText>("text");
        UI::registerControlCreator<UI::cPicture>("picture");
        UI::registerControlCreator<UI::cButton>("button");
    }
    ~sWorld()
    {
        // The controls go while the goals and the creators are still there, so no panel outlives
        // what it was built from.
        controls.clear();
        level.goals.clear();
        for (const char* id : {"text", "picture", "button"})
            UI::unregisterControlCreator(id);
    }
    test::FakeResourceManager resources;
    test::FakeFontManager fonts;
    test::FakeFileManager files;
    test::FakeUserData user{0, 1};
    test::FakeLevel level;
    test::FakeLevelLoop loop;
    test::FakeGeneralLoop general;
    test::FakeTips tips;
    // Every LineGoal is constructed from this node. It is destroyed before level, which is
    // declared earlier, but the destructor's body has emptied the goal list by then.
    cXml node;
    // Last, so that its controls go first.
    fuzz::ControlRoot controls;
};

void frames(cGamePanel& panel)
{
    for (int frame = 0; frame < 3; ++frame)
        panel.update();
}

// Every button of the pause panel, then yes to each question it asked.
void answerEverything(Game::EscPanel& panel, sWorld& world)
{
    // The buttons are used without a null test: a pause panel that was built must have all five,
    // whatever its ini said.
    for (UI::iButton* button : {panel.getResumeButton(), panel.getRestartButton(), panel.getOptionsButton(),
                                panel.getMenuButton(), panel.getMapButton()})
        button->click();
    // The totals are exact: five clicks leave three questions and one opening of the options, and
    // the three yes answers then leave three exits. This holds because the entry function clears
    // these records before each input.
    fuzz::check(world.general.confirms.size() == 3 && world.general.optionsOpened == 1);
    for (const test::FakeGeneralLoop::sDialog& question : world.general.confirms)
        question.onYes->invoke();
    fuzz::check(world.loop.exits.size() == 3);
}

// The kind is an index into kPanelFiles, so the cases must keep that table's order: 2 stands for
// both panel_fail.ini and FailPanel. A mismatch would feed the text to a file that the built panel
// may not read.
void build(size_t kind, sWorld& world)
{
    UI::cControl* root = world.controls.root;
    switch (kind)
    {
    case 0:
        UI::createControl<Game::StartPanel>(root)->appear(false);
        break;
    case 1:
    {
        auto* panel = UI::createControl<Game::EscPanel>(root);
        panel->appear(false);
        answerEverything(*panel, world);
        break;
    }
    case 2:
    {
        auto* panel = UI::createControl<Game::FailPanel>(root);
        panel->appear(false);
        // Unlike the pause panel's clicks, these are not followed by a check of what they
        // recorded.
        panel->getRestartButton()->click();
        panel->getMapButton()->click();
        break;
    }
    case 3:
        UI::createControl<Game::GuidePanel>(root)->appear(false);
        break;
    case 4:
        // The frame is created without a call to appear.
        UI::createControl<Game::Frame>(root);
        break;
    default:
        UI::createControl<Game::ClickTextPanel>(root)->appear(false);
        break;
    }
    // Children that are no cGamePanel are passed over. A build that throws never gets here, so
    // frames run just for panels that stand.
    for (UI::cControl* child : root->getChildren())
        if (auto* panel = dynamic_cast<cGamePanel*>(child))
            frames(*panel);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sWorld world;
    // An empty input has no byte to choose a panel with, and size - 1 below would wrap round to a
    // huge length.
    if (size == 0)
        return 0;
    // A first byte of 8, for example, gives 8 % 6 = 2, the fail panel.
    const size_t kind = data[0] % kPanelCount;
    world.general.confirms.clear();
    world.general.optionsOpened = 0;
    world.loop.exits.clear();
    // Put back for each input, because an input of kind 0 replaces this file with its own text and
    // the look in it is shared by the other panels.
    world.resources.addIni(kStartFile, kButtonLook);
    try
    {
        // Inside the try because the text may already be refused here, before any panel is built.
        // An input of one byte gives an empty file.
        world.resources.addIni(kPanelFiles[kind], std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        build(kind, world);
    }
    catch (const Debug::Exception&)
    {
        // A refused file; the fail panel, built in its constructor, leaves nothing under the root.
        fuzz::check(kind != 2 || world.controls.root->getChildren().empty());
    }
    // Reached both after a panel that stood and after a refused one, so the next input starts
    // without this one's controls.
    world.controls.clear();
    return 0;
}
