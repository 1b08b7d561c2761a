// The busy level's frame drawn through each render device of the Windows build, for Wine: the
// sprites busy_level_bench records after its warm-up (1,647 at the full size, one 8 x 8 texture for
// all, their own sizes, colours and blending; BUSY_FRAME_FILE), drawn and presented in a 1024 x 768
// window by Direct3D 9 and by OpenGL 3.3 in turn, each frame waited for by reading a pixel back.
// Prints each device's frame-time median and 95th percentile side by side.
//
//   busy_frame_devices <frame file> [frames]     (300 measured frames unless given, after 30)
//
// Exits 1 when the file does not read or a device other than the one asked for was made.

#include "bench/BusyFrame.h"
#include "engine/base/Exception.h"
#include "engine/graphics/Graphics.h"
#include "engine/os/Window.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/ImageTexture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWarmUpFrames = 30;
constexpr int kDefaultFrames = 300;
constexpr unsigned kWidth = 1024;
constexpr unsigned kHeight = 768;

struct sDevice
{
    const char* setting; // [Graphics] device
    const char* api;     // what its info must name
};
constexpr sDevice kDevices[] = {{"direct3d9", "Direct3D 9"}, {"opengl", "OpenGL 3.3"}};

struct sFrameTimes
{
    double medianMs = 0.0;
    double p95Ms = 0.0;
};

// The value below which that share of the sorted times lies (nearest rank).
double percentile(const std::vector<double>& sorted, double share)
{
    const size_t rank = size_t(share * double(sorted.size()) + 0.5);
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Throws Debug::Exception when the device asked for is not the one made.
sFrameTimes measure(const sDevice& device, const std::vector<bench::sFrameSprite>& frame, int frames)
{
    test::FakeSettings settings;
    settings.values["Graphics/device"] = device.setting;
    settings.values["Graphics/reserve_sprite_count"] = std::to_string(frame.size());
    os::cWindow window("busy frame devices", kWidth, kHeight, os::isOpenGlFirst(os::parseDeviceKind(device.setting)));
    cGraphics graphics(window);
    if (graphics.getDevice().getInfo().api != device.api)
        throw Debug::Exception(RBS::String::fromUtf8(std::string("asked for ") + device.api + ", made " +
                                                     graphics.getDevice().getInfo().api));
    test::ImageTexture texture(graphics.getDevice(), 8, 8, std::vector<uint32_t>(64, 0xC0FFFFFF));
    sSprite sprite;
    sprite.texture = &texture;
    for (int i = 0; i < kWarmUpFrames; ++i)
        bench::drawFrameSprites(graphics, frame, sprite);
    std::vector<double> times(static_cast<size_t>(frames));
    for (double& time : times)
    {
        const auto start = std::chrono::steady_clock::now();
        bench::drawFrameSprites(graphics, frame, sprite);
        time = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    std::sort(times.begin(), times.end());
    return {percentile(times, 0.5), percentile(times, 0.95)};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: busy_frame_devices <frame file> [frames]\n");
        return 1;
    }
    const std::vector<bench::sFrameSprite> frame = bench::readFrameSprites(argv[1]);
    if (frame.empty())
    {
        std::fprintf(stderr, "busy_frame_devices: %s is no frame file\n", argv[1]);
        return 1;
    }
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultFrames;
    std::printf("%zu sprites, %d frames a device\n%-12s %12s %12s\n", frame.size(), frames, "device", "median ms",
                "p95 ms");
    for (const sDevice& device : kDevices)
        try
        {
            const sFrameTimes times = measure(device, frame, frames);
            std::printf("%-12s %12.3f %12.3f\n", device.api, times.medianMs, times.p95Ms);
        }
        catch (const Debug::Exception& error)
        {
            std::fprintf(stderr, "busy_frame_devices: %s: %s\n", device.api, error.getMessage().toUtf8().c_str());
            return 1;
        }
    return 0;
}
