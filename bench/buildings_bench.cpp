// A level of 1,000 buildings of three levels: 500 huts of four residents each and 500 stores, on a
// road of 1,000 nodes. The load makes the world from the parsed file (rules, looks, placement,
// residents); the frame is one update pass of the world with every building, its hint, icon and
// marks. Residents are bare figures that only stand. Pictures are textures of their sizes without
// pixels. Budgets: load under 300 ms, frame under 2 ms.
// The research places' frame: 1,000 libraries waiting to be researched, each with its pictures,
// action icon, hint and locked node. Budget: frame under 2 ms.
// The holders' and chargers' frames: 1,000 crystal pieces, 1,000 skills (both offering their take
// order with their pictures, hint and locked node) and 1,000 skill chargers filling up (the hint's
// bar moving every frame). Budget: frame under 2 ms each.
#include "bench/WorldLoads.h"
#include "engine/ui/ControlTree.h"
#include "game/objects/Actor.h"
#include "game/objects/Hut.h"
#include "game/world/Makers.h"
#include "game/world/iCharacter.h"
#include "tests/common/FakeLevelClock.h"
#include "tests/common/LevelHost.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Sets both the object count and the road length of every generated level here. Nodes and objects
// are numbered from 1 and laid on the same grid, 40 to a row, 25 apart across and 30 apart down,
// so object i stands exactly on node i. Number 42 lands at 42 % 40 * 25 = 50 and 42 / 40 * 30 =
// 30, and number 40 wraps to the start of the second row at 0,30.
constexpr int kBuildings = 1000;

// Comma lists hold one value per level, so their length has to follow max_level. The section names
// are what the object files below give as their name.
const char* const kRules = "[BIG_HUT]\nmax_level = 3\nneed_time = 5,10,15\nneed_worker = 1,1,1\n"
                           "need_wood = 4,8,12\nchar_number = 4,4,4\n"
                           "[BIG_STORE]\nmax_level = 3\nneed_time = 5,10,15\nneed_worker = 1,1,1\nbonus = 1,2,3\n";
// Shared by huts and stores, each of which puts its own [OBJECT] section in front. The four mark
// positions match the four residents that char_number gives a hut at each level, and every picture
// is the one "hut" texture.
const char* const kLook = "[COMMON]\ncharacter_ini = config/game/characters/worker.ini\nupgrade_mark_pos = 0,-50\n"
                          "[LEVEL_1]\nclick_area = -20,-20,20,-20,20,20,-20,20\n[LEVEL_1_PIC]\npicture = hut\n"
                          "[LEVEL_1_RUINED]\npicture = hut\nfire_pos = 0,0\n[LEVEL_2_PIC]\npicture = hut\n"
                          "[LEVEL_3_PIC]\npicture = hut\n[LEVEL_1_ALARM]\npicture = hut\n"
                          "[CHARACTER_MARKS]\npicture = hut\nposition_1 = -9,20\nposition_2 = -3,20\n"
                          "position_3 = 3,20\nposition_4 = 9,20\n";

// A resident that stands where it is made.
class Resident : public Game::Actor, public Game::iCharacter
{
public:
    eObjectType getType() const override { return OBJECT_TYPE_CHARACTER; }
    float getActionRate(const RBS::String&) override { return 1.0f; }
    float getMovingSpeed(const RBS::String&) override { return 60.0f; }
    // With no next task to take up, the figure has nothing to walk to or work at.
    Game::Task* createNextTask() override { return nullptr; }
    Game::Object& getObject() override { return *this; }
    eCharacter getKind() const override { return CHARACTER_WORKER; }
    bool isAvailable() const override { return true; }
    // The generated roads number their nodes from 1, so 0 is none of them.
    int32_t getHomeNode() const override { return 0; }
    // Reports no path to any node and leaves the distance unwritten, so a caller may read it only
    // after a true result.
    bool getPathDistance(int32_t, float&) override { return false; }
    void goToWork(Game::iWorkplace*, int32_t) override {}
    void attackEnemy(Game::iEnemy*) override {}
    void dance() override {}
    // The one call that passes anything on: the hut is told at once, without a walk. It needs
    // m_home, which is not checked here.
    void enterHome() override { m_home->characterEntered(*this); }
    void interrupt() override {}
    void setFigureShown(bool shown) override { setVisible(shown); }

    // Not owned. The maker in BuildingsHost sets it before init().
    Game::Hut* m_home = nullptr;
};

// Builds the level as text, roads first and then the objects that name their nodes. Each building
// uses its own node both to be built from and as its door.
std::string levelText()
{
    std::string text = "<level><terrain texture=\"levels/01/ground.png\"/><roads>";
    for (int node = 1; node <= kBuildings; ++node)
        text += "<node id=\"" + std::to_string(node) + "\" position=\"" + std::to_string(node % 40 * 25) + "," +
                std::to_string(node / 40 * 30) + "\"/>";
    text += "</roads><objects>";
    for (int i = 1; i <= kBuildings; ++i)
    {
        // Even numbers are huts and odd ones stores, which gives 500 of each.
        const bool hut = i % 2 == 0;
        const std::string node = std::to_string(i);
        // The level runs 1, 2, 3 by i % 3 while the kind goes by i % 2, so both kinds occur at all
        // three levels: building 6 is a hut of level 1, building 4 a hut of level 2, building 3 a
        // store of level 1.
        text += std::string("<b ini=\"") + (hut ? "big_hut.ini" : "big_store.ini") + "\" name=\"B" + node +
                "\" position=\"" + std::to_string(i % 40 * 25) + "," + std::to_string(i / 40 * 30) +
                "\" current_level=\"" + std::to_string(1 + i % 3) + "\" max_level=\"3\" build_nodes=\"" + node +
                "\" door_node=\"" + node + "\"/>";
    }
    return text + "</objects></level>";
}

// The host with the buildings' files and a resident maker.
class BuildingsHost : public test::LevelHost
{
public:
    BuildingsHost() : test::LevelHost(SOURCE_ROOT "/assets")
    {
        addWorkplaceLook();
        // The same rules go to the file manager and to the resources, so a change has to reach
        // both.
        files.setFile("config/game/objects/objects_bench.ini", kRules);
        resources.addIni("config/game/objects/objects_bench.ini", kRules);
        resources.addIni("big_hut.ini", std::string("[OBJECT]\ntype = hut\nname = BIG_HUT\n") + kLook);
        resources.addIni("big_store.ini", std::string("[OBJECT]\ntype = warehouse\nname = BIG_STORE\n") + kLook);
        resources.addTexture("hut", 64, 64);
        // openWorld() is given no level name, so the generated level takes the sample level's
        // place and must be there before the world is opened.
        resources.addXml(test::kSampleLevel, levelText());
        // The maker is shared state outside the host, so only one BuildingsHost should live at a
        // time: the first one destroyed would clear the maker for the other.
        Game::Makers::get().resident = [](Game::Hut& home, const RBS::String&) -> Game::iCharacter* {
            auto* resident = new Resident();
            // Set before init(), so the resident knows its hut from the start.
            resident->m_home = &home;
            resident->init();
            return resident;
        };
    }
    // Runs before the base host is torn down, and keeps this maker from staying set for the
    // benchmarks that follow.
    ~BuildingsHost() { Game::Makers::get().resident = nullptr; }
};

void BM_LoadThousandBuildings(benchmark::State& state)
{
    // Made once outside the timed loop, so writing the level text and registering the files do not
    // count towards the load.
    BuildingsHost host;
    bench::timeWorldLoads(state, host);
}
BENCHMARK(BM_LoadThousandBuildings)->Unit(benchmark::kMillisecond);

void BM_ThousandBuildingsFrame(benchmark::State& state)
{
    BuildingsHost host;
    // Opened once before the loop: only update() is timed, and each pass goes on from the state
    // the last one left.
    Game::Location& world = host.openWorld();
    for (auto _ : state)
        world.update();
    state.counters["objects"] = double(world.getObjects().size());
}
BENCHMARK(BM_ThousandBuildingsFrame)->Unit(benchmark::kMillisecond);

// The two workers needed match the two work nodes each place is given in librariesText().
const char* const kLibraryRules = "[BENCH_LIBRARY]\nneed_worker = 2\n";
const char* const kLibraryLook = "[OBJECT]\ntype = research_place\nname = BENCH_LIBRARY\n[COMMON]\n"
                                 "click_area = -20,-20,20,-20,20,20,-20,20\nupgrade_mark_pos = 0,-50\n"
                                 "work_animation = work\n[PICTURE_HALL]\npicture = hut\n[PICTURE_LAMP]\n"
                                 "picture = hut\nposition = 0,16\n";

// Research place i needs nodes i and its neighbour, and locks node i.
std::string librariesText()
{
    std::string text = "<level><terrain texture=\"levels/01/ground.png\"/><roads>";
    // One node more than there are places, because the last place, 1000, also names node 1001.
    for (int node = 1; node <= kBuildings + 1; ++node)
        text += "<node id=\"" + std::to_string(node) + "\" position=\"" + std::to_string(node % 40 * 25) + "," +
                std::to_string(node / 40 * 30) + "\"/>";
    text += "</roads><objects>";
    for (int i = 1; i <= kBuildings; ++i)
    {
        const std::string node = std::to_string(i);
        // Neighbours overlap: place 1 works from nodes 1 and 2 and locks 1, while place 2 locks 2.
        // So the second work node of each place is locked by the next place, except for the last,
        // whose node 1001 nobody locks.
        text += "<research_place ini=\"bench_library.ini\" name=\"R" + node + "\" position=\"" +
                std::to_string(i % 40 * 25) + "," + std::to_string(i / 40 * 30) +
                "\" time=\"10\" resources=\"0,2,0,1\" work_nodes=\"" + node + "," + std::to_string(i + 1) +
                "\" lock_nodes=\"" + node + "\"/>";
    }
    return text + "</objects></level>";
}

void BM_ThousandResearchPlacesFrame(benchmark::State& state)
{
    // The plain host is enough, as this level has no huts and so needs no resident maker.
    test::LevelHost host(SOURCE_ROOT "/assets");
    host.addWorkplaceLook();
    host.files.setFile("config/game/objects/objects_bench.ini", kLibraryRules);
    host.resources.addIni("config/game/objects/objects_bench.ini", kLibraryRules);
    host.resources.addIni("bench_library.ini", kLibraryLook);
    host.resources.addTexture("hut", 64, 64);
    host.resources.addXml(test::kSampleLevel, librariesText());
    Game::Location& world = host.openWorld();
    for (auto _ : state)
        world.update();
    state.counters["objects"] = double(world.getObjects().size());
}
BENCHMARK(BM_ThousandResearchPlacesFrame)->Unit(benchmark::kMillisecond);

// One text serves all three kinds. The charge time is long enough to keep the chargers filling for
// the whole run: at 1/60 a pass, 100000 would take 6,000,000 passes.
const char* const kPlaceRules = "[BENCH_CRYSTAL]\nneed_time = 4\nneed_worker = 2\ngives_artifact = crystal\n"
                                "[BENCH_SKILL]\nneed_time = 3\nneed_worker = 1\ngives_skill = work\n"
                                "[BENCH_CHARGER]\ncharge_time = 100000\nneed_time = 2\nneed_worker = 1\n";
// Ends inside [COMMON], so whatever is appended must open a section of its own, and keys meant for
// [OBJECT] must come before it.
const char* const kPlaceArea = "[COMMON]\nclick_area = -20,-20,20,-20,20,20,-20,20\nwork_animation = pick\n";

// Place i of the kind takes nodes i and its neighbour, and locks node i.
std::string placesText(const std::string& tag, const std::string& ini)
{
    std::string text = "<level><terrain texture=\"levels/01/ground.png\"/><roads>";
    // The extra node is the second take node of place 1000.
    for (int node = 1; node <= kBuildings + 1; ++node)
        text += "<node id=\"" + std::to_string(node) + "\" position=\"" + std::to_string(node % 40 * 25) + "," +
                std::to_string(node / 40 * 30) + "\"/>";
    text += "</roads><objects>";
    for (int i = 1; i <= kBuildings; ++i)
    {
        const std::string node = std::to_string(i);
        text += "<" + tag + " ini=\"" + ini + "\" name=\"P" + node + "\" position=\"" + std::to_string(i % 40 * 25) +
                "," + std::to_string(i / 40 * 30) + "\" take_nodes=\"" + node + "," + std::to_string(i + 1) +
                "\" lock_nodes=\"" + node + "\"/>";
    }
    return text + "</objects></level>";
}

// The tag and ini pick the kind under test and must belong together. All three object files are
// registered each time, but the level names only the one passed in.
void BM_ThousandPlacesFrame(benchmark::State& state, const char* tag, const char* ini)
{
    test::LevelHost host(SOURCE_ROOT "/assets");
    host.addWorkplaceLook();
    host.files.setFile("config/game/objects/objects_bench.ini", kPlaceRules);
    host.resources.addIni("config/game/objects/objects_bench.ini", kPlaceRules);
    host.resources.addIni("bench_crystal.ini", std::string("[OBJECT]\ntype = artifact\nname = BENCH_CRYSTAL\n"
                                                           "icon = hut\n") +
                                                   kPlaceArea +
                                                   "[PICTURE_CRYSTAL]\npicture = hut\n[PICTURE_SHINE]\n"
                                                   "picture = hut\nposition = 4,-12\n");
    host.resources.addIni("bench_skill.ini", std::string("[OBJECT]\ntype = skill\nname = BENCH_SKILL\nicon = hut\n") +
                                                 kPlaceArea + "[PICTURE_STONE]\npicture = hut\n");
    host.resources.addIni("bench_charger.ini", std::string("[OBJECT]\ntype = skill_charger\nname = BENCH_CHARGER\n") +
                                                   kPlaceArea +
                                                   "[PICTURE_RACK]\npicture = hut\n[PICTURE_CHARGE]\n"
                                                   "picture = hut\nposition = 0,-22\n");
    host.resources.addTexture("hut", 64, 64);
    host.resources.addXml(test::kSampleLevel, placesText(tag, ini));
    // The chargers fill by a frame's time each pass.
    test::FakeLevelClock clock;
    // Set before the world is opened, so every timed update sees the same step and the result does
    // not depend on how fast the passes run.
    clock.step = 1.0f / 60.0f;
    Game::Location& world = host.openWorld();
    for (auto _ : state)
        world.update();
    state.counters["objects"] = double(world.getObjects().size());
}
// The second argument becomes part of the benchmark's name, as in BM_ThousandPlacesFrame/crystals,
// so one kind can be picked with a filter.
BENCHMARK_CAPTURE(BM_ThousandPlacesFrame, crystals, "artifact", "bench_crystal.ini")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThousandPlacesFrame, skills, "skill", "bench_skill.ini")->Unit(benchmark::kMillisecond);
// The element in the level is called charger, while the type in its object file is skill_charger.
BENCHMARK_CAPTURE(BM_ThousandPlacesFrame, chargers, "charger", "bench_charger.ini")->Unit(benchmark::kMillisecond);

} // namespace

// Defines main(), so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
