// Every shipped cut-scene, played by the scene loop over its own files: after a stage ends by time
// or by Next (Enter clicks the button when it is hidden), the screen is fully visible again while the
// next stage runs. So a stage that fades out as it ends is followed by one that fades in.

#include "app/scene/SceneLoop.h"
#include "app/scene/SceneStage.h"
#include "engine/base/Format.h"
#include "engine/base/iPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Fade.h"
#include "tests/app_scene/SceneFixture.h"
#include "tests/common/IniValues.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Scene::Loop;

const char* const kSceneList = "cutscenes/cutscenes.ini";

// The shipped "cutscenes" folder in memory: its inis and curve sets as they are, every picture an
// ini names as a texture without pixels and every font it names as the test font.
class ShippedScenes : public test::SceneFixture
{
protected:
    ShippedScenes()
    {
        const std::filesystem::path assets = std::string(test::kSourceRoot) + "/assets";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "cutscenes"))
        {
            const std::string name = entry.path().lexically_relative(assets).generic_string();
            if (entry.path().extension() == ".ini")
            {
                resources.addIni(name, test::readFile(entry.path()));
                addNamedResources(*resources.getIni(RBS::String::fromUtf8(name)));
            }
            else if (entry.path().extension() == ".curve")
                resources.addCurveSet(name, test::readFile(entry.path()));
        }
    }

    void addNamedResources(const iIni& ini)
    {
        test::forEachIniValue(ini, [this](const RBS::String& key, const RBS::String& value) {
            if (value.endsWith(".png"))
                resources.addTexture(value.toUtf8(), 512, 512);
            else if (key == RBS::String("font"))
                fonts.addFont(value.toUtf8(), fonts.getFont("test"));
        });
    }

    static unsigned sceneCount()
    {
        const iIni& list = *iResourceManager::getInstance()->getIni(kSceneList);
        unsigned count = 0;
        while (list.hasSection(RBS::format("CUTSCENE_%1%", count + 1)))
            ++count;
        return count;
    }

    Loop* start(unsigned cutscene)
    {
        iPrefs::getInstance()->set("#cutscene", std::to_string(cutscene).c_str(), iPrefs::kCurrentUser);
        return UI::createControl<Loop>(root);
    }

    // Frames while the stage is the current one, until the screen is fully visible; false when the
    // stage ends first.
    bool clearsWhileCurrent(const Loop& loop, unsigned index)
    {
        for (int update = 0; update < kLongestStage && isCurrent(loop, index); ++update)
        {
            if (Fade::getValue() == 255.0f)
                return true;
            frame();
        }
        return false;
    }
    // Frames until the stage has ended by its time.
    void runOut(const Loop& loop, unsigned index)
    {
        for (int update = 0; update < kLongestStage && isCurrent(loop, index); ++update)
            frame();
    }
    static bool isCurrent(const Loop& loop, unsigned index)
    {
        return loop.getCurrentIndex() == index && !loop.isFinished();
    }

    // Frames of 0.1 s in a minute.
    static constexpr int kLongestStage = 600;
};

TEST_F(ShippedScenes, EveryStageIsSeenAfterTheOneBeforeEndsByTimeOrByNext)
{
    const unsigned scenes = sceneCount();
    ASSERT_GE(scenes, 3u);
    for (unsigned cutscene = 1; cutscene <= scenes; ++cutscene)
        for (const bool byNext : {false, true})
        {
            Loop* loop = start(cutscene);
            const unsigned stages = unsigned(loop->getStages().size());
            ASSERT_GE(stages, 1u) << cutscene;
            for (unsigned index = 0; index < stages; ++index)
            {
                ASSERT_TRUE(clearsWhileCurrent(*loop, index))
                    << "cut-scene " << cutscene << ", stage " << index + 1 << " of " << stages << " stays dark after "
                    << (byNext ? "Next" : "its time") << " ended the stage before";
                if (index + 1 == stages)
                    break;
                if (byNext)
                {
                    loop->getNextButton()->click();
                    frame();
                }
                else
                    runOut(*loop, index);
                ASSERT_EQ(loop->getCurrentIndex(), index + 1) << cutscene;
            }
            deleteLoop();
        }
}

} // namespace
