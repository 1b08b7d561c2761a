#pragma once

#include "app/scene/SceneLoop.h"
#include "app/scene/SceneStage.h"
#include "engine/files/Prefs.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Fade.h"
#include "tests/common/CurveFile.h"
#include "tests/common/DialogFixture.h"
#include "tests/common/FakeAmbientPlayer.h"
#include "tests/common/FakeCursor.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/FixedStepTimer.h"

#include <memory>
#include <string>

namespace test {

// Cut-scene stages and loops over fakes, stepping 0.1 s a frame: the fade, a store in memory with a
// player, the cursor, the window (active) and the cheats (on). Curve set "scene.curve": folder "move"
// (pos_x 0 -> 100 over 1 s), "hold" (constant 0.5), "ramp" (0 -> 1 over 1 s), and the stage panels'
// "appear" and "disappear" (alpha over 0.5 s). Sounds are recorded by the control tree's hook.
class SceneFixture : public DialogFixture
{
protected:
    SceneFixture()
    {
        root->setTimer(&timer);
        resources.addIni("config/common/fade.ini", "[COMMON]\n");
        UI::createControl<Fade>(root);
        resources.addIni("config/common/screen_frame.ini", "[COMMON]\n[TOP_FRAME]\npicture = icon.png\n");
        resources.addCurveSet("scene.curve",
                              curveFile({{"move", {{"pos_x", {{0, 0}, {1, 100}}}}},
                                         {"appear", {{"alpha", {{0, 0}, {0.5f, 255}}}}},
                                         {"disappear", {{"alpha", {{0, 255}, {0.5f, 0}}}}},
                                         {"", {{"hold", {{0, 0.5f}, {1, 0.5f}}}, {"ramp", {{0, 0}, {1, 1}}}}}}));
        resources.addTexture("sheet.png", 256, 64);
        resources.addTexture("p.png", 10, 10);
        for (int number = 1; number <= 10; ++number)
            resources.addTexture("p" + std::to_string(number) + ".png", 10, 10);
        settings->values["Debug/debug_cheats"] = "1";
        cheats = std::make_unique<cCheatManager>();
        prefs.setCurrentUser(prefs.addUser("P"));
    }
    ~SceneFixture() override
    {
        deleteLoop();
        deleteControls();
    }

    // The panel section of a stage file: centred, appearing and disappearing along the panel curves.
    static std::string panelSection()
    {
        return "[PANEL_PICTURES]\nposition = 512, 384\ncurve = scene.curve\nappear_folder = appear\n"
               "disappear_folder = disappear\n";
    }
    // A stage of the text under the root, initialised and loaded from "stage<n>.ini".
    Scene::Stage* makeStage(const std::string& text)
    {
        const std::string name = "stage" + std::to_string(++m_stageFiles) + ".ini";
        resources.addIni(name, text);
        auto* stage = UI::createControl<Scene::Stage>(root);
        stage->loadFile(RBS::String::fromUtf8(name));
        return stage;
    }
    static void deleteLoop()
    {
        if (Scene::Loop* loop = Scene::Loop::getInstance())
        {
            UI::deleteControl(loop);
            UI::flushDeletedControls();
        }
    }

    FixedStepTimer timer{clock, 0.1f};
    FakeAmbientPlayer ambient;
    FakeFileManager files;
    FakePlatform platform;
    FakeCursor cursor;
    cPrefs prefs{true};
    std::unique_ptr<cCheatManager> cheats;

private:
    int m_stageFiles = 0;
};

} // namespace test
