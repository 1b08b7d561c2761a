#pragma once

#include "engine/base/Random.h"
#include "engine/ui/ControlTree.h"
#include "game/objects/Enemy.h"
#include "game/objects/Workplace.h"
#include "game/world/Location.h"
#include "tests/game/objects/BuildingFixture.h"

#include <string>
#include <vector>

namespace test {

// A workplace an enemy may go for: destroyable and stealable as the test sets them, worked from the
// nodes given; it counts how often it was ruined and robbed. `fill` leaves a product to take.
class EnemyTarget : public Game::Workplace
{
public:
    eObjectType getType() const override { return OBJECT_TYPE_CUSTOM; }
    bool hitTest(const Vector2&) const override { return false; }
    bool isDestroyable() const override { return destroyable; }
    std::vector<int> getDestroyNodes() const override { return nodes; }
    bool isStealable() const override { return stealable; }
    std::vector<int> getStealNodes() const override { return nodes; }

    // An order of no characters and no time that gives the resources: finished in the next frame.
    void fill(const Game::ResourceList& resources)
    {
        Game::WorkParams order;
        order.gives = resources;
        prepareWork(order);
        orderWork();
    }

    bool destroyable = true;
    bool stealable = true;
    std::vector<int> nodes;
    int ruins = 0;
    int thefts = 0;

protected:
    void onRuined() override
    {
        ++ruins;
        destroyable = false;
    }
    void onStolen() override { ++thefts; }
};

// Enemies on a road of seven nodes in a row at y = 100: index 0 at x = 20 (outside the chase zone,
// which starts at x = 62, and the alarm rectangle, from x = 112), then indices 1 .. 6 at x = 100 ..
// 350, 50 apart; index 7 at 400,400 stands alone. The kinds "THIEF", "DESTROYER", "TUTOR" and
// "PAUSER" (a destroyer that walks 0.1 s between pauses of 0.1 s) walk 400 units a second (20 a
// frame of 50 ms) and act at rate 1; their bodies fade out over 1 s. A fight against any of them
// needs one warrior and costs 10 money; defeating a thief scores 30, a destroyer 50.
class EnemyFixture : public BuildingFixture
{
protected:
    static constexpr float kStep = 0.05f;
    static constexpr const char* kEnemyRoads =
        "<roads><node id=\"1\" position=\"20,100\"/><node id=\"2\" position=\"100,100\"/>"
        "<node id=\"3\" position=\"150,100\"/><node id=\"4\" position=\"200,100\"/>"
        "<node id=\"5\" position=\"250,100\"/><node id=\"6\" position=\"300,100\"/>"
        "<node id=\"7\" position=\"350,100\"/><node id=\"8\" position=\"400,400\"/>"
        "<edge node1=\"0\" node2=\"1\"/><edge node1=\"1\" node2=\"2\"/><edge node1=\"2\" node2=\"3\"/>"
        "<edge node1=\"3\" node2=\"4\"/><edge node1=\"4\" node2=\"5\"/><edge node1=\"5\" node2=\"6\"/>"
        "</roads>\n";

    EnemyFixture()
    {
        levelClock.step = kStep;
        resources.addIni(Game::Enemy::kEffectsIni, "[DUST]\neffect_type = none\n");
        addIniFile("config/game/objects/objects_raiders.ini",
                   "[THIEF]\nneed_time = 1\nneed_warrior = 1\nneed_money = 10\nsteal_time = 0.5\n"
                   "[DESTROYER]\nneed_time = 1\nneed_warrior = 1\nneed_money = 10\n"
                   "[TUTOR]\nneed_time = 1\nneed_warrior = 1\nneed_money = 10\n"
                   "[PAUSER]\nneed_time = 1\nneed_warrior = 1\nneed_money = 10\n");
        enemyIni("thief.ini", "THIEF", "thief");
        enemyIni("destroyer.ini", "DESTROYER", "destroyer");
        enemyIni("tutor.ini", "TUTOR", "tutorial");
        enemyIni("pauser.ini", "PAUSER", "destroyer",
                 "moving_walk_time = 0.1,0.1\nmoving_idle_time = 0.1,0.1\ncarry_walk_time = 0,0\n");
        resources.addTexture("figure", 16, 16);
        gameLevel.scorings["ENEMIES/THIEF"] = 30;
        gameLevel.scorings["ENEMIES/DESTROYER"] = 50;
        Math::seedRandom(1);
    }
    ~EnemyFixture() override { closeWorld(); }

    // Walks without pauses.
    static constexpr const char* kNoPauses = "moving_walk_time = 0,0\ncarry_walk_time = 0,0\n";

    // config/game/enemies/<file> of the kind and logic; `motion` goes into [COMMON].
    void enemyIni(const std::string& file, const std::string& kind, const std::string& logic,
                  const std::string& motion = kNoPauses, const std::string& speed = "400")
    {
        std::string text = "[OBJECT]\nname = " + kind + "\nlogic = " + logic + "\nstring = title_" + kind +
                           "\n[COMMON]\nmoving_speed = " + speed +
                           "\ndefault_anim = walk\nclick_area = -10,-20,10,-20,10,0,-10,0\n" + motion +
                           "[PICTURE_BODY]\nhide_curve = objects.curve\nhide_folder = "
                           "fade_old\n[PICTURE_CHECKPOINT]\npicture = checkpoint\nposition = 0,-30\n";
        for (const char* section : {"ANIM_WALK", "ANIM_FRIGHTEN", "ANIM_ATTACK", "ANIM_DESTROY", "ANIM_SNEAK",
                                    "ANIM_BEWARE", "ANIM_STEAL", "ANIM_CARRY", "ANIM_BEWARE_CARRY", "ANIM_SCARE"})
            text += eightDirections(section);
        addIniFile("config/game/enemies/" + file, text);
    }
    static std::string eightDirections(const std::string& section)
    {
        std::string text = "[" + section + "]\n";
        for (const char* suffix : {"_U", "_UR", "_R", "_DR", "_D"})
            text += "[" + section + suffix +
                    "]\npicture = figure\nanim_frame_size = 16,16\nanim_frame_count = 4\nanim_length = 0.4\n";
        return text;
    }

    // The level on the enemies' road with the store's stock; then targets and enemies join it.
    void open(const std::string& stock = "start_money=\"25\"")
    {
        makeWorld("<params " + stock + "/>\n" + kEnemyRoads + "<objects></objects>\n");
        storage.reset();
        storage = std::make_unique<Game::Storage>();
        world->init();
    }

    EnemyTarget& target(const std::string& name, std::vector<int> nodes, const Vector2& position)
    {
        auto* made = new EnemyTarget();
        made->nodes = std::move(nodes);
        made->init();
        const auto placement = element("<target name=\"" + name + "\" position=\"" + std::to_string(position.x) + "," +
                                       std::to_string(position.y) + "\"/>");
        made->loadFromNode(*placement);
        world->addObject(made);
        return *made;
    }
    // An enemy of the kind made as a spawner makes it, on the node, going for the targets.
    Game::Enemy& enemy(const std::string& kind, int32_t node, const std::vector<EnemyTarget*>& targets = {})
    {
        const Game::Enemy::Targets list(targets.begin(), targets.end());
        auto* made = new Game::Enemy(RBS::String::fromUtf8(kind), node, list);
        made->init();
        world->addObject(made);
        return *made;
    }
    size_t enemyCount() const { return world->getEnemies().size(); }
    uint32_t money() const { return storage->getAmount(RESOURCE_MONEY); }
    // Frames until the condition holds (at most `most`); false when it never did.
    template <class Condition>
    bool runUntil(Condition condition, int most = 400)
    {
        for (int i = 0; i < most; ++i)
        {
            if (condition())
                return true;
            frame();
        }
        return condition();
    }
};

} // namespace test
