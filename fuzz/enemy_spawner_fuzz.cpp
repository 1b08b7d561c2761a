// Reads arbitrary bytes as an enemy kind's ini (config/game/enemies/) and, the same text, as a rules
// file, and loads a level whose camp sends that kind (its [OBJECT] "name") every frame at a
// standing and a cleared pile, in a world of the sample level's configuration and a well-stocked
// store. The level then runs 300 frames of 0.05 s: enemies come, walk, steal or ruin and leave.
// Loading or a spawn either works or throws a Debug::Exception (a kind without an ini or rules
// section, an animation without sheets, a picture that is not loaded, a section given twice); either
// way nothing is left behind once the world is taken down.
#include "FuzzCheck.h"
#include "tests/common/TestPaths.h"

#include "engine/base/Exception.h"
#include "engine/base/ManualTime.h"
#include "engine/base/iIni.h"
#include "engine/ui/ControlTree.h"
#include "game/world/EventManager.h"
#include "game/world/Storage.h"
#include "tests/common/FakeLevelClock.h"
#include "tests/common/LevelHost.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace {

constexpr int kFrames = 300;
constexpr uint32_t kStepMs = 50;
constexpr float kStep = 0.05f;
const char* const kEnemyFile = "config/game/enemies/fuzz.ini";
const char* const kRulesFile = "config/game/objects/objects_fuzz.ini";
const char* const kCampFile = "config/game/objects/objects_fuzz_camp.ini";
const char* const kCampIni = "config/game/objects/enemies/thief_camp.ini";
const char* const kPileIni = "pile.ini";

// The sample buildings and obstacles, the camp's committed look with its own rules, a road of five
// nodes and the effects an enemy reads.
struct sFuzzWorld
{
    test::LevelHost level{std::string(test::kSourceRoot) + "/assets"};
    test::FakeLevelClock clock;
    cManualTime time;

    sFuzzWorld()
    {
        level.addSampleBuildings();
        level.resources.addIni(kCampIni,
                               test::readFile(std::string(test::kSourceRoot) + "/assets/" + std::string(kCampIni)));
        for (const char* picture : {"game/objects/enemies/thief_camp.png", "game/objects/enemies/camp_ruins.png"})
            level.resources.addTexture(picture, 72, 56);
        addFile(kCampFile, "[THIEF_CAMP]\nneed_time = 1\nneed_warrior = 1\n");
        // A plain pile without effects: what the enemies do to it is the point, not how it looks.
        level.resources.addIni(kPileIni, "[OBJECT]\ntype = obstacle\nname = TREE\n[COMMON]\n"
                                         "click_area = -20,-20,20,-20,20,20,-20,20\n[PICTURE_STAND_1]\n"
                                         "picture = game/objects/obstacles/tree.png\n");
        level.resources.addIni("config/game/effects/enemy.ini", "");
        clock.step = kStep;
    }
    void addFile(const char* name, const std::string& text)
    {
        level.files.setFile(name, text);
        level.resources.addIni(name, text);
    }
};

sFuzzWorld& fuzzWorld()
{
    static sFuzzWorld world;
    return world;
}

// The kind's name as an attribute value: only the characters that need no escaping, else "FUZZ".
std::string kindName(const iIni& ini)
{
    const std::string name = ini.getValue("OBJECT", "name").toUtf8();
    // Printable ASCII without the markup characters stands in the level text as it is.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return c >= 0x20 && c < 0x7f && std::string_view("<>&\"'").find(char(c)) == std::string_view::npos;
    });
    return plain ? name : "FUZZ";
}

std::string levelText(const std::string& kind)
{
    return "<level><terrain texture=\"levels/01/ground.png\"/><params start_food=\"1000\" start_wood=\"1000\" "
           "start_stone=\"1000\" start_money=\"1000\"/><roads><node id=\"1\" position=\"-60,300\"/>"
           "<node id=\"2\" position=\"100,300\"/><node id=\"3\" position=\"200,300\"/><node id=\"4\" "
           "position=\"300,300\"/><node id=\"5\" position=\"400,300\"/><edge node1=\"0\" node2=\"1\"/>"
           "<edge node1=\"1\" node2=\"2\"/><edge node1=\"2\" node2=\"3\"/><edge node1=\"3\" node2=\"4\"/></roads>"
           "<objects><obstacle ini=\"pile.ini\" name=\"Standing\" position=\"300,260\" "
           "work_nodes=\"4\"/><obstacle ini=\"pile.ini\" name=\"Cleared\" "
           "position=\"400,260\" work_nodes=\"5\" exists_at_start=\"0\"/><enemy_spawner ini=\"" +
           std::string(kCampIni) + "\" name=\"Camp\" position=\"20,260\" enemy=\"" + kind +
           "\" target_objects=\"Standing,Cleared\" period=\"0,0\" spawn_node=\"1\" destroy_nodes=\"2\"/></objects>"
           "</level>";
}

// Every "picture" value of the text as a sheet of eight frames, so that the animations can load.
void addPictures(test::LevelHost& level, const iIni& ini)
{
    std::list<RBS::String> sections;
    ini.getSections(sections);
    for (const RBS::String& section : sections)
    {
        const RBS::String picture = ini.getValue(section, "picture");
        if (!picture.isEmpty())
            level.resources.addTexture(picture.toUtf8(), 256, 40);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sFuzzWorld& world = fuzzWorld();
    test::LevelHost& level = world.level;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try
    {
        world.addFile(kEnemyFile, text);
        world.addFile(kRulesFile, text);
    }
    catch (const Debug::Exception&)
    {
        return 0;
    }
    const iIni& ini = *level.resources.getIni(kEnemyFile);
    addPictures(level, ini);
    level.resources.addXml(test::kSampleLevel, levelText(kindName(ini)));
    const size_t before = level.liveControls();
    {
        Game::EventManager bus;
        const auto store = std::make_unique<Game::Storage>();
        try
        {
            level.openWorld();
            for (int frame = 0; frame < kFrames; ++frame)
            {
                world.time.step(kStepMs);
                UI::updateAll([](UI::cControl* control) { control->update(); });
            }
        }
        catch (const Debug::Exception&)
        {}
        level.closeWorld();
    }
    fuzz::check(level.liveControls() == before);
    return 0;
}
