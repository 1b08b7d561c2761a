// The guide's list over two campaigns of 100 levels each with a page file for every level: filling
// it again from the committed guide file (budget 50 ms). Pictures are textures of a nominal size
// without pixels; the texts are in the tests' font.

#include "app/LevelManager.h"
#include "app/menu/GuideScreen.h"
#include "bench/IniPictures.h"
#include "bench/LiveTree.h"
#include "engine/base/Format.h"
#include "engine/base/ManualTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ListBox.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"
#include "tests/common/CountingGraphics.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeFontManager.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestFont.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kLevels = 100;
// The destructor unregisters by this list, so it has to name the same ids as the constructor's
// register calls; a new control goes into both.
const char* const kControlIds[] = {"picture", "text", "button", "cloud_button", "scroll_bar", "list_box"};

// The guide, the popup's and the frame's committed files, each picture they name as a texture.
void addCommittedFile(test::FakeResourceManager& resources, const std::string& name)
{
    const std::string text = test::readFile(std::string(SOURCE_ROOT "/assets/") + name);
    // Added before its pictures, since addNamedPictures is given only the resources and the file's
    // name, not the text.
    resources.addIni(name, text);
    bench::addNamedPictures(resources, name);
}

// The fakes are declared before the level manager and the live tree, so they are built first and
// destroyed last. The level manager sits in a pointer because it may only be created once the
// constructor has put the level files in place.
class cGuideHost
{
public:
    cGuideHost()
    {
        for (const char* name :
             {Menu::GuideScreen::kFile, "config/menu/screen_trophy_room.ini", "config/common/screen_frame.ini"})
            addCommittedFile(resources, name);
        resources.addCurveSet("common/panels.curve", test::readFile(SOURCE_ROOT "/assets/common/panels.curve"));
        for (int level = 1; level <= kLevels; ++level)
        {
            // %02d pads to two digits but does not cut: level 7 becomes "levels/07/level.xml" and
            // level 100 "levels/100/level.xml". The loop makes 200 level files and 200 pages.
            files.setFile(RBS::format("levels/%02d/level.xml", level), "<level/>");
            files.setFile(RBS::format("ce/levels/%02d/level.xml", level), "<level/>");
            addPage(RBS::format("ce/config/menu/guide/normal_%02d.ini", level));
            addPage(RBS::format("ce/config/menu/guide/extra_%02d.ini", level));
        }
        test::addTestFonts(resources, fonts);
        resources.addTexture("regular.png", test::kRegularWidth, test::kRegularHeight);
        resources.addTexture("bold.png", 400, 100);
        // Three more names for the one test font, so this has to follow addTestFonts.
        for (const char* name : {"main", "small", "title"})
            fonts.addFont(name, fonts.getFont("test"));
        UI::registerControlCreator<UI::cPicture>("picture");
        UI::registerControlCreator<UI::cText>("text");
        UI::registerControlCreator<UI::cButton>("button");
        UI::registerControlCreator<UI::cCloudButton>("cloud_button");
        UI::registerControlCreator<UI::cScrollBar>("scroll_bar");
        UI::registerControlCreator<UI::cListBox>("list_box");
        // Comes last, when the files, resources and fonts are all filled.
        levels = std::make_unique<LevelManager>();
    }
    ~cGuideHost()
    {
        // The creators are registered outside this object, so they would outlive it if not removed
        // here.
        for (const char* id : kControlIds)
            UI::unregisterControlCreator(id);
    }
    cGuideHost(const cGuideHost&) = delete;
    cGuideHost& operator=(const cGuideHost&) = delete;

    void addPage(const RBS::String& name)
    {
        // All pages share this text and the picture page.png, which the benchmark adds itself.
        const std::string text = "[COMMON]\ntitle = guide_page\n[PICTURE]\ncontrol = picture\npicture = page.png\n";
        // Each page is entered twice under one name: as a file in the file manager and as an ini
        // in the resources.
        files.setFile(name, text);
        resources.addIni(name.toUtf8(), text);
    }

    test::RecordingLogManager logs{false};
    test::FakeFileManager files;
    test::FakeResourceManager resources;
    test::FakeFontManager fonts;
    test::EchoStringManager strings{""};
    test::FakeSettings settings;
    test::CountingGraphics graphics;
    test::FakeUserData user{0, 1};
    cManualTime clock;
    std::unique_ptr<LevelManager> levels;
    bench::sLiveTree live;
};

void BM_GuideFillList(benchmark::State& state)
{
    cGuideHost host;
    host.resources.addTexture("page.png", 420, 240);
    auto* guide = UI::createControl<Menu::GuideScreen>(host.live.root);
    for (auto _ : state)
    {
        guide->fillList();
        // Controls that the refill queued for deletion are freed with the timer stopped: their
        // cost stays out of the result, and the queue does not grow from one iteration to the
        // next.
        state.PauseTiming();
        UI::flushDeletedControls();
        state.ResumeTiming();
    }
    // Shows how long the list really was, so a time from a short or empty list can be recognised.
    state.counters["items"] = double(guide->getItems().size());
    // The guide is deleted and the queue flushed while the host's services still exist.
    UI::deleteControl(guide);
    UI::flushDeletedControls();
}
BENCHMARK(BM_GuideFillList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
