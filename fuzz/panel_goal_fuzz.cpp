// Any text as the goal panel's ini over a level of three goals: the panel made from it either stands,
// every goal's line shown or waiting, and lives frames past each medal time and the level's end with
// its goals completed, or its load stops with a Debug::Exception; nothing else escapes, nothing leaks.
#include "engine/base/Exception.h"
#include "engine/files/Xml.h"
#include "engine/ui/ControlFactory.h"
#include "fuzz/ControlRoot.h"
#include "fuzz/FuzzCheck.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/interface/GoalPanel.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/TestFont.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* kPanelFile = "config/game/interface/panel_goal.ini";

// A goal with a fixed line.
class LineGoal : public Game::Goal
{
public:
    LineGoal(const iXml& node, const char* text) : Game::Goal(node), m_text(text) {}
    void update() override {}
    RBS::String getText(bool) const override { return m_text; }

private:
    RBS::String m_text;
};

struct sWorld
{
    sWorld()
    {
        test::addTestFonts(resources, fonts);
        resources.addTexture("regular.png", 200, 100);
        resources.addTexture("bold.png", 400, 100);
        for (const char* picture : {"panel.png", "bar.png", "medal.png", "mark.png"})
            resources.addTexture(picture, 40, 20);
        resources.addCurveSet("goal.curve", test::curveFile({{"fade", {{"alpha", {{0, 255}, {0.2f, 0}}}}},
                                                             {"drop", {{"pos_y", {{0, 0}, {0.5f, 40}}}}}}));
        resources.addIni("config/game/common.ini", "[SOUND]\n");
        level.medalTimes = {60.0f, 120.0f, 180.0f};
    }
    test::FakeResourceManager resources;
    test::FakeFontManager fonts;
    test::FakeLevel level;
    cXml node;
    // Last, so that its controls go first.
    fuzz::ControlRoot controls;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sWorld world;
    world.level.goals.clear();
    world.level.finished = false;
    world.level.elapsed = 0;
    for (const char* line : {"Clear the trees 0/2", "Build the store", "Gather food 0/40"})
        world.level.goals.add(new LineGoal(world.node, line));
    world.level.goals.getGoals()[1]->setActive(false);
    world.level.goals.update();
    try
    {
        world.resources.addIni(kPanelFile, std::string(reinterpret_cast<const char*>(data), size));
        auto* panel = UI::createControl<Game::GoalPanel>(world.controls.root);
        fuzz::check(panel->getShownSlots().size() + panel->getWaitingSlots().size() == 3);
        for (float elapsed : {0.0f, 70.0f, 130.0f, 200.0f})
        {
            world.level.elapsed = elapsed;
            panel->update();
        }
        for (Game::Goal* goal : world.level.goals.getGoals())
            goal->complete(RBS::String());
        world.level.goals.update();
        world.level.finished = true;
        for (int frame = 0; frame < 3; ++frame)
            panel->update();
        panel->flyMedalScore();
    }
    catch (const Debug::Exception&)
    {
        // A refused file (its parse or its load); the controls made so far go below.
    }
    world.controls.clear();
    return 0;
}
