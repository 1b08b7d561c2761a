// Obstacle and flying effects per frame: 100 take and 100 product flights in mid-air with their
// trails (the shipped TAKE and PRODUCT sections, flights slowed down so that none lands while
// measured) and the world's route preview laying a route of all 4,096 road nodes of a generated
// level into a full pool: one frame of the tree's update and of the draw preparation (every
// control's transform and draw into a renderer that only counts). Budget: 2 ms.

#include "LiveTree.h"

#include "engine/base/ManualTime.h"
#include "engine/base/Random.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"
#include "game/effects/FxObstacleProduct.h"
#include "game/effects/FxObstacleTake.h"
#include "game/effects/FxPath.h"
#include "game/world/Terrain.h"
#include "tests/common/CountingGraphics.h"
#include "tests/common/JournalObject.h"
#include "tests/common/LevelHost.h"
#include "tools/picture_maker/ParticlePictures.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kFlightsOfEachKind = 100;
constexpr int32_t kRoadNodes = 4096;
constexpr int32_t kNodesPerRow = 64;
constexpr float kStep = 1.0f / 60.0f;
const char* const kShippedCurves = "config/game/effects/effects.curve";
const char* const kShippedIni = "config/game/effects/obstacle.ini";
// A move of ten minutes, so that no product lands while measured.
const char* const kSlowCurves = "<?xml version=\"1.0\"?><Curves folder_count=\"1\" count=\"0\">"
                                "<Folder1 name=\"slow\" count=\"1\"><Curve1 name=\"move\" point_count=\"2\">"
                                "<Point1 position=\"0,0\" left_anchor=\"0,0\" right_anchor=\"0,0\"/>"
                                "<Point2 position=\"600,100\" left_anchor=\"0,0\" right_anchor=\"0,0\"/>"
                                "</Curve1></Folder1></Curves>";
// The route preview's shipped keys, laying fast enough to keep its pool full.
const char* const kBusyPreview = "[COMMON]\npicture = effects/dot.png\nmax_particles = 256\npath_speed = 20000\n"
                                 "point_interval = 14\nlifetime = 0.6\nfade_delay = 0\n";

// Steps of 1/60 s on both clocks.
class FixedStep : public Timer
{
public:
    explicit FixedStep(const iTime& clock) : Timer(clock) {}
    float getGameDelta() const override { return kStep; }
    float getAppDelta() const override { return kStep; }
};

// The roads of a 64 x 64 grid walked row by row, each row joined to the next at its end.
std::string serpentineLevel()
{
    std::string roads = "<level><terrain texture=\"levels/01/ground.png\"/><roads>";
    for (int32_t node = 0; node < kRoadNodes; ++node)
    {
        const int32_t row = node / kNodesPerRow;
        const int32_t column = row % 2 == 0 ? node % kNodesPerRow : kNodesPerRow - 1 - node % kNodesPerRow;
        roads += "<node id=\"" + std::to_string(node + 1) + "\" position=\"" + std::to_string(column * 16) + "," +
                 std::to_string(row * 12) + "\"/>";
    }
    for (int32_t node = 1; node < kRoadNodes; ++node)
        roads += "<edge node1=\"" + std::to_string(node - 1) + "\" node2=\"" + std::to_string(node) + "\"/>";
    return roads + "</roads></level>";
}

// The generated level with the flights in the air and the preview laying its route.
class cFlightField
{
public:
    cFlightField() : m_host(SOURCE_ROOT "/assets"), m_timer(m_clock)
    {
        using namespace pictures;
        m_host.resources.addXml(test::kSampleLevel, serpentineLevel());
        m_host.resources.addCurveSet(kShippedCurves,
                                     test::readFile(SOURCE_ROOT "/assets/" + std::string(kShippedCurves)));
        m_host.resources.addCurveSet("slow.curve", kSlowCurves);
        std::string obstacle = test::readFile(SOURCE_ROOT "/assets/" + std::string(kShippedIni));
        obstacle += "\n[SLOW_TAKE]\nfly_delay = 0\nfly_speed = 20\nstart_alpha = 0.6\nmax_particles = 120\n"
                    "emit_speed = 60\nfade_time = 0.5\n"
                    "[SLOW_PRODUCT]\ncurve_file = slow.curve\ncurve_move = slow.move\n";
        m_host.resources.addIni(kShippedIni, obstacle);
        m_host.resources.addIni("config/game/effects/path.ini", kBusyPreview);
        m_host.resources.addTexture("effects/leaf.png", 12, 8);
        Math::seedRandom(1);
        Game::Location& world = m_host.openWorld();
        Game::Terrain& terrain = *world.getTerrain();
        terrain.setTimer(&m_timer);
        m_factory = new test::JournalObject(m_journal);
        m_factory->init();
        const iIni& ini = *m_host.resources.getIni(kShippedIni);
        for (int i = 0; i < kFlightsOfEachKind; ++i)
        {
            const Vector2 from(float(i % 10) * 90.0f, float(i / 10) * 70.0f);
            auto* owner = UI::createControl<UI::cPicture>(&terrain);
            owner->setPicture("game/objects/dressing/rock.png");
            owner->setPosition(from);
            auto* target = UI::createControl<UI::cControl>(&terrain);
            target->setPosition(from + Vector2(2000.0f, 900.0f));
            auto* take = new Game::FxObstacleTake(owner, target);
            take->init();
            take->load(ini, "SLOW_TAKE");
            auto* product = new Game::FxObstacleProduct(m_factory, owner);
            product->init();
            product->load(ini, "SLOW_PRODUCT");
        }
        m_preview = dynamic_cast<Game::FxPath*>(world.getRoutePreview());
        m_preview->setTimer(&m_timer);
        for (int32_t node = 0; node < kRoadNodes; ++node)
            m_route.push_back(node);
        // Two seconds: the trails and the preview's pool fill up.
        for (int frame = 0; frame < 120; ++frame)
            this->frame();
    }
    ~cFlightField() { UI::deleteControl(m_factory); }

    // One frame: a new route once the last one is laid, the update pass, the draw preparation.
    void frame()
    {
        if (!m_preview->isLaying())
            m_preview->setPath(m_route);
        bench::sLiveTree::updatePass();
        bench::sLiveTree::drawPass();
    }
    size_t particles() const
    {
        size_t live = m_preview->getLiveCount();
        for (UI::cControl* child : Game::Terrain::getInstance()->getChildren())
        {
            if (auto* trail = dynamic_cast<Game::FxObstacleTakeParticles*>(child))
                live += trail->getLiveCount();
            if (auto* trail = dynamic_cast<Game::FxObstacleProductParticles*>(child))
                live += trail->getLiveCount();
        }
        return live;
    }

private:
    test::CountingGraphics m_graphics;
    test::LevelHost m_host;
    cManualTime m_clock;
    FixedStep m_timer;
    std::vector<std::string> m_journal;
    test::JournalObject* m_factory = nullptr;
    Game::FxPath* m_preview = nullptr;
    std::vector<int32_t> m_route;
};

void BM_FlightsAndRoutePreviewFrame(benchmark::State& state)
{
    cFlightField field;
    for (auto _ : state)
        field.frame();
    state.counters["particles"] = double(field.particles());
}
BENCHMARK(BM_FlightsAndRoutePreviewFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
