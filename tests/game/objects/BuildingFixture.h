/*
 * Prepares a level world in which buildings and workplaces can be tested without the game's real
 * files: ini texts, curves and small textures are registered under the paths and names the objects
 * ask for. The constructor registers what all levels share, and a test then calls openLevel with
 * its objects and starting stock. That call builds the world, creates the store and initialises
 * the objects, in this order. Tests can follow events on the bus through record, which writes them
 * to a journal. The world is closed before the members it works with are destroyed.
 */
#pragma once

#include "game/objects/Building.h"
#include "game/world/EventManager.h"
#include "game/world/Storage.h"
#include "tests/common/CurveFile.h"
#include "tests/common/EventJournal.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeTrophyManager.h"
#include "tests/common/HintFiles.h"
#include "tests/common/WorldFixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The shared look of workplaces: checkpoint marks, blinks of one run ("blink.once", 1 s) and a
// loop ("blink.loop"), the construction fades (old pictures 255 -> 0, new 0 -> 255 over the work
// done), shakes and a ruin cross-fade of 1 s, hint titles and the action icon's twelve pictures.
inline const char* const kCommonObjectsIni =
    "[PROGRESS_BAR]\nposition = 0,-40\n"
    "[CHECKPOINT]\npicture = checkpoint\npicture_normal = checkpoint\n"
    "picture_disabled = checkpoint_off\n"
    "[CHECKPOINT_WRONG]\npicture = checkpoint_wrong\n"
    "[BLINKING]\ncurve_file = objects.curve\ncurve_available = blink.once\n"
    "curve_resource = blink.once\ncurve_goal = blink.loop\n"
    "[CURVES]\nbuild_curve = objects.curve\nbuild_shake = shake\n"
    "build_change_old = fade_old\nbuild_change_new = fade_new\n"
    "ruin_curve = objects.curve\nruin_shake = shake\n"
    "ruin_change_old = ruin_old\nruin_change_new = ruin_new\n"
    "[STRINGS]\nhint_title_place = title_place\n"
    "hint_title_built = title_built\n"
    "hint_title_built_leveled = title_built_leveled\n"
    "hint_title_ruined = title_ruined\n"
    "hint_title_ruined_leveled = title_ruined_leveled\n"
    "max_built_click = max_built_click\n"
    "[ACTION_ICON]\n"
    "picture_build_disabled = build_off\npicture_build_normal = build\n"
    "picture_build_hover = build_lit\n"
    "picture_upgrade_disabled = upgrade_off\npicture_upgrade_normal = upgrade\n"
    "picture_upgrade_hover = upgrade_lit\n"
    "picture_repair_disabled = repair_off\npicture_repair_normal = repair\n"
    "picture_repair_hover = repair_lit\n"
    "picture_research_disabled = research_off\n"
    "picture_research_normal = research\n"
    "picture_research_hover = research_lit\n"
    "click_area = -10,-10,10,-10,10,10,-10,10\n"
    "curve_file = objects.curve\ncurve_folder_active = icon_on\n"
    "curve_folder_inactive = icon_off\n";

// Each entry is a folder with its curves, and each curve is a list of (time, value) points. The
// ini texts of this fixture refer to these names, either as "folder.curve", such as blink.once, or
// by the folder alone, such as shake, so a name changed here must change there too. Alpha runs
// from 0 to 255 and scale is in percent: icon_on grows from 100 to 110 and back within 2 s.
inline std::string objectCurves()
{
    return curveFile({
        {"blink", {{"once", {{0.0f, 0.0f}, {0.5f, 255.0f}, {1.0f, 0.0f}}}, {"loop", {{0.0f, 0.0f}, {2.0f, 255.0f}}}}},
        {"shake", {{"pos_x", {{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 0.0f}}}}},
        {"fade_old", {{"alpha", {{0.0f, 255.0f}, {1.0f, 0.0f}}}}},
        {"fade_new", {{"alpha", {{0.0f, 0.0f}, {1.0f, 255.0f}}}}},
        {"ruin_old", {{"alpha", {{0.0f, 255.0f}, {1.0f, 0.0f}}}}},
        {"ruin_new", {{"alpha", {{0.0f, 0.0f}, {1.0f, 255.0f}}}}},
        {"icon_on", {{"scale", {{0.0f, 100.0f}, {1.0f, 110.0f}, {2.0f, 100.0f}}}}},
        {"fire", {{"density", {{0.0f, 20.0f}, {1.0f, 20.0f}}}, {"scale", {{0.0f, 100.0f}, {1.0f, 100.0f}}}}},
        {"smoke", {{"scale", {{0.0f, 100.0f}, {1.0f, 100.0f}}}, {"alpha", {{0.0f, 255.0f}, {1.0f, 0.0f}}}}},
        {"dust",
         {{"speed", {{0.0f, 100.0f}, {1.0f, 0.0f}}},
          {"scale", {{0.0f, 100.0f}, {1.0f, 100.0f}}},
          {"alpha", {{0.0f, 255.0f}, {1.0f, 0.0f}}}}},
        {"icon_off", {{"alpha", {{0.0f, 255.0f}, {1.0f, 128.0f}, {2.0f, 255.0f}}}}},
    });
}

// A level world with what workplaces and buildings need: the shared look, the effect files, a
// scoring file, the store (its start amounts from the level's params), the event bus, trophies.
// Road nodes 1 .. 6 in a row (indices 0 .. 5).
class BuildingFixture : public WorldFixture
{
protected:
    // Nodes carry ids from 1, but the edges name them by their place in the list, counted from 0:
    // the edge from 0 to 1 joins ids 1 and 2.
    static constexpr const char* kRoads =
        "<roads><node id=\"1\" position=\"100,100\"/><node id=\"2\" position=\"150,100\"/>"
        "<node id=\"3\" position=\"200,100\"/><node id=\"4\" position=\"250,100\"/>"
        "<node id=\"5\" position=\"300,100\"/><node id=\"6\" position=\"350,100\"/>"
        "<edge node1=\"0\" node2=\"1\"/><edge node1=\"1\" node2=\"2\"/><edge node1=\"2\" node2=\"3\"/>"
        "<edge node1=\"3\" node2=\"4\"/><edge node1=\"4\" node2=\"5\"/></roads>\n";

    BuildingFixture()
    {
        resources.addIni("config/game/objects/common.ini", kCommonObjectsIni);
        resources.addCurveSet("objects.curve", objectCurves());
        resources.addIni("config/game/effects/build.ini",
                         "[DUST]\nmax_particles = 16\nemit_amount = 4\nemit_period = 0.5\nlifetime = 1,1\n"
                         "curve_file = objects.curve\ncurve_speed = dust.speed\ncurve_scale = dust.scale\n"
                         "curve_alpha = dust.alpha\n");
        resources.addIni("config/game/effects/ruin.ini",
                         "[FIRE]\nmax_particles = 8\nemit_time = 1,1\nlifetime = 1,1\n"
                         "curve_file = objects.curve\ncurve_density = fire.density\ncurve_scale = fire.scale\n"
                         "[SMOKE]\nmax_particles = 8\nemit_speed = 4\nlifetime = 1,1\n"
                         "curve_file = objects.curve\ncurve_scale = smoke.scale\ncurve_alpha = smoke.alpha\n");
        // The scoring file exists from the start, with an empty [OBJECTS] section; a test adds its
        // own lines by calling scoring before it needs them.
        scoring("");
        addHintFiles(resources);
        resources.addIni("config/game/effects/resource_batch.ini",
                         "[COMMON]\ncurve_file = objects.curve\ncurve_folder_alpha = fade_new\n"
                         "curve_folder_fly = shake\ncurve_folder_push = shake\nitem_delay = 0.5\n[TEXT]\n[ICONS]\n");
        // The list holds the pictures named in kCommonObjectsIni, plus four for the tests' own
        // objects. A picture added to that ini text needs an entry here as well.
        for (const char* picture :
             {"checkpoint", "checkpoint_off", "checkpoint_wrong", "build_off", "build", "build_lit", "upgrade_off",
              "upgrade", "upgrade_lit", "repair_off", "repair", "repair_lit", "research_off", "research",
              "research_lit", "intact", "ruined", "mark_in", "mark_out"})
            resources.addTexture(picture, 16, 16);
    }
    // Members of this class are destroyed before the base class, which holds the world. Closing
    // the world here lets its objects go while the store, the bus, the trophies and the level
    // still exist.
    ~BuildingFixture() override
    {
        closeWorld();
        storage.reset();
    }

    void scoring(const std::string& objects) { resources.addIni("config/game/scoring.ini", "[OBJECTS]\n" + objects); }
    // The world from the objects' elements, over a store starting from the amounts ("start_wood=\"20\"").
    Game::Location* openLevel(const std::string& objects, const std::string& stock = "start_wood=\"20\"")
    {
        const std::string body = "<params " + stock + "/>\n" + kRoads + "<objects>" + objects + "</objects>\n";
        makeWorld(body);
        // The second campaign's copy of the level.
        resources.addXml(std::string("ce/") + kLevelFile, levelText(body));
        // The old store is dropped before the new one is built; assigning alone would construct
        // the new one first and have two alive at once. init comes last, so that the objects are
        // initialised with the store already filled.
        storage.reset();
        storage = std::make_unique<Game::Storage>();
        world->init();
        return world;
    }
    // The name must belong to an object of the level, since the result is dereferenced unchecked.
    // An object of another type than T throws std::bad_cast, which fails the test at once.
    template <class T>
    T& object(const char* name)
    {
        return dynamic_cast<T&>(*world->findObject(name));
    }
    // Valid only after openLevel, as there is no store before it.
    uint32_t wood() const { return storage->getAmount(RESOURCE_WOOD); }
    // A journal line "<label>:<event>:<key> name=value..." per event of the key.
    void record(eEvent event, const std::string& key, const std::string& label, std::vector<std::string> params = {})
    {
        // All recorders share one journal, so lines of different events stand in the order in
        // which they came, and the label tells them apart.
        bus->subscribe(event, RBS::String::fromUtf8(key), new EventRecorder(journal, label, std::move(params)));
    }

    // The bus exists from construction, so a test may subscribe before openLevel and also catch
    // what the level sends while it starts.
    std::unique_ptr<Game::EventManager> bus = std::make_unique<Game::EventManager>();
    std::unique_ptr<Game::Storage> storage;
    FakeTrophyManager trophies;
    FakeLevel gameLevel;
    std::vector<std::string> journal;
};

} // namespace test
