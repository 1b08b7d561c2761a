#pragma once

#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/objects/ObjectLoader.h"
#include "game/world/Location.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/IniValues.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TempFolder.h"
#include "tools/picture_maker/DressingPictures.h"
#include "tools/picture_maker/EffectPictures.h"
#include "tools/picture_maker/GroundPainter.h"
#include "tools/picture_maker/SceneryPictures.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

// The committed configuration files the first sample level names, relative to the data folder.
inline const char* const kSampleLevelInis[] = {
    "config/game/terrain.ini",
    "config/game/environment/caustics.ini",
    "config/game/objects/objects_dressing.ini",
    "config/game/objects/dressing/flag.ini",
    "config/game/objects/dressing/bird.ini",
    "config/game/objects/dressing/river.ini",
    "config/game/effects/path.ini",
};
// The rules and looks of the sample level's buildings and obstacles (addSampleBuildings).
inline const char* const kSampleBuildingInis[] = {
    "config/game/objects/objects_buildings.ini", "config/game/objects/buildings/hut.ini",
    "config/game/objects/buildings/store.ini",   "config/game/objects/buildings/well.ini",
    "config/game/objects/objects_obstacles.ini", "config/game/objects/obstacles/tree.ini",
    "config/game/objects/obstacles/bush.ini",    "config/game/objects/obstacles/rock.ini",
};
// The rules and looks of the figures met by the road: ghost, trader, wizard, cyclops camp and the
// walking cyclops (addSampleNpcs).
inline const char* const kSampleNpcInis[] = {
    "config/game/objects/objects_npc.ini",      "config/game/objects/npc/ghost.ini",
    "config/game/objects/npc/trader.ini",       "config/game/objects/npc/wizard.ini",
    "config/game/objects/npc/cyclops_camp.ini", "config/game/objects/npc/cyclops_walker.ini",
};
inline const char* const kSampleCurves = "config/game/objects/dressing/dressing.curve";
inline const char* const kSceneryFolder = "config/game/objects/scenery";
inline const char* const kSampleLevel = "levels/01/level.xml";

// A level world on fakes for programs without a test fixture (fuzz targets, benchmarks): the
// sample level's configuration read from a committed data folder, its pictures as textures of
// their sizes without pixels, a control tree with a live root, and the world made from the level
// file the caller adds under kSampleLevel. Logs are dropped.
class LevelHost
{
public:
    explicit LevelHost(const std::string& assets) : m_assets(assets)
    {
        for (const char* name : kSampleLevelInis)
        {
            const std::string text = readFile(assets + "/" + name);
            files.setFile(name, text);
            resources.addIni(name, text);
        }
        resources.addCurveSet(kSampleCurves, readFile(assets + "/" + kSampleCurves));
        addScenery();
        addPictures();
        m_root = new UI::cControl(nullptr);
        m_root->show();
        m_root->enable();
        m_root->activate();
        UI::setRootControl(m_root);
    }
    ~LevelHost()
    {
        closeWorld();
        UI::setRootControl(nullptr);
        UI::deleteControl(m_root);
        UI::flushDeletedControls();
    }
    LevelHost(const LevelHost&) = delete;
    LevelHost& operator=(const LevelHost&) = delete;

    // Fuzzed bytes as the ini "fuzz.ini"; null when they do not parse.
    const iIni* addFuzzIni(const uint8_t* data, size_t size)
    {
        try
        {
            resources.addIni("fuzz.ini", std::string(reinterpret_cast<const char*>(data), size));
        }
        catch (const Debug::Exception&)
        {
            return nullptr;
        }
        return resources.getIni("fuzz.ini");
    }

    // What workplaces read besides their own files, from the committed data folder: the shared look
    // with its curves and pictures, the hint clouds, the building and obstacle effects, the scoring,
    // the characters' kinds.
    void addWorkplaceLook()
    {
        for (const char* name :
             {"config/game/objects/common.ini", "config/game/interface/hint_popup.ini", "config/game/effects/build.ini",
              "config/game/effects/ruin.ini", "config/game/effects/obstacle.ini", "config/game/effects/factory.ini",
              "config/game/effects/resource_batch.ini", "config/game/scoring.ini", "config/game/effects/character.ini"})
            resources.addIni(name, readFile(m_assets + "/" + name));
        // The huts' residents, with their frame sheets (eight frames of 32 x 40 at most).
        for (const char* name : {"config/game/characters/worker.ini", "config/game/characters/clerk.ini",
                                 "config/game/characters/warrior.ini"})
        {
            resources.addIni(name, readFile(m_assets + "/" + name));
            addIniPictures(*resources.getIni(name), "characters/", 256.0f, 40.0f);
        }
        for (const char* name : {"config/game/objects/objects.curve", "config/game/effects/particles.curve"})
            resources.addCurveSet(name, readFile(m_assets + "/" + name));
        addIniPictures(*resources.getIni("config/game/objects/common.ini"), "game/objects/", 32.0f, 32.0f);
        for (const char* picture :
             {"common/cloud.png", "common/hints/bar_back.png", "common/hints/bar.png", "effects/dust.png",
              "effects/flame.png", "effects/smoke.png", "effects/chip.png", "effects/spark.png", "effects/star.png"})
            resources.addTexture(picture, 16, 16);
    }

    // The sample level's buildings and obstacles: the workplace look, their rules (indexed by the
    // loader) and looks with their pictures.
    void addSampleBuildings()
    {
        addWorkplaceLook();
        for (const char* name : kSampleBuildingInis)
            addCommittedIni(name, 32.0f, 32.0f);
    }

    // The figures met by the road, after addSampleBuildings: their rules (indexed by the loader) and
    // looks with their pictures (frame sheets of up to eight frames of 32 x 64).
    void addSampleNpcs()
    {
        for (const char* name : kSampleNpcInis)
            addCommittedIni(name, 256.0f, 64.0f);
    }

    // The loader and the world from the level file under kSampleLevel; a load error passes on
    // (the world is then taken down by closeWorld).
    Game::Location& openWorld()
    {
        loader = std::make_unique<Game::ObjectLoader>();
        m_world = new Game::Location(m_root);
        m_world->init();
        return *m_world;
    }
    // Takes the world down with every object and control under it.
    void closeWorld()
    {
        if (m_world)
            UI::deleteControl(m_world);
        m_world = nullptr;
        UI::flushDeletedControls();
        UI::flushDeletedControls();
        loader.reset();
    }
    // The controls alive beside the root.
    size_t liveControls() const { return tree.getLiveControlCount() - 1; }

    SilentLogManager logs;
    FakeStringManager strings{{"error_resource_not_loaded", "The resource '#name#' is not loaded."}};
    FakeFileManager files;
    FakeResourceManager resources;
    FakeUserData user{0, 1};
    UI::cControlTree tree;
    std::unique_ptr<Game::ObjectLoader> loader;

private:
    // A committed ini as a file and a resource, with a texture of the size for each of its pictures.
    void addCommittedIni(const char* name, float width, float height)
    {
        const std::string text = readFile(m_assets + "/" + name);
        files.setFile(name, text);
        resources.addIni(name, text);
        addIniPictures(*resources.getIni(name), "game/objects/", width, height);
    }

    // A texture of the size for every value of the ini that names a picture under the folder.
    void addIniPictures(const iIni& ini, const char* folder, float width, float height)
    {
        forEachIniValue(ini, [&](const RBS::String&, const RBS::String& value) {
            if (value.startsWith(folder))
                resources.addTexture(value.toUtf8(), width, height);
        });
    }

    struct sSceneryPicture
    {
        std::string path;
        float width, height;
    };
    // The scenery pictures' sizes, painted once per process: hosts are made per test and per input.
    static const std::vector<sSceneryPicture>& sceneryPictures()
    {
        static const std::vector<sSceneryPicture> sizes = [] {
            std::vector<sSceneryPicture> list;
            for (const auto* kinds : {&pictures::sceneryDecorations(), &pictures::sceneryAnimations()})
                for (const pictures::sScenery& scenery : *kinds)
                {
                    const cCanvas picture = scenery.paint();
                    list.push_back({std::string("game/objects/scenery/") + scenery.name + ".png",
                                    float(picture.getWidth()), float(picture.getHeight())});
                }
            return list;
        }();
        return sizes;
    }

    // The scenery every level places: the animated kinds' files and curves from the committed data
    // folder, and the pictures at their painted sizes.
    void addScenery()
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_assets + "/" + kSceneryFolder))
        {
            const std::string name = std::string(kSceneryFolder) + "/" + entry.path().filename().string();
            if (entry.path().extension() == ".ini")
            {
                const std::string text = readFile(entry.path().string());
                files.setFile(name, text);
                resources.addIni(name, text);
            }
            else if (entry.path().extension() == ".curve")
                resources.addCurveSet(name, readFile(entry.path().string()));
        }
        for (const sSceneryPicture& picture : sceneryPictures())
            resources.addTexture(picture.path, picture.width, picture.height);
        resources.addTexture("game/objects/scenery/clouds.png", pictures::kCloudsSide, pictures::kCloudsSide);
    }

    void addPictures()
    {
        using namespace pictures;
        resources.addTexture("levels/01/ground.png", kGroundWidth, kGroundHeight);
        resources.addTexture("game/objects/dressing/tree.png", kTreeWidth, kTreeHeight);
        resources.addTexture("game/objects/dressing/rock.png", kRockWidth, kRockHeight);
        resources.addTexture("game/objects/dressing/reeds.png", kReedsSide, kReedsSide);
        resources.addTexture("game/objects/dressing/flag.png", kFlagFrameSide * kFlagFrameCount, kFlagFrameSide);
        resources.addTexture("game/objects/dressing/bird.png", kBirdWidth, kBirdHeight);
        resources.addTexture("game/objects/dressing/water.png", kWaterSide, kWaterSide);
        resources.addTexture("game/objects/dressing/caustics.png", kCausticsFrameSide * kCausticsFrameCount,
                             kCausticsFrameSide);
        resources.addTexture("effects/dot.png", kPathDotSide, kPathDotSide);
    }

    std::string m_assets;
    UI::cControl* m_root = nullptr;
    Game::Location* m_world = nullptr;
};

} // namespace test
