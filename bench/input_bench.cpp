// The click input's frame over a crowded level: 1,000 stores (building workplaces with their click
// areas) and 200 enemies standing among them, the cursor resting over a store (argument 0), an enemy
// (1) or open ground (2). One frame is the input's update: the hover flags cleared, the front enemy
// or workplace under the cursor found, the idle blink and the cursor. Budget: 0.2 ms a frame.
#include "engine/base/MathUtils.h"
#include "engine/ui/ControlFactory.h"
#include "game/interface/iHintData.h"
#include "game/objects/Actor.h"
#include "game/world/Input.h"
#include "game/world/Location.h"
#include "game/world/Terrain.h"
#include "game/world/iEnemy.h"
#include "tests/common/InputDriver.h"
#include "tests/common/LevelHost.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

// With 40 columns, 1,000 stores fill 25 rows, x from 0 to 975 and y from 0 to 720. The targets in
// the benchmark are picked by store index, so a change of the column count moves them too.
constexpr int kStores = 1000;
// Enemy i stands beside store i * 5, so 200 enemies end at store 995. More of them would stand
// below the last row, since storePosition sets no upper bound.
constexpr int kEnemies = 200;
constexpr int kColumns = 40;
constexpr float kColumnWidth = 25.0f;
constexpr float kRowHeight = 30.0f;

const char* const kRules = "[BENCH_STORE]\nmax_level = 1\nneed_time = 5\nneed_worker = 1\nbonus = 1\n";
// The name has to match the section in kRules. The click area of 20 x 24 is smaller than the 25 x
// 30 cell, which leaves a strip 5 wide between neighbouring stores; the enemy target lies in that
// strip.
const char* const kLook = "[OBJECT]\ntype = warehouse\nname = BENCH_STORE\n[COMMON]\n"
                          "[LEVEL_1]\nclick_area = -10,-12,10,-12,10,12,-10,12\n[LEVEL_1_PIC]\npicture = store\n"
                          "[LEVEL_1_RUINED]\npicture = store\nfire_pos = 0,0\n";
const char* const kTaskSounds = "[WORKER]\n[CLERK]\n[WARRIOR]\n";

// Index 517 falls in column 37 and row 12, giving (925, 360). The row comes from an integer
// division, so the cast to float has to stay outside it.
Vector2 storePosition(int index)
{
    return Vector2(float(index % kColumns) * kColumnWidth, float(index / kColumns) * kRowHeight);
}

// An enemy that stands where it is put, with a click area of 16 x 24 around its feet.
class Raider : public Game::Actor, public Game::iEnemy
{
public:
    Raider()
    {
        for (const Vector2& corner : {Vector2(-8, -20), Vector2(8, -20), Vector2(8, 4), Vector2(-8, 4)})
            m_area.addPoint(corner);
    }

    eObjectType getType() const override { return OBJECT_TYPE_ENEMY; }
    float getActionRate(const RBS::String&) override { return 1.0f; }
    float getMovingSpeed(const RBS::String&) override { return 60.0f; }
    Game::Task* createNextTask() override { return nullptr; }
    Game::Object& getObject() override { return *this; }
    Game::Actor& getActor() override { return *this; }
    bool isHostile() const override { return false; }
    bool isAttackable() const override { return true; }
    // The corners are relative to the feet, so the point is first moved into that frame: for an
    // enemy at (512.5, 60) the point (512.5, 52) becomes (0, -8), the middle of the area.
    bool hitTest(const Vector2& point) const override { return Math::pointInPolygon(point - getPosition(), m_area); }
    void setHovered(bool hovered) override { m_hovered = hovered; }
    void setAttackOrdered(bool) override {}
    bool isAttackOrdered() const override { return false; }
    Game::CharacterList getFightingCharacters() const override { return {0, 0, 1}; }
    Game::ResourceList getFightingCost() const override { return {}; }
    float getFightTime() const override { return 1.0f; }
    void onAttacked(Game::Actor&) override {}
    // The data belongs to the callee here and is freed without being shown; a caller must not
    // touch it after the call.
    void showHint(Game::iHintData* data) override { delete data; }
    void leave(bool) override {}
    // The call has to name Actor: unqualified, it would come back to this override and recurse
    // without end.
    int32_t getEdgeEndA() const override { return Actor::getEdgeEndA(); }

private:
    Polygon m_area;
    bool m_hovered = false;
};

// Store i and its road node share one place and one number, i + 1: store 517 is "S518" at 925,360,
// with node 518 as both its build node and its door. The casts to int lose nothing while the cell
// sizes are whole numbers.
std::string levelText()
{
    std::string text = "<level><terrain texture=\"levels/01/ground.png\"/><roads>";
    for (int node = 0; node < kStores; ++node)
    {
        const Vector2 at = storePosition(node);
        text += "<node id=\"" + std::to_string(node + 1) + "\" position=\"" + std::to_string(int(at.x)) + "," +
                std::to_string(int(at.y)) + "\"/>";
    }
    text += "</roads><objects>";
    for (int i = 0; i < kStores; ++i)
    {
        const Vector2 at = storePosition(i);
        const std::string node = std::to_string(i + 1);
        text += "<b ini=\"bench_store.ini\" name=\"S" + node + "\" position=\"" + std::to_string(int(at.x)) + "," +
                std::to_string(int(at.y)) + "\" current_level=\"1\" max_level=\"1\" build_nodes=\"" + node +
                "\" door_node=\"" + node + "\"/>";
    }
    return text + "</objects></level>";
}

// The host with the stores' files and the input's configuration.
class InputHost : public test::LevelHost
{
public:
    // Everything is registered before the benchmark opens the world. The name bench_store.ini must
    // stay the same as the ini attribute written by levelText, and the rules go under one path
    // into both the file and the resource services.
    InputHost() : test::LevelHost(SOURCE_ROOT "/assets")
    {
        addWorkplaceLook();
        files.setFile("config/game/objects/objects_bench.ini", kRules);
        resources.addIni("config/game/objects/objects_bench.ini", kRules);
        resources.addIni("bench_store.ini", kLook);
        resources.addTexture("store", 24, 24);
        resources.addIni("config/game/characters/task_sounds.ini", kTaskSounds);
        resources.addXml(test::kSampleLevel, levelText());
    }
};

void BM_InputHoverFrame(benchmark::State& state)
{
    InputHost host;
    test::InputDriver mouse;
    Game::Location& world = host.openWorld();
    for (int i = 0; i < kEnemies; ++i)
    {
        auto* raider = new Raider();
        raider->init();
        // Between the stores, every fifth column.
        raider->setPosition(storePosition(i * 5) + Vector2(kColumnWidth * 0.5f, 0.0f));
        world.addObject(raider);
    }
    // Sorted once, after the last enemy is added and outside the timed loop.
    world.sortObjects();
    auto* input = UI::createControl<Game::Input>(&world);
    const Game::Terrain& terrain = *Game::Terrain::getInstance();
    // Over a store, over an enemy, over open ground.
    const std::array<Vector2, 3> targets = {
        storePosition(517), storePosition(100) + Vector2(kColumnWidth * 0.5f, -8.0f), Vector2(-300.0f, -300.0f)};
    // The argument indexes the three targets. Store 517 is in column 37, away from the enemies
    // beside columns 35 and 40. The enemy target belongs to enemy 20, beside store 100: at x 512.5
    // it lies between the click areas of the stores at 500 and 525, which end at 510 and start at
    // 515. The third target is left of and above the whole grid.
    mouse.moveMouse(terrain.worldToScreen(targets[size_t(state.range(0))]));
    mouse.frame();
    for (auto _ : state)
        input->update();
    // The counters are read after the loop and show whether the scene was the intended one: 1000
    // workplaces, 200 enemies, and hovered at 1 for arguments 0 and 1 but 0 for open ground.
    state.counters["workplaces"] = double(world.getWorkplaces().size());
    state.counters["enemies"] = double(world.getEnemies().size());
    state.counters["hovered"] = input->getHoveredWorkplace() || input->getHoveredEnemy() ? 1.0 : 0.0;
    // Deleted while the host, and so the world it was created under, still exists.
    UI::deleteControl(input);
}
// The range includes both ends, so it has to grow with the array of targets.
BENCHMARK(BM_InputHoverFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
