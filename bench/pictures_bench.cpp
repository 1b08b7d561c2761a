// A frame of 2,000 pictures: one update pass and one draw pass of the control tree, the way the
// main loop runs them. Into a renderer that only counts, pictures that stand still and pictures
// that all move and turn every frame (the frame's goal is 2 ms of CPU for update and submit);
// then the whole frame through the real renderer, headless (SDL's offscreen driver unless
// SDL_VIDEODRIVER says otherwise; LP_NUM_THREADS=0 keeps the software rasterizer on this thread).

#include "engine/files/ResourceManager.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/TextureResource.h"
#include "engine/os/Window.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Picture.h"
#include "tests/common/CountingGraphics.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeSettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kPictureCount = 2000;
constexpr unsigned kWidth = 1024;
constexpr unsigned kHeight = 768;
constexpr const char* kTexture = "bench/picture.png";

// 2,000 shown pictures of the texture spread over the game area under a live root.
class cPictureField
{
public:
    cPictureField() : m_root(nullptr)
    {
        UI::setDefaultAutoFiltering(true);
        m_tree.setRoot(&m_root);
        m_root.show();
        m_root.activate();
        m_pictures.reserve(kPictureCount);
        for (int i = 0; i < kPictureCount; ++i)
        {
            UI::cPicture* picture = UI::createControl<UI::cPicture>(&m_root);
            picture->setPicture(kTexture);
            picture->setPosition(placeOf(i));
            picture->show();
            picture->activate();
            m_pictures.push_back(picture);
        }
    }
    ~cPictureField()
    {
        for (UI::cPicture* picture : m_pictures)
            UI::deleteControl(picture);
        m_tree.flushDeletedControls();
        m_tree.setRoot(nullptr);
        m_root.hide();
    }

    // Every picture somewhere else and turned a little further.
    void moveAll(int frame)
    {
        const float shift = float(frame % 16);
        for (int i = 0; i < kPictureCount; ++i)
        {
            UI::cPicture* picture = m_pictures[size_t(i)];
            picture->setPosition(placeOf(i) + Vector2(shift, shift));
            picture->setAngle(float((frame + i) % 360));
        }
    }

    static void frame()
    {
        UI::updateAll([](UI::cControl* control) { control->update(); });
        UI::drawAll([](UI::cControl* control) {
            control->updateTransform();
            control->draw();
        });
    }

private:
    static Vector2 placeOf(int i) { return Vector2(float(i % 50) * 20.0f + 10.0f, float(i / 50) * 18.0f + 10.0f); }

    UI::cControlTree m_tree;
    UI::cControl m_root;
    std::vector<UI::cPicture*> m_pictures;
};

void countedFrames(benchmark::State& state, bool moving)
{
    test::FakeResourceManager resources;
    resources.addTexture(kTexture, 16, 16);
    test::CountingGraphics graphics;
    cPictureField field;
    int frame = 0;
    for (auto _ : state)
    {
        if (moving)
            field.moveAll(++frame);
        cPictureField::frame();
    }
    if (graphics.spriteCount != (long long)state.iterations() * kPictureCount)
        state.SkipWithError("not every picture was drawn");
    state.SetItemsProcessed(state.iterations() * kPictureCount);
}

void BM_PicturesStill(benchmark::State& state) { countedFrames(state, false); }
void BM_PicturesMovingAndTurning(benchmark::State& state) { countedFrames(state, true); }

void BM_PicturesMovingThroughTheRenderer(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::FakeSettings settings;
    settings.values["Graphics/reserve_sprite_count"] = "4096";
    os::cWindow window("pictures bench", kWidth, kHeight, true);
    cGraphics graphics(window);
    cResourceManager resources;
    registerTextureResources(resources);
    std::vector<uint8_t> pixels(16 * 16 * 4, 0xC0);
    sImage image;
    image.width = image.height = 16;
    image.size = unsigned(pixels.size());
    image.pixels = pixels.data();
    resources.createTexture(kTexture, image);
    {
        cPictureField field;
        int frame = 0;
        uint32_t pixel = 0;
        for (auto _ : state)
        {
            field.moveAll(++frame);
            graphics.skipNextPresent();
            graphics.beginFrame();
            graphics.lockBuffers();
            cPictureField::frame();
            graphics.unlockBuffers();
            graphics.endFrame();
            // Waits for the frame to be drawn.
            graphics.getDevice().readBackBuffer(0, 0, 1, 1, reinterpret_cast<uint8_t*>(&pixel));
        }
    }
    resources.unload(kTexture);
    state.SetItemsProcessed(state.iterations() * kPictureCount);
}

} // namespace

BENCHMARK(BM_PicturesStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PicturesMovingAndTurning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PicturesMovingThroughTheRenderer)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
