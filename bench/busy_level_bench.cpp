// A busy level (written by level_maker into the build folder) at its full size and at a half and a
// quarter of it: 4,000 road nodes, 400 objects (75 huts of four workers, 240 berry bushes and piles
// of firewood that grow again, 12 thieves' camps, 73 decorations), 300 workers and up to 60 thieves,
// all of the committed files. A fixed order stream keeps the workers going: every fourth frame the
// next standing bush or pile after the last one ordered, in the level's order, is ordered as a
// click orders it; the camps send thieves at the piles every second or two while the store can pay
// a fight against each of them (its money is set for 60 at the full size). 100 frames warm up, then
// 1,000 frames of 1/60 s (17, 17, 16 ms) are measured: the thread's CPU time of each frame's update
// pass and of its draw pass (the control tree drawn into the recording renderer).
// Budgets: mean update 4 ms, mean draw 4 ms, worst frame 16 ms; the full size at most 5 times the
// quarter's mean frame. A missed budget names itself in the label.
//
// BM_ShippedLevelFrames: the same frames on the shipped level with the most objects (the extra
// campaign's twelfth), without its scenery (0) and with it (1), to show what the dressing costs a
// frame. SHIPPED_LEVEL names another level file under assets ("levels/20", "ce/levels/08").
//
// BM_BusyFrameThroughGl: the sprites of one frame of the full level drawn through the renderer on
// the GL device offscreen (one 8 x 8 texture for all), to set beside sprites_bench's bare GL loop
// (BUSY_FRAME_FILE: the sprites are written there too, for bench/windows/busy_frame_devices);
// BM_ShippedFrameThroughGl the same for the shipped level's frame, without and with its scenery.
#include "bench/BusyFrame.h"
#include "bench/IniPictures.h"
#include "bench/LiveTree.h"
#include "engine/base/ManualTime.h"
#include "engine/base/Random.h"
#include "engine/graphics/Graphics.h"
#include "engine/os/Window.h"
#include "game/objects/Actor.h"
#include "game/objects/EnemySpawner.h"
#include "game/objects/Obstacle.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Storage.h"
#include "tests/common/FakeLevelClock.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/ImageTexture.h"
#include "tests/common/LevelHost.h"
#include "tests/common/RecordingGraphics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWarmUpFrames = 100;
constexpr int kMeasuredFrames = 1000;
// 1/60 s in whole milliseconds: three frames make 50 ms.
constexpr uint32_t kFrameMs[3] = {17, 17, 16};
constexpr int kFramesPerOrder = 4;
constexpr double kUpdateBudgetMs = 4.0;
constexpr double kDrawBudgetMs = 4.0;
constexpr double kWorstFrameBudgetMs = 16.0;
constexpr double kScaleBudget = 5.0;
constexpr int64_t kFullNodes = 4000;
constexpr int64_t kFullEnemies = 60;

std::string busyLevelFile(int64_t nodes)
{
    switch (nodes)
    {
    case 1000:
        return BUSY_LEVEL_1000;
    case 2000:
        return BUSY_LEVEL_2000;
    default:
        return BUSY_LEVEL_4000;
    }
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The busy level's world on the committed files, its pictures textures without pixels, and the
// order stream.
class BusyLevel
{
public:
    // The store pays fights against at most `enemies` thieves.
    BusyLevel(int64_t nodes, int64_t enemies) : BusyLevel(test::readFile(busyLevelFile(nodes)), enemies) {}
    BusyLevel(const std::string& levelText, int64_t enemies)
    {
        m_host.addWorkplaceLook();
        addCommittedConfiguration();
        m_host.resources.addXml(test::kSampleLevel, levelText);
        addGroundPicture(levelText);
        m_store = std::make_unique<Game::Storage>();
        Math::seedRandom(1);
        m_world = &m_host.openWorld();
        for (Game::iWorkplace* workplace : m_world->getWorkplaces())
            if (auto* obstacle = dynamic_cast<Game::Obstacle*>(workplace))
                m_stream.push_back(obstacle);
            else if (auto* camp = dynamic_cast<Game::EnemySpawner*>(workplace))
                m_fightCost = camp->getEnemyFightCost()[RESOURCE_MONEY];
        // A fight against every thief and one more must be affordable for a camp to send it.
        m_store->stock[RESOURCE_MONEY] = uint32_t(enemies * m_fightCost + 1);
        m_graphics.sprites.reserve(8192);
    }
    ~BusyLevel() { m_host.closeWorld(); }
    BusyLevel(const BusyLevel&) = delete;
    BusyLevel& operator=(const BusyLevel&) = delete;

    void update()
    {
        const uint32_t ms = kFrameMs[m_frame % 3];
        m_clock.step(ms);
        m_levelClock.step = float(ms) / 1000.0f;
        bench::sLiveTree::updatePass();
        if (m_frame % kFramesPerOrder == 0)
            orderNext();
        ++m_frame;
    }
    void draw()
    {
        m_graphics.clear();
        m_graphics.beginFrame();
        bench::sLiveTree::drawPass();
        m_graphics.endFrame();
    }

    size_t spriteCount() const { return m_graphics.sprites.size(); }
    const std::vector<test::RecordingGraphics::sDrawnSprite>& sprites() const { return m_graphics.sprites; }
    size_t enemyCount() const { return m_world->getEnemies().size(); }
    size_t workerCount() const { return m_world->getCharacters(CHARACTER_WORKER).size(); }
    size_t objectCount() const { return m_world->getObjects().size(); }
    size_t walkingCount() const
    {
        size_t walking = 0;
        for (const Game::Object* object : m_world->getObjects())
            if (const auto* actor = dynamic_cast<const Game::Actor*>(object))
                walking += actor->isMoving() ? 1 : 0;
        return walking;
    }
    int64_t ordered() const { return m_ordered; }

private:
    // Every ini and curve set of the committed game configuration, as the game finds them, with a
    // texture of eight frames of 32 x 40 for each picture an ini names.
    void addCommittedConfiguration()
    {
        const std::filesystem::path assets(SOURCE_ROOT "/assets");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "config/game"))
        {
            const std::string name = entry.path().lexically_relative(assets).generic_string();
            const std::string extension = entry.path().extension().string();
            if (extension == ".curve")
                m_host.resources.addCurveSet(name, test::readFile(entry.path().string()));
            if (extension != ".ini")
                continue;
            const std::string text = test::readFile(entry.path().string());
            m_host.files.setFile(name, text);
            m_host.resources.addIni(name, text);
            bench::addNamedPictures(m_host.resources, *m_host.resources.getIni(name), 256, 40);
        }
    }
    // A shipped level's ground is its own picture (a level's ground is as large as the sample's).
    void addGroundPicture(const std::string& levelText)
    {
        const std::string key = "<terrain texture=\"";
        const size_t begin = levelText.find(key);
        if (begin == std::string::npos)
            return;
        const size_t start = begin + key.size();
        const std::string picture = levelText.substr(start, levelText.find('"', start) - start);
        if (!m_host.resources.hasTexture(picture))
            m_host.resources.addTexture(picture, float(pictures::kGroundWidth), float(pictures::kGroundHeight));
    }
    // The next standing workplace after the last one ordered, if any stands.
    void orderNext()
    {
        for (size_t tried = 0; tried < m_stream.size(); ++tried)
        {
            m_next = (m_next + 1) % m_stream.size();
            Game::Obstacle* workplace = m_stream[m_next];
            if (workplace->getWorkState() == Game::WORK_STATE_PREPARED)
            {
                m_world->queueWork(workplace);
                ++m_ordered;
                return;
            }
        }
    }

    // Declared first, so that they outlive the world.
    test::RecordingGraphics m_graphics;
    cManualTime m_clock;
    test::FakeLevelClock m_levelClock;
    Game::EventManager m_bus;
    test::LevelHost m_host{SOURCE_ROOT "/assets"};
    std::unique_ptr<Game::Storage> m_store;
    Game::Location* m_world = nullptr;
    std::vector<Game::Obstacle*> m_stream;
    size_t m_next = 0;
    uint32_t m_fightCost = 0;
    int64_t m_frame = 0;
    int64_t m_ordered = 0;
};

struct sFrameFigures
{
    double updateMs = 0.0;
    double drawMs = 0.0;
    double worstMs = 0.0;
    double sprites = 0.0;
    double enemies = 0.0;
    double walking = 0.0;
};

// The measured frames' means and worst, after the warm-up.
sFrameFigures runFrames(BusyLevel& level)
{
    for (int frame = 0; frame < kWarmUpFrames; ++frame)
    {
        level.update();
        level.draw();
    }
    sFrameFigures figures;
    for (int frame = 0; frame < kMeasuredFrames; ++frame)
    {
        const double start = threadCpuMs();
        level.update();
        const double updated = threadCpuMs();
        level.draw();
        const double drawn = threadCpuMs();
        figures.updateMs += updated - start;
        figures.drawMs += drawn - updated;
        figures.worstMs = std::max(figures.worstMs, drawn - start);
        figures.sprites += double(level.spriteCount());
        figures.enemies += double(level.enemyCount());
        figures.walking += double(level.walkingCount());
    }
    for (double* sum : {&figures.updateMs, &figures.drawMs, &figures.sprites, &figures.enemies, &figures.walking})
        *sum /= kMeasuredFrames;
    return figures;
}

// The quarter size's mean frame, once it has run in this process.
double g_quarterFrameMs = 0.0;

std::string missedBudgets(const sFrameFigures& figures, double scale)
{
    std::string missed;
    if (figures.updateMs > kUpdateBudgetMs)
        missed += " update";
    if (figures.drawMs > kDrawBudgetMs)
        missed += " draw";
    if (figures.worstMs > kWorstFrameBudgetMs)
        missed += " worst";
    if (scale > kScaleBudget)
        missed += " scale";
    return missed.empty() ? "" : "over budget:" + missed;
}

void BM_BusyLevelFrames(benchmark::State& state)
{
    const int64_t nodes = state.range(0);
    for (auto _ : state)
    {
        state.PauseTiming();
        BusyLevel level(nodes, kFullEnemies * nodes / kFullNodes);
        const int64_t orderedBefore = level.ordered();
        state.ResumeTiming();
        const double start = threadCpuMs();
        const sFrameFigures figures = runFrames(level);
        state.SetIterationTime((threadCpuMs() - start) / 1e3);
        state.PauseTiming();
        const double frameMs = figures.updateMs + figures.drawMs;
        double scale = 0.0;
        if (nodes * 4 == kFullNodes)
            g_quarterFrameMs = frameMs;
        else if (nodes == kFullNodes && g_quarterFrameMs > 0.0)
            scale = frameMs / g_quarterFrameMs;
        state.counters["update_ms"] = figures.updateMs;
        state.counters["draw_ms"] = figures.drawMs;
        state.counters["worst_ms"] = figures.worstMs;
        if (scale > 0.0)
            state.counters["x_quarter"] = scale;
        state.counters["objects"] = double(level.objectCount());
        state.counters["workers"] = double(level.workerCount());
        state.counters["walking"] = figures.walking;
        state.counters["enemies"] = figures.enemies;
        state.counters["sprites"] = figures.sprites;
        state.counters["orders"] = double(level.ordered() - orderedBefore);
        state.SetLabel(missedBudgets(figures, scale));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BusyLevelFrames)
    ->Arg(kFullNodes / 4)
    ->Arg(kFullNodes / 2)
    ->Arg(kFullNodes)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The shipped level with the most objects, or the one SHIPPED_LEVEL names, and its text without the
// block of scenery.
std::string shippedLevelFile()
{
    const char* chosen = std::getenv("SHIPPED_LEVEL");
    return std::string(SOURCE_ROOT "/assets/") + (chosen && *chosen ? chosen : "ce/levels/12") + "/level.xml";
}
const std::string kSceneryBegin = "<!-- scenery:";
const std::string kSceneryEnd = "<!-- end of scenery -->";

std::string withoutScenery(std::string text)
{
    const size_t begin = text.find(kSceneryBegin);
    const size_t end = text.find(kSceneryEnd);
    if (begin != std::string::npos && end != std::string::npos && end > begin)
        text.erase(begin, end + kSceneryEnd.size() - begin);
    return text;
}

void BM_ShippedLevelFrames(benchmark::State& state)
{
    const std::string file = shippedLevelFile();
    const std::string dressed = test::readFile(file);
    const std::string text = state.range(0) != 0 ? dressed : withoutScenery(dressed);
    if (state.range(0) != 0 && text.find(kSceneryBegin) == std::string::npos)
    {
        state.SkipWithError("the level file has no block of scenery");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        BusyLevel level(text, kFullEnemies);
        state.ResumeTiming();
        const double start = threadCpuMs();
        const sFrameFigures figures = runFrames(level);
        state.SetIterationTime((threadCpuMs() - start) / 1e3);
        state.PauseTiming();
        state.counters["update_ms"] = figures.updateMs;
        state.counters["draw_ms"] = figures.drawMs;
        state.counters["worst_ms"] = figures.worstMs;
        state.counters["objects"] = double(level.objectCount());
        state.counters["workers"] = double(level.workerCount());
        state.counters["walking"] = figures.walking;
        state.counters["enemies"] = figures.enemies;
        state.counters["sprites"] = figures.sprites;
        state.counters["orders"] = double(level.ordered());
        const std::string missed = missedBudgets(figures, 0.0);
        state.SetLabel(file.substr(file.find("/assets/") + 8) + (missed.empty() ? "" : ", " + missed));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShippedLevelFrames)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

using bench::sFrameSprite;

// The sprites of the level's frame after the warm-up; the level is gone before a GL device is made.
std::vector<sFrameSprite> recordFrame(const std::string& levelText)
{
    BusyLevel level(levelText, kFullEnemies);
    for (int frame = 0; frame < kWarmUpFrames; ++frame)
    {
        level.update();
        level.draw();
    }
    std::vector<sFrameSprite> frame;
    frame.reserve(level.spriteCount());
    for (const test::RecordingGraphics::sDrawnSprite& sprite : level.sprites())
        frame.push_back({sprite.rect, sprite.world, sprite.color, sprite.flags});
    return frame;
}

// The frame's sprites through the GL device offscreen, drawn to the end each time.
void drawThroughGl(benchmark::State& state, const std::vector<sFrameSprite>& frame)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::FakeSettings settings;
    settings.values["Graphics/reserve_sprite_count"] = std::to_string(frame.size());
    os::cWindow window("busy level bench", 1024, 768, true);
    cGraphics graphics(window);
    test::ImageTexture texture(graphics.getDevice(), 8, 8, std::vector<uint32_t>(64, 0xC0FFFFFF));
    sSprite sprite;
    sprite.texture = &texture;
    for (auto _ : state)
    {
        graphics.skipNextPresent();
        bench::drawFrameSprites(graphics, frame, sprite);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(frame.size()));
    state.counters["sprites"] = double(frame.size());
}

void BM_BusyFrameThroughGl(benchmark::State& state)
{
    const std::vector<sFrameSprite> frame = recordFrame(test::readFile(busyLevelFile(kFullNodes)));
    if (const char* file = std::getenv("BUSY_FRAME_FILE"); file && !bench::writeFrameSprites(file, frame))
        state.SkipWithError("BUSY_FRAME_FILE cannot be written");
    drawThroughGl(state, frame);
}
BENCHMARK(BM_BusyFrameThroughGl)->UseRealTime()->Unit(benchmark::kMillisecond);

// The shipped level's frame (as BM_ShippedLevelFrames picks it) without its scenery (0) and with it
// (1) through the GL device.
void BM_ShippedFrameThroughGl(benchmark::State& state)
{
    const std::string dressed = test::readFile(shippedLevelFile());
    drawThroughGl(state, recordFrame(state.range(0) != 0 ? dressed : withoutScenery(dressed)));
}
BENCHMARK(BM_ShippedFrameThroughGl)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
