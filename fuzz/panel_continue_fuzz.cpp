// Any text as the level complete panel's ini over a won level with trophies earned: the panel made
// from it either stands, appears with its medal, stars and trophies, lives frames through their
// appearing with a popup hovered, is restarted and appears again, or its build stops with a
// Debug::Exception; nothing else escapes, nothing leaks, no control of a refused build stays.
#include "engine/base/Exception.h"
#include "engine/base/ManualTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "fuzz/ControlRoot.h"
#include "fuzz/FuzzCheck.h"
#include "game/interface/ContinuePanel.h"
#include "game/interface/TrophyPopup.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeFxMedal.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeLevelLoop.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeTrophyManager.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/TestFont.h"

#include <cstdint>
#include <string>

namespace {

struct sWorld
{
    sWorld()
    {
        UI::registerControlCreator<UI::cPicture>("picture");
        UI::registerControlCreator<UI::cText>("text");
        UI::registerControlCreator<UI::cButton>("button");
        test::addTestFonts(resources, fonts);
        resources.addTexture("regular.png", 200, 100);
        resources.addTexture("bold.png", 400, 100);
        for (const char* picture : {"face.png", "medal.png", "icon.png", "cloud.png"})
            resources.addTexture(picture, 40, 40);
        resources.addCurveSet("panel.curve", test::curveFile({{"medal", {{"scale", {{0, 0}, {0.5f, 100}}}}},
                                                              {"trophy", {{"alpha", {{0, 0}, {0.5f, 255}}}}}}));
        resources.addIni("config/trophy/trophies.ini",
                         "[COMMON]\nstring_template_trophy_earned = %1% %2%\n"
                         "[TROPHY_BRAVE_CLEANER]\npicture_icon = icon.png\ntext_title = t\ntext_earned = e\n"
                         "[TROPHY_GOOD_FARMER]\npicture_icon = icon.png\n");
        resources.addIni(Game::TrophyPopup::kFile, "[POPUP_PANEL]\nshow_delay = 0.1\n[POPUP_BACKGROUND]\n"
                                                   "texture_normal = cloud.png\nrect_center = 10, 10, 20, 20\n"
                                                   "font = test\n");
        level.medal = MEDAL_SILVER;
        level.score = 1000;
        trophies.recent = {TROPHY_BRAVE_CLEANER, TROPHY_GOOD_FARMER, TROPHY_BRAVE_CLEANER};
    }
    test::FakeResourceManager resources;
    test::FakeFontManager fonts;
    test::FakeUserData user{0, 3};
    test::FakeLevel level;
    test::FakeLevelLoop loop;
    test::FakeTrophyManager trophies;
    test::FxMedalMaker stars;
    cManualTime clock;
    // Last, so that its controls go first.
    fuzz::ControlRoot controls;
};

void frames(sWorld& world, Game::ContinuePanel& panel, int count)
{
    for (int frame = 0; frame < count; ++frame)
    {
        world.clock.step(100);
        panel.update();
    }
}

// Appears, lets the medal and the trophies come up with the popups hovered, restarts and appears
// again with another medal.
void play(sWorld& world, Game::ContinuePanel& panel)
{
    panel.appear(false);
    frames(world, panel, 5);
    for (Game::TrophyPopup* popup : panel.getTrophyPopups())
        popup->setHovered(true);
    frames(world, panel, 20);
    fuzz::check(panel.getTrophyIcons().size() == panel.getTrophyPopups().size());
    fuzz::check(panel.getTrophyIcons().size() <= world.trophies.recent.size());
    panel.getLayout().getButton("BUTTON_RESTART")->click();
    frames(world, panel, 10);
    world.level.medal = MEDAL_GOLD;
    panel.appear(false);
    frames(world, panel, 5);
    world.level.medal = MEDAL_SILVER;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sWorld world;
    Game::ContinuePanel* panel = nullptr;
    try
    {
        world.resources.addIni(Game::ContinuePanel::kFile, std::string(reinterpret_cast<const char*>(data), size));
        panel = UI::createControl<Game::ContinuePanel>(world.controls.root);
    }
    catch (const Debug::Exception&)
    {
        // A refused file (its parse or the panel's build): the panel has left the tree.
        fuzz::check(world.controls.root->getChildren().empty());
    }
    try
    {
        if (panel)
            play(world, *panel);
    }
    catch (const Debug::Exception&)
    {
        // A curve set or picture the file names that is not loaded.
    }
    world.controls.clear();
    world.loop.exits.clear();
    return 0;
}
