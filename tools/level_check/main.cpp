// Loads one level's configuration the way a level starts and prints what the managers made of it:
// the stock, the skill states, the artifact slots, the speed factors by action and kind (with the
// world's waiting orders), the roads, the terrain, the level's objects in creation order and in
// draw order, the world's lists by kind and its order queues, its workplaces (Workplaces.h), obstacles
// (Obstacles.h), producers (Production.h), the figures met by the road (Npcs.h) and characters
// (Characters.h).
//
//   level_check <data folder> <campaign> <level> [--frame <picture.png>] [--walk <from> <to>]
//               [--command "<word> <object>" [--frames N]]
//   level_check <data folder> <campaign> <level> --frames N
//
// The campaign is its number or name ("normal", "extra"). The pictures load on a renderer drawing
// offscreen (no display needed); --frame saves the level's first drawn frame. --walk sends a probe
// figure between two road nodes given by id (Walk.h); --frame then shows it mid-walk. The random
// source starts from a fixed seed, so every run prints the same. --command then sends a script
// command and steps the world N frames printing the bus events and scores (Workplaces.h); --frames
// alone steps the world without a command. Enemies coming and going are printed as they do (Spawners.h). A load
// error or a command that does not run prints its message to stderr and exits with 1.
//
//   level_check <data folder> <campaign> <level> --effect <name> [<section>] --at <x,y> [--to <x,y>]
//               [--frames N] [--frame <picture.png>]
//
// runs one particle effect on the level's terrain instead of the report (EffectRun.h); --frame
// then saves the frame at half its life.
//
//   level_check <data folder> <campaign> <level> --progress
//
// prints a fresh player's progress on the level instead (Progress.h).
//
//   level_check <data folder> <campaign> <level> --effects [--frames N] [--frame <picture.png>]
//
// shows every obstacle and flying effect and the route preview at set places instead (EffectsShow.h);
// --frame then saves a frame halfway.
//
//   level_check <data folder> <campaign> <level> --panels [--effects] [--elapsed S] [--frames N]
//               [--frame <picture.png>]
//
// builds the goal panel over a stand-in level with the level file's goals and medal times instead of
// the report, its time starting at S seconds, runs N frames of 1/60 s (120 unless given) and prints
// what it shows (GoalPanelRun.h), then the storage and skill panels (StoragePanelsRun.h); --frame then
// saves the last frame. With --effects it then runs the interface effects over the panels
// (InterfaceEffectsRun.h).
//
//   level_check <data folder> <campaign> <level> --click "<object | x,y | undo>" [--click ...]
//               [--frame <picture.png>]
//
// after the report makes the click input and clicks the objects or level points one a frame, "undo"
// clicking right, printing what each hovers and the bus events it sets off (Clicks.h).
//
//   level_check <data folder> <campaign> <level> --tutorial
//
// prints the steps of the level's tutorial file instead of the report, exiting 1 on a data error
// (TutorialRun.h).
//
//   level_check <data folder> <campaign> <level> --hints
//
// prints the contextual hint manager's data read from the hints files instead of the report,
// exiting 1 on a data error (HintsRun.h).
//
//   level_check <data folder> <campaign> <level> --lint
//
// checks what an author may get wrong in the level and its side files that its load does not catch
// (Lint.h) instead of the report: prints each fault as "<file>: <object, node, key or line>: <what>"
// and exits 1 when it found any; a level without a fault prints "no faults" and exits 0.
//
//   level_check <data folder> <campaign> <level> --look
//
// prints how full the level's world reads on its first frame (Look.h) instead of the report.
//
//   level_check <data folder> <campaign> <level> --report [--tutorial] [--hints] [--lint]
//
// prints the report and the parts asked on one load, each after a line "== <part>": the report, the
// tutorial, the hints and the lint, each as its run alone prints it; exits 1 when a part would. The
// look runs alone: the lint reads the world as loaded, and a drawn frame changes it.
//
// The printing runs (--report, --tutorial, --hints, --lint) and --look take several levels of the
// campaign, as "1,2,5": each level prints after a line "=== level <n>" what its run alone prints,
// the data folder's shared pictures loaded once; the exit status is the highest, and a load error
// ends the run at that level.
//
//   level_check <data folder> <campaign> <level> --scene <cut-scene> <stage> [--frames N]
//               [--frame <picture.png>]
//
// plays that stage of the cut-scene on its own instead of the report, N frames of 1/60 s (90 unless
// given: it has appeared), and prints where it is (SceneStageRun.h); --frame then saves the last frame.
//
//   level_check <data folder> <campaign> <level> --menu [--frames N] [--frame <picture.png>]
//
// shows the main menu on its own instead of the report, N frames of 1/60 s (60 unless given), and
// prints what it shows (MenuRun.h); --frame then saves the last frame.
//
// --device <auto | direct3d9 | opengl> draws through that render device, as [Graphics] device does
// (Windows: a device asked for is made or the run fails); the data folder's setting otherwise.

#include "app/UserData.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/base/iIni.h"
#include "engine/base/iSettings.h"
#include "engine/files/FileManager.h"
#include "engine/files/FontMetrics.h"
#include "engine/files/ResourceManager.h"
#include "engine/files/StringManager.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/TextureResource.h"
#include "engine/os/RenderDevice.h"
#include "engine/os/Window.h"
#include "engine/platform/ContentPath.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/effects/Caustics.h"
#include "game/interface/GoalFactory.h"
#include "game/objects/Object.h"
#include "game/objects/ObjectLoader.h"
#include "game/world/Artifacts.h"
#include "game/world/BoostCalculator.h"
#include "game/world/CustomScenes.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/Skills.h"
#include "game/world/SoundQueue.h"
#include "game/world/Storage.h"
#include "game/world/Terrain.h"
#include "game/world/iCharacter.h"
#include "game/world/iEnemy.h"
#include "game/world/iWorkplace.h"
#include "tools/font_baker/PngWriter.h"
#include "tools/level_check/Characters.h"
#include "tools/level_check/Clicks.h"
#include "tools/level_check/DataFolderSettings.h"
#include "tools/level_check/EffectRun.h"
#include "tools/level_check/EffectsShow.h"
#include "tools/level_check/EnumName.h"
#include "tools/level_check/FrameCapture.h"
#include "tools/level_check/GoalPanelRun.h"
#include "tools/level_check/Goals.h"
#include "tools/level_check/HintsRun.h"
#include "tools/level_check/Holders.h"
#include "tools/level_check/InterfaceEffectsRun.h"
#include "tools/level_check/Lint.h"
#include "tools/level_check/Look.h"
#include "tools/level_check/MenuRun.h"
#include "tools/level_check/Npcs.h"
#include "tools/level_check/Obstacles.h"
#include "tools/level_check/Production.h"
#include "tools/level_check/Progress.h"
#include "tools/level_check/ResearchPlaces.h"
#include "tools/level_check/SceneStageRun.h"
#include "tools/level_check/Scenes.h"
#include "tools/level_check/Spawners.h"
#include "tools/level_check/StoragePanelsRun.h"
#include "tools/level_check/TutorialRun.h"
#include "tools/level_check/Walk.h"
#include "tools/level_check/Workplaces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The level's root control, live and the root of the control tree while it exists.
class LevelRoot
{
public:
    LevelRoot() : m_root(new UI::cControl(nullptr))
    {
        m_root->show();
        m_root->enable();
        m_root->activate();
        UI::setRootControl(m_root);
    }
    ~LevelRoot()
    {
        UI::setRootControl(nullptr);
        UI::deleteControl(m_root);
        UI::flushDeletedControls();
        UI::flushDeletedControls();
    }
    LevelRoot(const LevelRoot&) = delete;
    LevelRoot& operator=(const LevelRoot&) = delete;
    UI::cControl* get() const { return m_root; }

private:
    UI::cControl* m_root;
};

// A side of the game area from the settings ("Graphics"), the fallback when unset.
unsigned sideSetting(const iSettings& settings, const char* key, unsigned fallback)
{
    unsigned side = fallback;
    fromString(side, settings.get("Graphics", key));
    return side;
}

// The frames --panels runs unless told.
const unsigned kPanelFrames = 120;
// The frames --scene runs unless told: the stage's panel and the fade in are over.
const unsigned kSceneFrames = 90;
// The frames --menu runs unless told.
const unsigned kMenuFrames = 60;
const char* const kScreenModes[] = {"normal", "wide"};
const char* const kDeviceNames[] = {"auto", "direct3d9", "opengl"};

const char* const kActions[] = {"stand", "run",        "carry",     "work",   "chop",
                                "pick",  "build_high", "build_low", "attack", "destroy"};

bool readNumber(const char* text, unsigned& value)
{
    try
    {
        size_t used = 0;
        const unsigned long number = std::stoul(text, &used);
        if (text[used] != '\0' || text[0] == '-' || number > 0xFFFFFFFFul)
            return false;
        value = unsigned(number);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// A finite number of seconds, 0 or more.
bool readSeconds(const char* text, float& seconds)
{
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value) || value < 0)
        return false;
    seconds = value;
    return true;
}

// Levels from 1, one or several separated by commas ("3" or "1,2,5").
bool readLevels(const std::string& text, std::vector<unsigned>& levels)
{
    std::istringstream items(text);
    for (std::string item; std::getline(items, item, ',');)
    {
        unsigned level = 0;
        if (!readNumber(item.c_str(), level) || level == 0)
            return false;
        levels.push_back(level);
    }
    return !levels.empty() && text.back() != ',';
}

bool readCampaign(const char* text, unsigned& campaign)
{
    if (readNumber(text, campaign))
        return campaign < CAMPAIGN_COUNT;
    const eCampaign found = EnumRegistry<eCampaign>::get().find(text, CAMPAIGN_COUNT);
    campaign = unsigned(found);
    return found != CAMPAIGN_COUNT;
}

void loadFolder(iResourceManager& resources, const RBS::String& folder)
{
    std::list<RBS::String> files;
    iFileManager::getInstance()->listFiles(files, folder, true);
    for (const RBS::String& file : files)
        resources.load(file);
}

void printStock(const Game::Storage& storage)
{
    std::printf("stock:");
    for (int resource = 0; resource < RESOURCE_COUNT; ++resource)
        std::printf(" %s %u", nameOf(eResource(resource)).c_str(), storage.getAmount(eResource(resource)));
    std::printf("\n");
}

void printSkills(const Game::Skills& skills)
{
    std::printf("skills:\n");
    for (int skill = 0; skill < SKILL_COUNT; ++skill)
    {
        std::printf("  %-8s %-8s charge %.2f\n", nameOf(eSkill(skill)).c_str(),
                    skillStateName(skills.getState(eSkill(skill))), double(skills.getChargeProgress(eSkill(skill))));
    }
}

void printArtifacts(const Game::Artifacts& artifacts)
{
    std::printf("artifact slots:\n");
    for (int artifact = 0; artifact < ARTIFACT_COUNT; ++artifact)
    {
        const eArtifact value = eArtifact(artifact);
        if (artifacts.isActive(value))
            std::printf("  %-8s %d/%d\n", nameOf(value).c_str(), artifacts.getCollected(value),
                        artifacts.getTotal(value));
        else
            std::printf("  %-8s none (%d/%d)\n", nameOf(value).c_str(), artifacts.getCollected(value),
                        artifacts.getTotal(value));
    }
}

void printSpeedFactors(const Game::BoostCalculator& boosts, size_t waitingOrders)
{
    std::printf("speed factors with %zu waiting orders (worker clerk warrior):\n", waitingOrders);
    for (const char* action : kActions)
    {
        std::printf("  %-10s", action);
        for (int kind = 0; kind < CHARACTER_COUNT; ++kind)
            std::printf(" %.3f", double(boosts.getSpeedFactor(action, eCharacter(kind))));
        std::printf("\n");
    }
    std::printf("production boost: %.3f\n", double(boosts.getSkillBoost(SKILL_PRODUCE)));
}

void printRoads(const Game::PathGraph& graph)
{
    std::printf("roads: %u nodes, %u edges, %u blocks\n", graph.getNodeCount(), graph.getEdgeCount(),
                graph.getBlockCount());
    const std::vector<Game::PathGraph::sNode>& nodes = graph.getNodes();
    for (size_t index = 0; index < nodes.size(); ++index)
    {
        const Game::PathGraph::sNode& node = nodes[index];
        std::printf("  node %zu id %u at %g,%g next to", index, node.id, double(node.position.x),
                    double(node.position.y));
        for (const uint32_t neighbour : node.neighbours)
            std::printf(" %u", neighbour);
        std::printf("\n");
    }
    for (const Game::PathGraph::sEdge& edge : graph.getEdges())
    {
        const Vector2 step = nodes[edge.node2].position - nodes[edge.node1].position;
        std::printf("  edge %u-%u length %.2f block %d\n", edge.node1, edge.node2,
                    std::sqrt(double(step.x) * step.x + double(step.y) * step.y), edge.block);
    }
}

void printTerrain(const Game::Terrain& terrain)
{
    std::printf("terrain: %g x %g, screen mode %s\n", double(terrain.getSize().x), double(terrain.getSize().y),
                kScreenModes[terrain.getScreenMode()]);
    for (const Caustics* caustics : terrain.getCaustics())
        std::printf("  caustics %s: %zu tiles\n", caustics->getPictureName().toUtf8().c_str(),
                    caustics->getTiles().size());
}

void printObject(const Game::Object& object)
{
    const Vector2 position = object.getPosition();
    std::printf("%-8s %-9s \"%s\" layer %d at %g,%g", object.getTag().toUtf8().c_str(),
                nameOf(object.getType()).c_str(), object.getName().toUtf8().c_str(), object.getLayer(),
                double(position.x), double(position.y));
}

void printObjects(const std::vector<Game::Object*>& drawOrder)
{
    std::vector<Game::Object*> created = drawOrder;
    std::sort(created.begin(), created.end(), [](const Game::Object* a, const Game::Object* b) {
        return a->getCreationNumber() < b->getCreationNumber();
    });
    std::printf("objects in creation order: %zu\n", created.size());
    for (const Game::Object* object : created)
    {
        std::printf("  ");
        printObject(*object);
        std::printf("\n");
    }
    std::printf("draw order:\n");
    for (const Game::Object* object : drawOrder)
        std::printf("  %2u depth %6g %s\n", object->getDepthIndex(), double(object->getDepth()),
                    object->getName().isEmpty() ? object->getTag().toUtf8().c_str()
                                                : object->getName().toUtf8().c_str());
}

// The object's name, or its tag when it has none.
std::string labelOf(Game::Object& object)
{
    return (object.getName().isEmpty() ? object.getTag() : object.getName()).toUtf8();
}

template <class Face>
void printList(const char* title, const std::vector<Face*>& list)
{
    std::printf("  %-15s", title);
    if (list.empty())
        std::printf(" none");
    for (Face* entry : list)
        std::printf(" %s", labelOf(entry->getObject()).c_str());
    std::printf("\n");
}

void printListsAndQueues(const Game::Location& world)
{
    std::printf("world lists:\n");
    printList("workplaces", world.getWorkplaces());
    printList("enemies", world.getEnemies());
    for (int kind = 0; kind < CHARACTER_COUNT; ++kind)
        printList((nameOf(eCharacter(kind)) + "s").c_str(), world.getCharacters(eCharacter(kind)));
    std::printf("order queues:\n");
    printList("waiting orders", world.getWaitingOrders());
    for (int kind = 0; kind < CHARACTER_COUNT; ++kind)
        printList((nameOf(eCharacter(kind)) + " queue").c_str(), world.getWorkQueue(eCharacter(kind)));
    printList("attack queue", world.getAttackQueue());
}

// Draws the tree once into a captured frame and writes it as a PNG file.
void saveFrame(cGraphics& graphics, const std::filesystem::path& file)
{
    const sFrame frame = captureFrame(graphics);
    const std::string bytes = writePng(frame.rgba, frame.width, frame.height);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush())
        throw Debug::Exception("The frame cannot be written to '" + RBS::String::fromUtf8(file.string()) + "'.");
}

// The two node ids of --walk.
struct sWalk
{
    unsigned from = 0;
    unsigned to = 0;
};

// The cut-scene and stage numbers of --scene.
struct sSceneStage
{
    unsigned cutscene = 0;
    unsigned stage = 0;
};

int check(const std::filesystem::path& dataFolder, unsigned campaign, const std::vector<unsigned>& levels,
          const std::optional<std::filesystem::path>& frameFile, const std::optional<sWalk>& walk,
          const sEffectOptions& effect, bool effectsShow, const std::optional<std::string>& command,
          const std::vector<std::string>& clicks, const std::optional<float>& panelsElapsed, bool report, bool tutorial,
          bool hints, bool lint, bool look, const std::optional<std::string>& device,
          const std::optional<sSceneStage>& scene, bool menu)
{
    cFileManager files(RBS::String::fromUtf8(dataFolder.filename().string()), "arf",
                       RBS::String::fromUtf8(dataFolder.parent_path().string()));
    cResourceManager resources;
    registerTextureResources(resources);
    // The checked level is the current one of a fresh player.
    UserData user;
    user.setCampaign(eCampaign(campaign));
    user.setCurrentLevel(int(levels.front()));
    loadFolder(resources, "config");
    DataFolderSettings settings(*resources.getIni("config/config.ini"));
    if (device)
        settings.setOverride("Graphics", "device", RBS::String::fromUtf8(*device));
    // After the settings, whose Game/"str_mode" tells it, as the program's, whether a missing key stops.
    cStringManager strings;
    // The extra content's texts, as the program adds them.
    if (files.exists(cStringManager::kExtraFile))
        strings.addFile(cStringManager::kExtraFile, false);
    os::useOffscreenVideo();
    os::cWindow window("level check", sideSetting(settings, "width", 1024), sideSetting(settings, "height", 768),
                       os::isOpenGlFirst(os::parseDeviceKind(settings.get("Graphics", "device").toUtf8())));
    cGraphics graphics(window);
    // The huts' residents (and the walk's probe figure) draw with the characters' pictures.
    loadFolder(resources, "characters");
    // The world's route preview draws its dots with a picture of effects/; the workplaces draw their
    // shared look and buildings with pictures of game/, their hint clouds with those of common/.
    loadFolder(resources, "effects");
    loadFolder(resources, "game");
    loadFolder(resources, "common");
    Game::registerGoalTypes();
    bool fontsLoaded = false;
    const auto loadFonts = [&] {
        if (!fontsLoaded)
        {
            resources.registerType<cFontMetrics>(RESOURCE_TYPE_FONT_METRICS);
            loadFolder(resources, "fonts");
            fontsLoaded = true;
        }
    };
    // Each level as the only one of a run: the pictures and settings above are shared, the rest is made anew.
    const auto checkLevel = [&](unsigned level) {
        user.setCurrentLevel(int(level));
        loadFolder(resources, campaignContentPath("levels/%02d"));
        Math::seedRandom(kRandomSeed);

        // In the order a level starts them.
        Game::EventManager bus;
        Game::Storage storage;
        Game::Skills skills;
        Game::Artifacts artifacts;
        Game::BoostCalculator boosts;
        Game::SoundQueue queue;

        // The loader, then the world, as the level loop makes them.
        UI::cControlTree tree;
        const LevelRoot root;
        Game::ObjectLoader loader;
        Game::Location* world = UI::createControl<Game::Location>(root.get());
        // The level's custom scene after the world, before the panels; it goes before the world.
        const Game::CustomScenes scenes;
        const auto lintLevel = [&] {
            // The panels' texts; the extra content's settings, which the guide's and maps' files are among.
            loadFonts();
            loadFolder(resources, "ce/config");
            return runLint({*world, *root.get(), graphics, settings, window.getId()});
        };
        const auto printLook = [&] {
            const sLookMeasures measures = measureLook(captureFrame(graphics));
            std::printf("edges %.3f calm blocks %.3f\n", double(measures.edges), double(measures.calmBlocks));
            return 0;
        };
        const auto printReport = [&] {
            std::printf("campaign %s, level %u\n", nameOf(eCampaign(campaign)).c_str(), level);
            printStock(storage);
            printSkills(skills);
            printArtifacts(artifacts);
            printSpeedFactors(boosts, world->getWaitingOrderCount());
            printRoads(world->getRoadGraph());
            printTerrain(*world->getTerrain());
            printObjects(world->getObjects());
            printListsAndQueues(*world);
            printWorkplaces(*world);
            printObstacles(*world);
            printProduction(*world);
            printResearchPlaces(*world);
            printHolders(*world);
            printSpawners(*world);
            printNpcs(*world);
            printCharacters(*world);
            const RBS::String levelFile = campaignContentPath("levels/%02d/level.xml");
            printGoals(*resources.getXml(levelFile), levelFile);
            printScene(*world);
            return 0;
        };
        if (report)
        {
            int status = 0;
            const auto part = [&status](const char* name, const auto& run) {
                std::printf("== %s\n", name);
                status = std::max(status, run());
            };
            part("report", printReport);
            if (tutorial)
                part("tutorial", printTutorial);
            if (hints)
                part("hints", printHints);
            if (lint)
                part("lint", lintLevel);
            return status;
        }
        if (tutorial)
            return printTutorial();
        if (hints)
            return printHints();
        if (lint)
            return lintLevel();
        if (look)
            return printLook();
        // The effects' frame to save halfway through their run, when one is asked for.
        std::function<void()> midLife;
        if (frameFile)
            midLife = [&] { saveFrame(graphics, *frameFile); };
        if (effectsShow && !panelsElapsed)
        {
            showEffects(*world, effect.frames.value_or(0), midLife);
            return 0;
        }
        if (menu || scene)
        {
            loadFonts();
            // Neither the menu nor a cut-scene shows the level; the frame is saved after their last step.
            world->hide();
            if (menu)
            {
                // The menu loop's folders; the extra content's settings name its extras button.
                for (const char* folder : {"menu", "ce/menu", "ce/config", "upsell"})
                    loadFolder(resources, folder);
                runMenu(*root.get(), effect.frames.value_or(kMenuFrames), midLife);
            }
            else
            {
                loadFolder(resources, "cutscenes");
                runSceneStage(*root.get(), scene->cutscene, scene->stage, effect.frames.value_or(kSceneFrames),
                              midLife);
            }
            return 0;
        }
        if (panelsElapsed)
        {
            loadFonts();
            runGoalPanel(*root.get(), *panelsElapsed, effect.frames.value_or(kPanelFrames),
                         [&](Game::Level& levelShown, Game::GoalPanel& panel) {
                             const StoragePanelsRun storagePanels(*root.get());
                             storagePanels.print();
                             if (effectsShow)
                                 runInterfaceEffects(*world, levelShown, panel);
                             if (frameFile)
                                 saveFrame(graphics, *frameFile);
                         });
            return 0;
        }
        if (effect.isGiven())
        {
            runEffect(effect, midLife);
            return 0;
        }

        printReport();
        if (command || effect.frames)
            runCommand(*world, command.value_or(""), effect.frames.value_or(0));
        if (!clicks.empty())
            runClicks(*world, window.getId(), clicks);
        if (walk)
            walkProbe(*world, walk->from, walk->to, [&] {
                if (frameFile)
                    saveFrame(graphics, *frameFile);
            });
        else if (frameFile)
            saveFrame(graphics, *frameFile);
        return 0;
    };
    if (levels.size() == 1)
        return checkLevel(levels.front());
    int status = 0;
    for (const unsigned level : levels)
    {
        std::printf("=== level %u\n", level);
        status = std::max(status, checkLevel(level));
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<const char*> arguments;
    std::optional<std::filesystem::path> frameFile;
    std::optional<sWalk> walk;
    std::optional<std::string> command;
    std::optional<std::string> device;
    std::optional<sSceneStage> scene;
    bool menu = false;
    std::vector<std::string> clicks;
    sEffectOptions effect;
    bool effectsShow = false;
    bool readable = true;
    bool progress = false;
    bool report = false;
    bool tutorial = false;
    bool hints = false;
    bool lint = false;
    bool look = false;
    // --panels, with the level time it starts at.
    std::optional<float> panelsElapsed;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--walk")
        {
            sWalk nodes;
            readable = readable && !walk && i + 2 < argc && readNumber(argv[i + 1], nodes.from) &&
                       readNumber(argv[i + 2], nodes.to);
            walk = nodes;
            i += 2;
        }
        else if (argument == "--command")
        {
            readable = readable && !command && i + 1 < argc;
            command = i + 1 < argc ? argv[++i] : "";
        }
        else if (argument == "--device")
        {
            readable = readable && !device && i + 1 < argc &&
                       std::find(std::begin(kDeviceNames), std::end(kDeviceNames), std::string(argv[i + 1])) !=
                           std::end(kDeviceNames);
            device = i + 1 < argc ? argv[++i] : "";
        }
        else if (argument == "--scene")
        {
            sSceneStage numbers;
            readable = readable && !scene && i + 2 < argc && readNumber(argv[i + 1], numbers.cutscene) &&
                       readNumber(argv[i + 2], numbers.stage);
            scene = numbers;
            i += 2;
        }
        else if (argument == "--menu")
            menu = true;
        else if (argument == "--click")
        {
            readable = readable && i + 1 < argc;
            if (i + 1 < argc)
                clicks.push_back(argv[++i]);
        }
        else if (argument == "--effects")
        {
            readable = readable && !effectsShow;
            effectsShow = true;
        }
        else if (takeEffectOption(argc, argv, i, effect, readable))
            continue;
        else if (argument == "--progress")
            progress = true;
        else if (argument == "--report")
            report = true;
        else if (argument == "--tutorial")
            tutorial = true;
        else if (argument == "--hints")
            hints = true;
        else if (argument == "--lint")
            lint = true;
        else if (argument == "--look")
            look = true;
        else if (argument == "--panels")
        {
            readable = readable && !panelsElapsed;
            panelsElapsed = panelsElapsed.value_or(0.0f);
        }
        else if (argument == "--elapsed")
        {
            float seconds = 0.0f;
            readable = readable && i + 1 < argc && readSeconds(argv[i + 1], seconds);
            panelsElapsed = seconds;
            ++i;
        }
        else if (argument != "--frame")
            arguments.push_back(argv[i]);
        else if (i + 1 < argc && !frameFile)
            frameFile = std::filesystem::absolute(argv[++i]);
        else
            readable = false;
    }
    unsigned campaign = 0;
    std::vector<unsigned> levels;
    // What draws frames or plays the level: the printing parts (report, tutorial, hints, lint) take none.
    const bool drawsOrPlays = panelsElapsed || effect.isGiven() || effectsShow || walk || command || !clicks.empty() ||
                              effect.frames || frameFile || progress;
    if (!readable || arguments.size() != 3 || !readCampaign(arguments[1], campaign) ||
        !readLevels(arguments[2], levels) || (look && argc != (device ? 7 : 5)) ||
        (levels.size() > 1 && (!(report || tutorial || hints || lint || look) || drawsOrPlays || scene || menu)) ||
        (panelsElapsed && (effect.isGiven() || walk || command || !clicks.empty())) ||
        ((scene || menu) && (panelsElapsed || effect.isGiven() || effectsShow || walk || command || !clicks.empty() ||
                             report || lint || hints || tutorial || look || progress || (scene && menu))) ||
        (report && drawsOrPlays) || (lint && ((!report && (hints || tutorial)) || drawsOrPlays)) ||
        (hints && ((!report && tutorial) || drawsOrPlays)) || (tutorial && drawsOrPlays) ||
        (effect.isGiven()
             ? walk || effectsShow || command || !clicks.empty() || !areEffectOptionsComplete(effect)
             : effect.at || effect.to || (effectsShow ? walk || command : effect.frames && (walk || !clicks.empty())) ||
                   (walk && command) || (!clicks.empty() && (walk || command || effectsShow))))
    {
        std::fprintf(stderr,
                     "usage: level_check <data folder> <campaign: 0, 1, normal or extra> <level from 1> "
                     "[--frame <picture.png>] [--walk <from node id> <to node id>]\n"
                     "       level_check <data folder> <campaign> <level> --command \"<word> <object>\" "
                     "[--frames N] [--frame <picture.png>]\n"
                     "       level_check <data folder> <campaign> <level> --frames N [--frame <picture.png>]\n"
                     "       level_check <data folder> <campaign> <level> --effect <name> [<section>] --at <x,y> "
                     "[--to <x,y> (the wizard's)] [--frames N] [--frame <picture.png>]\n"
                     "       level_check <data folder> <campaign> <level> --effects "
                     "[--frames N] [--frame <picture.png>]\n"
                     "       level_check <data folder> <campaign> <level> --click \"<object | x,y | undo>\" "
                     "[--click ...] [--frame <picture.png>]\n"
                     "       level_check <data folder> <campaign> <level> --panels [--effects] [--elapsed S] "
                     "[--frames N] [--frame <picture.png>]\n"
                     "       level_check <data folder> <campaign> <level> --scene <cut-scene> <stage> "
                     "[--frames N] [--frame <picture.png>]\n"
                     "       level_check <data folder> <campaign> <level> --menu [--frames N] [--frame <picture.png>]\n"
                     "       level_check <data folder> <campaign> <level> --progress\n"
                     "       level_check <data folder> <campaign> <level> --tutorial\n"
                     "       level_check <data folder> <campaign> <level> --hints\n"
                     "       level_check <data folder> <campaign> <level> --lint\n"
                     "       level_check <data folder> <campaign> <level> --look\n"
                     "       level_check <data folder> <campaign> <level> --report [--tutorial] [--hints] [--lint]\n"
                     "       the printing runs and --look: <level> may be several, as 1,2,5\n"
                     "       any of them: [--device auto | direct3d9 | opengl]\n"
                     "       effects: %s\n",
                     effectNames());
        return 2;
    }
    const std::filesystem::path dataFolder = std::filesystem::absolute(arguments[0]).lexically_normal();
    try
    {
        if (progress)
            return printProgress(dataFolder.has_filename() ? dataFolder : dataFolder.parent_path(), campaign,
                                 levels.front());
        return check(dataFolder.has_filename() ? dataFolder : dataFolder.parent_path(), campaign, levels, frameFile,
                     walk, effect, effectsShow, command, clicks, panelsElapsed, report, tutorial, hints, lint, look,
                     device, scene, menu);
    }
    catch (const Debug::Exception& error)
    {
        std::fprintf(stderr, "%s\n", error.getMessage().toUtf8().c_str());
        return 1;
    }
}
