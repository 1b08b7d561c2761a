// A frame of a map of 100 levels (every other one passed): the map stage's update and draw passes
// with the pointer resting on open ground, so that the hover test walks every button each frame, and
// with it on the last button, its popup shown (budget 0.2 ms). Pictures are textures of a nominal
// size without pixels; the texts in the tests' font.

#include "app/LevelManager.h"
#include "app/UserData.h"
#include "app/map/MapLoop.h"
#include "app/map/MapPanel.h"
#include "bench/LiveTree.h"
#include "bench/MenuServices.h"
#include "engine/base/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeFontManager.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/TestFont.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kLevels = 100;
// About 60 frames a second on the host's clock, which moves only by this step in frame(), whatever
// the real time a frame takes.
constexpr uint32_t kFrameMs = 17;

// Ten rows of ten buttons of 56 x 56, 90 apart, from (-405, -315) of the map's centre.
Vector2 levelPlace(int level)
{
    // Columns are 90 apart and rows 70. Level 1 is at (-405, -315); level 100 has column 9 and row
    // 9, so it is at (405, 315). Level numbers start at 1, hence the subtraction.
    return Vector2(float(-405 + (level - 1) % 10 * 90), float(-315 + (level - 1) / 10 * 70));
}

// Builds the whole panel file as text. The literal ends with the header of LEVEL_POSITIONS, so the
// position lines must be appended first; once a path section has begun, they would fall into that
// one instead.
std::string mapFile()
{
    std::string text = "[COMMON]\npicture = background.png\nposition = 512, 384\n"
                       "[BUTTON_PLAY]\ncontrol = button\ntexture_normal = wide.png\nposition = 380, 340\n"
                       "[BUTTON_MENU]\ncontrol = button\ntexture_normal = wide.png\nposition = -380, 340\n"
                       "[LEVEL_BUTTON]\ntexture_normal = level.png\ntexture_hover = level.png\n"
                       "texture_pressed = level.png\ntexture_disabled = level.png\ntexture_selected = level.png\n"
                       "size = 56, 56\npopup_offset = 0, -34\n"
                       "[LEVEL_BUTTON_FLASH]\npicture = flash.png\n"
                       "[LEVEL_BUTTON_FLAG]\npicture = flag.png\nanim_frame_size = 32, 40\nanim_frame_count = 4\n"
                       "anim_length = 0.5\nanim_looped = 1\n"
                       "[LEVEL_BUTTON_MEDAL]\nmedal_gold = gold\nmedal_silver = silver\nmedal_bronze = bronze\n"
                       "[POPUP_PANEL]\nshow_delay = 0.3\nstring_title = title_%02d\nstring_title_locked = locked\n"
                       "string_medal = medal_%1%\nstring_template_level_open = <b>%1%</b>\n"
                       "string_template_level_locked = %1%\n"
                       "[POPUP_BACKGROUND]\ntexture_normal = cloud.png\nrect_center = 10, 10, 20, 20\nfont = test\n"
                       "[LEVEL_POSITIONS]\n";
    // The format pads to at least two digits: level 7 becomes level_07 and level 100 becomes
    // level_100, as in the path sections below.
    for (int level = 1; level <= kLevels; ++level)
    {
        const Vector2 place = levelPlace(level);
        text += RBS::format("level_%02d", level).toUtf8() + " = " + std::to_string(int(place.x)) + ", " +
                std::to_string(int(place.y)) + "\n";
    }
    for (int level = 1; level <= kLevels; ++level)
        text += RBS::format("[path%02d]\ncontrol = picture\npicture = path.png\n", level).toUtf8();
    return text;
}

// The services the map calls, its control classes, a player with every other level passed.
class cMapHost : public bench::sMenuServices
{
public:
    cMapHost()
    {
        test::addTestFonts(resources, fonts);
        resources.addTexture("regular.png", test::kRegularWidth, test::kRegularHeight);
        resources.addTexture("bold.png", 400, 100);
        resources.addTexture("background.png", 1024, 768);
        resources.addTexture("path.png", 1024, 768);
        // Four animation frames of 32 x 40 side by side, as LEVEL_BUTTON_FLAG describes them.
        resources.addTexture("flag.png", 128, 40);
        for (const char* picture : {"wide.png", "level.png", "flash.png", "cloud.png"})
            resources.addTexture(picture, 56, 56);
        resources.addIni("config/map/panel_map.ini", mapFile());
        resources.addIni("config/common/fade.ini", "[COMMON]\n");
        resources.addIni("config/common/screen_frame.ini", "[COMMON]\n[TOP_FRAME]\npicture = wide.png\n");
        for (int level = 1; level <= kLevels; ++level)
            files.setFile(RBS::format("levels/%02d/level.xml", level), "<level/>");
        // These ids are what the panel file names in its "control" lines. The registration
        // outlives the host unless undone, so each id added here also belongs in the destructor's
        // list.
        UI::registerControlCreator<UI::cPicture>("picture");
        UI::registerControlCreator<UI::cText>("text");
        UI::registerControlCreator<UI::cButton>("button");
        UI::registerControlCreator<UI::cCloudButton>("cloud_button");
        // The player is made current before UserData and LevelManager are built, and the results
        // are entered only after that.
        prefs.setCurrentUser(prefs.addUser("Anna"));
        userData = std::make_unique<UserData>();
        levels = std::make_unique<LevelManager>();
        // Passes the odd levels 1 to 99, fifty in all; level 100, the one hovered with argument 1,
        // stays without a result.
        for (int level = 1; level <= kLevels; level += 2)
            levels->setLevelResult({level, 60, MEDAL_SILVER, 100});
        UI::createControl<Fade>(live.root);
    }
    // The benchmark creates the loop but the host deletes it. The flush completes the deletion
    // here, while the levels, the user data and the services are still alive; left for later, the
    // loop could outlast them.
    ~cMapHost()
    {
        UI::deleteControl(Map::Loop::getInstance());
        UI::flushDeletedControls();
        for (const char* id : {"picture", "text", "button", "cloud_button"})
            UI::unregisterControlCreator(id);
    }
    // A copy would unregister the same control ids a second time.
    cMapHost(const cMapHost&) = delete;
    cMapHost& operator=(const cMapHost&) = delete;

    // The order matters: the clock moves first, then the pointer's input is delivered, so that the
    // update sees both and the draw pass shows their result.
    void frame()
    {
        clock.step(kFrameMs);
        driver.frame();
        bench::sLiveTree::updatePass();
        bench::sLiveTree::drawPass();
    }

    // Members are destroyed in reverse order, so the control tree, declared last, goes before the
    // level manager and the user data.
    std::unique_ptr<UserData> userData;
    std::unique_ptr<LevelManager> levels;
    bench::sLiveTree live;
};

void BM_MapFrame(benchmark::State& state)
{
    cMapHost host;
    UI::createControl<Map::Loop>(host.live.root);
    // Open ground below the rows, or the last button.
    const bool onButton = state.range(0) != 0;
    // The offset 512, 384 repeats the panel's position from mapFile. Level 100 is therefore at
    // (917, 699). The other point is (0, 316) from the centre, level with the last row but in the
    // gap between the columns at -45 and 45.
    host.driver.moveMouse(onButton ? Vector2(512, 384) + levelPlace(kLevels) : Vector2(512, 700));
    // 60 frames of 17 ms make 1.02 s on the clock, enough for the popup's show_delay of 0.3 to
    // pass before timing starts.
    for (int frame = 0; frame < 60; ++frame)
        host.frame();
    // The index counts from 0, so level 100 is index 99. After SkipWithError the timed loop does
    // not run, and no figure is reported for a frame without its popup.
    if (onButton && Map::Loop::getInstance()->getPanel()->getHoveredIndex() != kLevels - 1)
        state.SkipWithError("the last button is not hovered");
    // Drops the sprites of the warm-up frames, so that the average below covers the timed ones
    // alone.
    host.graphics.spriteCount = 0;
    for (auto _ : state)
        host.frame();
    // The total is divided by the number of iterations, which gives sprites per frame.
    state.counters["sprites"] =
        benchmark::Counter(double(host.graphics.spriteCount), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MapFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
