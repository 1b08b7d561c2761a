#pragma once

#include "engine/base/ManualTime.h"
#include "engine/files/Xml.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/objects/ObjectLoader.h"
#include "game/world/Location.h"
#include "game/world/Terrain.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeLevelClock.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/JournalControl.h"
#include "tests/common/RecordingGraphics.h"
#include "tests/common/RecordingLogManager.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

// Terrain configuration: zones relative to the terrain centre; the wide mode has no chase zone of
// its own.
inline const char* const kTerrainIni = "[COMMON]\n"
                                       "[PICTURE]\n"
                                       "[ENEMY_SAFETY_ZONES_NORMAL]\n"
                                       "alarm_rect = -400,-300,400,300\n"
                                       "chase_rect = -450,-350,450,350\n"
                                       "[ENEMY_SAFETY_ZONES_WIDE]\n"
                                       "alarm_rect = -500,-300,500,300\n";
// A caustics sheet of 128 x 128 frames.
inline const char* const kCausticsIni = "[RIVER]\npicture = caustics\nanim_frame_size = 128,128\n"
                                        "anim_frame_count = 4\nanim_length = 2\n"
                                        "[LAKE]\npicture = caustics\nanim_frame_size = 128,128\n";
// Three road nodes with ids 1, 2 and 3 in a row, joined one after the other.
inline const char* const kThreeNodes =
    "<roads><node id=\"1\" position=\"100,100\"/><node id=\"2\" position=\"200,100\"/>"
    "<node id=\"3\" position=\"300,100\"/><edge node1=\"0\" node2=\"1\"/>"
    "<edge node1=\"1\" node2=\"2\"/></roads>\n";

// A level world on fakes: a control tree, the resources in memory (terrain.ini, caustics.ini,
// the ground texture "ground" of 1024 x 768 and the sheet "caustics" of 512 x 128), a recording
// renderer of 1024 x 768, cheat codes on, a stepping clock and the level clock, and the world made from a level file's
// body by openWorld. The world goes before the fakes.
class WorldFixture : public ControlTreeFixture
{
protected:
    static constexpr const char* kLevelFile = "levels/01/level.xml";
    static constexpr uint32_t kFrameMs = 50;

    WorldFixture()
    {
        settings.values["Debug/debug_cheats"] = "1";
        cheats = std::make_unique<cCheatManager>();
        resources.addIni("config/game/terrain.ini", kTerrainIni);
        resources.addIni("config/game/environment/caustics.ini", kCausticsIni);
        // The world's route preview, without a dot picture.
        resources.addIni("config/game/effects/path.ini", "[COMMON]\n");
        resources.addTexture("ground", 1024, 768);
        resources.addTexture("caustics", 512, 128);
        // Past the clock's first frame, whose step is a fixed default.
        time.step(kFrameMs);
    }
    ~WorldFixture() override { closeWorld(); }

    // The level file: a terrain of the texture "ground", then the body.
    static std::string levelText(const std::string& body,
                                 const std::string& terrain = "<terrain texture=\"ground\"/>\n")
    {
        return "<?xml version=\"1.0\"?>\n<level>\n" + terrain + body + "</level>\n";
    }
    // The loader (made at the first world) and the world under the root, from the level's body.
    Game::Location* openWorld(const std::string& body, const std::string& terrain = "<terrain texture=\"ground\"/>\n")
    {
        makeWorld(body, terrain)->init();
        return world;
    }
    // The world made and added under the root, not yet initialised.
    Game::Location* makeWorld(const std::string& body, const std::string& terrain = "<terrain texture=\"ground\"/>\n")
    {
        resources.addXml(kLevelFile, levelText(body, terrain));
        if (!loader)
            loader = std::make_unique<Game::ObjectLoader>();
        world = new Game::Location(root);
        return world;
    }
    // An element parsed from its text (the document is its root element).
    static std::unique_ptr<cXml> element(const std::string& text)
    {
        auto xml = std::make_unique<cXml>("element.xml", false);
        xml->parse(text.data(), uint32_t(text.size()));
        return xml;
    }
    // One frame: the clock moves on, then the tree's update pass.
    void frame(uint32_t milliseconds = kFrameMs)
    {
        time.step(milliseconds);
        updatePass();
    }
    // The sprites of one draw pass that show something (the renderer skips those without a
    // texture, such as the terrain panel's own).
    const std::vector<RecordingGraphics::sDrawnSprite>& drawSprites()
    {
        graphics.clear();
        drawPass();
        std::erase_if(graphics.sprites, [](const RecordingGraphics::sDrawnSprite& sprite) { return !sprite.texture; });
        return graphics.sprites;
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // Types a cheat code, a character at a time, as the keyboard does.
    void typeCheat(const char* code)
    {
        for (; *code; ++code)
            cheats->onChar(*code);
    }
    // Deletes the world (and every object with it) and the loader.
    void closeWorld()
    {
        if (world)
            UI::deleteControl(world);
        world = nullptr;
        UI::flushDeletedControls();
        loader.reset();
    }
    // A file of the data folder, loaded as an ini resource of the same name.
    void addIniFile(const std::string& name, const std::string& text)
    {
        files.setFile(RBS::String::fromUtf8(name), text);
        resources.addIni(name, text);
    }
    Game::Terrain& terrain() { return *Game::Terrain::getInstance(); }

    RecordingLogManager logs;
    FakeStringManager strings{{"error_resource_not_loaded", "The resource '#name#' is not loaded."}};
    FakeFileManager files;
    FakeResourceManager resources;
    FakeSettings settings;
    RecordingGraphics graphics;
    FakeUserData user{0, 1};
    cManualTime time;
    FakeLevelClock levelClock;
    std::unique_ptr<cCheatManager> cheats;
    std::unique_ptr<Game::ObjectLoader> loader;
    Game::Location* world = nullptr;
};

} // namespace test
