// A gallery of 200 thumbnails, each its own 400 x 200 picture: building it from its ini and opening
// it (every picture referenced, every thumbnail fitted and shown, a frame) (budget 50 ms). Pictures
// are textures of a nominal size without pixels; the texts are in the tests' font.

#include "app/menu/GalleryScreen.h"
#include "bench/LiveTree.h"
#include "engine/base/ManualTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "tests/common/CountingGraphics.h"
#include "tests/common/FakeFontManager.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TestFont.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kThumbnails = 200;

// The gallery ini: a back button and the thumbnails in rows of 20.
std::string galleryIni()
{
    std::string text = "[COMMON]\nvisible = 0\n[BUTTON_BACK]\ncontrol = button\ntexture_normal = face.png\n"
                       "position = 0, 300\n";
    for (int i = 0; i < kThumbnails; ++i)
        text += "[THUMB_" + std::to_string(i) + "]\ncontrol = thumbnail\nimage = picture_" + std::to_string(i) +
                ".png\ntitle = title\nthumb_size = 40, 40\nscale_hover = 1.1, 1.1\nposition = " +
                std::to_string(i % 20 * 45) + ", " + std::to_string(i / 20 * 45) + "\n";
    return text;
}

class cGalleryHost
{
public:
    cGalleryHost()
    {
        test::addTestFonts(resources, fonts);
        resources.addTexture("regular.png", test::kRegularWidth, test::kRegularHeight);
        resources.addTexture("bold.png", 400, 100);
        resources.addTexture("face.png", 100, 40);
        for (int i = 0; i < kThumbnails; ++i)
            resources.addTexture("picture_" + std::to_string(i) + ".png", 400, 200);
        resources.addIni("gallery.ini", galleryIni());
        UI::registerControlCreator<UI::cButton>("button");
    }
    ~cGalleryHost() { UI::unregisterControlCreator("button"); }
    cGalleryHost(const cGalleryHost&) = delete;
    cGalleryHost& operator=(const cGalleryHost&) = delete;

    test::RecordingLogManager logs{false};
    test::FakeResourceManager resources;
    test::FakeFontManager fonts;
    test::EchoStringManager strings{""};
    test::FakeSettings settings;
    test::CountingGraphics graphics;
    cManualTime clock;
    bench::sLiveTree live;
};

void BM_GalleryBuildAndOpen(benchmark::State& state)
{
    cGalleryHost host;
    size_t pictures = 0;
    for (auto _ : state)
    {
        auto* gallery = UI::createControl<Menu::GalleryScreen>(host.live.root);
        gallery->loadLayout(*host.resources.getIni("gallery.ini"));
        gallery->appear(false);
        bench::sLiveTree::updatePass();
        bench::sLiveTree::drawPass();
        state.PauseTiming();
        pictures = gallery->getPictures().size();
        UI::deleteControl(gallery);
        UI::flushDeletedControls();
        state.ResumeTiming();
    }
    state.counters["pictures"] = double(pictures);
}
BENCHMARK(BM_GalleryBuildAndOpen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
