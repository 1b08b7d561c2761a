// Any text as the storage panel's ini over a level with an artifact in play: the panel made from it
// either stands with its six or seven parts, hears a round of stock, score and artifact events,
// blinks its slots and lives a few frames, or its load stops with a Debug::Exception; nothing else
// escapes, nothing leaks.
#include "engine/base/Exception.h"
#include "engine/ui/ControlFactory.h"
#include "fuzz/ControlRoot.h"
#include "fuzz/FuzzCheck.h"
#include "game/interface/StoragePanel.h"
#include "game/interface/StoragePanelPart.h"
#include "game/world/Artifacts.h"
#include "game/world/EventManager.h"
#include "game/world/Storage.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeLevelLoop.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/TestFont.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr const char* kPanelFile = "config/game/interface/panel_storage.ini";
constexpr const char* kGuideFile = "ce/config/game/button_guide.ini";

struct sWorld
{
    sWorld()
    {
        test::addTestFonts(resources, fonts);
        resources.addTexture("regular.png", 200, 100);
        resources.addTexture("bold.png", 400, 100);
        for (const char* picture : {"part.png", "icon.png", "button.png"})
            resources.addTexture(picture, 40, 20);
        resources.addCurveSet("blink.curve", test::curveFile({{"", {{"once", {{0, 255}, {0.5f, 0}}}}}}));
        resources.addIni("config/game/objects/common.ini",
                         "[BLINKING]\ncurve_file = blink.curve\ncurve_resource = once\ncurve_goal = absent\n");
        resources.addIni("config/game/artifacts.ini", "[SWORD]\nappear_levels = 1, 2\nlast_level = 3\n");
        resources.addXml("levels/01/level.xml", "<level><params start_food=\"20\" start_wood=\"15\"/></level>");
        resources.addIni(kGuideFile, "[BUTTON]\nbutton_type = button\ntexture_normal = button.png\n");
        files.setFile(kGuideFile, "");
        loop.guide = true;
        storage = std::make_unique<Game::Storage>();
        artifacts = std::make_unique<Game::Artifacts>();
    }
    test::FakeResourceManager resources;
    test::FakeFontManager fonts;
    test::FakeFileManager files;
    test::FakeUserData user{0, 1};
    test::FakeLevel level;
    test::FakeLevelLoop loop;
    Game::EventManager bus;
    std::unique_ptr<Game::Storage> storage;
    std::unique_ptr<Game::Artifacts> artifacts;
    // Last, so that its controls go first.
    fuzz::ControlRoot controls;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sWorld world;
    try
    {
        world.resources.addIni(kPanelFile, std::string(reinterpret_cast<const char*>(data), size));
        auto* panel = UI::createControl<Game::StoragePanel>(world.controls.root);
        fuzz::check(panel->getParts().size() == 7 && panel->getSlots().size() == 5);
        panel->appear(false);
        world.storage->giveResource(RESOURCE_STONE, 7);
        world.level.addScore(5);
        world.bus.fire(EVENT_SCORE_CHANGED, "", Game::ParamList());
        world.bus.fire(EVENT_ARTIFACT_COLLECTED, "Hut", Game::ParamList().set("artifact", "sword"));
        panel->blinkSlots({1, 0, 3, 0});
        for (int frame = 0; frame < 3; ++frame)
            panel->update();
        panel->blinkSlots({0, 2, 0, 0});
        panel->update();
        fuzz::check(!panel->getSlots().back()->isBlinking());
        static_cast<void>(panel->isMouseOver());
    }
    catch (const Debug::Exception&)
    {
        // A refused file (its parse or its load); the controls made so far go below.
    }
    world.controls.clear();
    return 0;
}
