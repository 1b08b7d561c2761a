// The main menu as the menu stage makes it: the loop with its background stages, the main screen,
// the player setup screens and the trophy room of 36 trophies, over a store of 50 players, from the
// committed configuration (pictures are textures of a nominal size without pixels; the texts in the
// tests' font). Making it (budget 40 ms) and one frame of it once it has faded in, the update and
// draw passes (budget 0.3 ms).

#include "app/LevelManager.h"
#include "app/TrophyManager.h"
#include "app/UserData.h"
#include "app/menu/MenuLoop.h"
#include "bench/IniPictures.h"
#include "bench/LiveTree.h"
#include "bench/MenuServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Fade.h"
#include "engine/ui/GamePanel.h"
#include "engine/ui/ListBox.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeFontManager.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestFont.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kPlayers = 50;
// A frame of 1/60 s.
constexpr uint32_t kFrameMs = 17;

// Every ini, curve set and named picture of the committed configuration, and the fonts the menu's
// files name as the tests' font.
void addConfiguration(test::FakeFileManager& files, test::FakeResourceManager& resources, test::FakeFontManager& fonts)
{
    const std::filesystem::path assets = SOURCE_ROOT "/assets";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "config"))
    {
        const std::string name = std::filesystem::relative(entry.path(), assets).string();
        const std::string extension = entry.path().extension().string();
        if (extension != ".ini" && extension != ".curve")
            continue;
        const std::string text = test::readFile(entry.path().string());
        files.setFile(RBS::String::fromUtf8(name), text);
        if (extension == ".curve")
        {
            resources.addCurveSet(name, text);
            continue;
        }
        resources.addIni(name, text);
        bench::addNamedPictures(resources, name);
    }
    for (int frame = 1; frame <= 4; ++frame)
        resources.addTexture("menu/characters/0" + std::to_string(frame) + ".png", 96, 128);
    test::addTestFonts(resources, fonts);
    resources.addTexture("regular.png", test::kRegularWidth, test::kRegularHeight);
    resources.addTexture("bold.png", 400, 100);
    for (const char* name : {"main", "small", "system", "title"})
        fonts.addFont(name, fonts.getFont("test"));
}

// The services the menu calls, its control classes, a store of 50 players and the progress managers.
class cMenuHost : public bench::sMenuServices
{
public:
    cMenuHost()
    {
        addConfiguration(files, resources, fonts);
        UI::registerControlCreator<UI::cPicture>("picture");
        UI::registerControlCreator<UI::cProgressBar>("progress_bar");
        UI::registerControlCreator<UI::cText>("text");
        UI::registerControlCreator<UI::cButton>("button");
        UI::registerControlCreator<UI::cCheckButton>("check_button");
        UI::registerControlCreator<UI::cCloudButton>("cloud_button");
        UI::registerControlCreator<UI::cScrollBar>("scroll_bar");
        UI::registerControlCreator<UI::cEditBox>("edit_box");
        UI::registerControlCreator<UI::cListBox>("list_box");
        userData = std::make_unique<UserData>();
        levels = std::make_unique<LevelManager>();
        trophies = std::make_unique<TrophyManager>();
        for (int player = 0; player < kPlayers; ++player)
            prefs.setCurrentUser(prefs.addUser(RBS::String::fromUtf8("Player " + std::to_string(player + 1))));
        UI::createControl<Fade>(live.root);
    }
    ~cMenuHost()
    {
        for (const char* id : {"picture", "progress_bar", "text", "button", "check_button", "cloud_button",
                               "scroll_bar", "edit_box", "list_box"})
            UI::unregisterControlCreator(id);
    }
    cMenuHost(const cMenuHost&) = delete;
    cMenuHost& operator=(const cMenuHost&) = delete;

    Menu::Loop* makeMenu() { return UI::createControl<Menu::Loop>(live.root); }
    static void deleteMenu()
    {
        UI::deleteControl(Menu::Loop::getInstance());
        UI::flushDeletedControls();
    }
    void frame()
    {
        clock.step(kFrameMs);
        bench::sLiveTree::updatePass();
        bench::sLiveTree::drawPass();
    }

    // Made once the configuration is there.
    std::unique_ptr<UserData> userData;
    std::unique_ptr<LevelManager> levels;
    std::unique_ptr<TrophyManager> trophies;
    bench::sLiveTree live;
};

void BM_MakeMenu(benchmark::State& state)
{
    cMenuHost host;
    size_t controls = 0;
    for (auto _ : state)
    {
        const Menu::Loop* menu = host.makeMenu();
        state.PauseTiming();
        controls = menu->getChildren().size();
        cMenuHost::deleteMenu();
        state.ResumeTiming();
    }
    state.counters["loop_children"] = double(controls);
}
BENCHMARK(BM_MakeMenu)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state)
{
    cMenuHost host;
    host.makeMenu();
    // The first window (the main screen) opened as the window manager opens it.
    for (cGamePanel* window : host.generalLoop.windows)
        window->appear(false);
    // Past the fade-in and the main screen's appear.
    for (int frame = 0; frame < 120; ++frame)
        host.frame();
    host.graphics.spriteCount = 0;
    for (auto _ : state)
        host.frame();
    state.counters["sprites"] =
        benchmark::Counter(double(host.graphics.spriteCount), benchmark::Counter::kAvgIterations);
    cMenuHost::deleteMenu();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
