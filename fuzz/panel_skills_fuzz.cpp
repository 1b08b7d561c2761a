// Any text as the skill panel's ini over skills that charge, ready, fire and are disabled: the panel
// made from it either stands with a slot per skill of its order and lives frames through those
// states, a ready slot clicked, or its load stops with a Debug::Exception; nothing else escapes,
// nothing leaks.
#include "engine/base/Exception.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "fuzz/ControlRoot.h"
#include "fuzz/FuzzCheck.h"
#include "game/interface/SkillPanel.h"
#include "game/interface/SkillSlot.h"
#include "game/world/EventManager.h"
#include "game/world/Skills.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/HintFiles.h"
#include "tests/common/TestFont.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kPanelFile = "config/game/interface/panel_skills.ini";

struct sWorld
{
    sWorld()
    {
        test::addTestFonts(resources, fonts);
        test::addHintFiles(resources);
        resources.addTexture("regular.png", 200, 100);
        resources.addTexture("bold.png", 400, 100);
        for (const char* picture : {"face.png", "lock.png", "bar.png"})
            resources.addTexture(picture, 40, 40);
        resources.addCurveSet("skills.curve", test::curveFile({{"flash", {{"alpha", {{0, 0}, {0.2f, 255}}}}},
                                                               {"jump", {{"pos_y", {{0, 0}, {0.2f, -10}}}}}}));
        resources.addIni("config/game/skills.ini",
                         "[WORK]\ncharge_time = 1\neffect_time = 1\n[FIGHT]\nstart_level = 9\n"
                         "[RUN]\ncharge_time = 1\n[PRODUCE]\ncharge_time = 3\n");
        resources.addIni("config/game/effects/flying_score.ini",
                         "[COMMON]\n[TEXT]\nfont = test\n[CURVE]\ncurve = skills.curve\nfolder = flash\n");
        level.scorings["COMMON/use_skill"] = 25;
    }
    test::FakeResourceManager resources;
    test::FakeFontManager fonts;
    test::FakeUserData user{0, 1};
    test::FakeLevel level;
    Game::EventManager bus;
    // Last, so that its controls go first.
    fuzz::ControlRoot controls;
};

void frames(Game::SkillPanel& panel, int count)
{
    for (int frame = 0; frame < count; ++frame)
        panel.update();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sWorld world;
    auto skills = std::make_unique<Game::Skills>();
    skills->disable(SKILL_PRODUCE);
    try
    {
        world.resources.addIni(kPanelFile, std::string(reinterpret_cast<const char*>(data), size));
        auto* panel = UI::createControl<Game::SkillPanel>(world.controls.root);
        panel->appear(false);
        frames(*panel, 2);
        skills->update(1.0f);
        frames(*panel, 2);
        for (Game::SkillSlot* slot : panel->getSlots())
            if (slot->getState() == Game::Skills::STATE_READY)
                slot->getButton()->click();
        skills->update(0.5f);
        frames(*panel, 3);
        skills->update(2.0f);
        frames(*panel, 2);
        std::vector<Vector2> positions;
        panel->getSlotPositions(positions);
        fuzz::check(positions.size() <= panel->getSlots().size());
        static_cast<void>(panel->getSlotPosition(SKILL_FIGHT));
        static_cast<void>(panel->isMouseOver());
    }
    catch (const Debug::Exception&)
    {
        // A refused file (its parse or its load); the controls made so far go below.
    }
    world.controls.clear();
    return 0;
}
