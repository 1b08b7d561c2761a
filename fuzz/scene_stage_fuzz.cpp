// Any text as a cut-scene stage file, on fixture pictures and a curve set: a text the ini reader
// refuses stops there with a Debug::Exception; the stage made from any other either stands, with
// every picture section before the first gap made once, and lives a few frames started and ended,
// or its load stops with a Debug::Exception; nothing else escapes and nothing leaks.
#include "app/scene/SceneStage.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Fade.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/TestFont.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* kStageFile = "stage.ini";

struct sWorld
{
    sWorld()
    {
        test::addTestFonts(resources, fonts);
        resources.addTexture("p.png", 40, 40);
        resources.addTexture("sheet.png", 256, 64);
        resources.addCurveSet("scene.curve", test::curveFile({{"move", {{"pos_x", {{0, 0}, {1, 100}}}}},
                                                              {"appear", {{"alpha", {{0, 0}, {0.2f, 255}}}}},
                                                              {"", {{"hold", {{0, 0.5f}, {1, 0.5f}}}}}}));
        resources.addIni("config/common/fade.ini", "[COMMON]\n");
        UI::createControl<Fade>(root);
    }
    test::FakeSettings settings;
    test::FakeResourceManager resources;
    test::FakeFontManager fonts;
    UI::cControlTree tree;
    UI::cControl* root = UI::createControl<UI::cControl>(nullptr);
};

// The picture sections before the first gap.
size_t pictureSections(const iIni& ini)
{
    size_t count = 0;
    while (ini.hasSection(RBS::format("PICTURE_%1%", count + 1)))
        ++count;
    return count;
}

// The controls under the control, itself included.
size_t controlsUnder(const UI::cControl* control)
{
    size_t count = 1;
    for (const UI::cControl* child : control->getChildren())
        count += controlsUnder(child);
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sWorld world;
    try
    {
        world.resources.addIni(kStageFile, std::string(reinterpret_cast<const char*>(data), size));
    }
    catch (const Debug::Exception&)
    {
        // A refused file: there is no stage to make.
        return 0;
    }
    auto* stage = UI::createControl<Scene::Stage>(world.root);
    try
    {
        stage->loadFile(kStageFile);
        const size_t pictures = pictureSections(*world.resources.getIni(kStageFile));
        fuzz::check(controlsUnder(stage) >= 2 + pictures);
        stage->start();
        for (int frame = 0; frame < 3; ++frame)
            stage->update();
        stage->finishAtOnce();
        stage->update();
    }
    catch (const Debug::Exception&)
    {
        // A refused file; the controls made so far go with the stage below.
    }
    UI::deleteControl(stage);
    UI::flushDeletedControls();
    return 0;
}
