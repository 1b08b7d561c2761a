// Any text as the map ini of a campaign of three levels (the first passed): the map panel made from
// it either stands, with a button per level and the current level selected, and lives a few frames
// of hovering, or its load stops with a Debug::Exception; nothing else escapes and nothing leaks.
#include "app/LevelManager.h"
#include "app/UserData.h"
#include "app/map/LevelButton.h"
#include "app/map/MapPanel.h"
#include "engine/base/Exception.h"
#include "engine/files/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "fuzz/ControlRoot.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/TestFont.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* kMapFile = "config/map/panel_map.ini";

struct sWorld
{
    sWorld()
    {
        test::addTestFonts(resources, fonts);
        resources.addTexture("regular.png", 200, 100);
        resources.addTexture("bold.png", 400, 100);
        for (const char* picture : {"face.png", "flag.png", "path.png", "cloud.png"})
            resources.addTexture(picture, 40, 40);
        resources.addCurveSet("panel.curve", test::curveFile({{"appear", {{"alpha", {{0, 0}, {0.2f, 255}}}}}}));
        UI::registerControlCreator<UI::cPicture>("picture");
        UI::registerControlCreator<UI::cText>("text");
        UI::registerControlCreator<UI::cButton>("button");
        UI::registerControlCreator<UI::cCloudButton>("cloud_button");
        for (int level = 1; level <= 3; ++level)
            files.setFile(RBS::format("levels/%02d/level.xml", level), "<level/>");
        prefs.setCurrentUser(prefs.addUser("Fuzz"));
    }
    test::FakeResourceManager resources;
    test::FakeFontManager fonts;
    test::FakeFileManager files;
    cPrefs prefs{true};
    UserData userData;
    // Last, so that its controls go first.
    fuzz::ControlRoot controls;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sWorld world;
    static LevelManager levels;
    levels.reset();
    levels.setLevelResult({1, 60, MEDAL_SILVER, 100});
    world.userData.setCurrentLevel(2);
    try
    {
        world.resources.addIni(kMapFile, std::string(reinterpret_cast<const char*>(data), size));
        auto* panel = UI::createControl<Map::MapPanel>(world.controls.root);
        fuzz::check(panel->getLevelButtons().size() == 3);
        fuzz::check(panel->getSelectedButton() == panel->getLevelButtons()[1]);
        panel->appear(false);
        for (int frame = 0; frame < 3; ++frame)
            panel->update();
    }
    catch (const Debug::Exception&)
    {
        // A refused file (its parse or its load); the controls made so far go below.
    }
    world.controls.clear();
    return 0;
}
