#pragma once

#include "engine/base/Color.h"
#include "engine/base/Matrix3.h"
#include "engine/base/Rect.h"
#include "engine/base/Sprite.h"
#include "engine/graphics/Graphics.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

namespace bench {

// One sprite of a recorded frame as the renderer takes it: its rectangle, transform, colour and flags.
struct sFrameSprite
{
    Rect rect;
    Matrix3 world;
    Color color;
    unsigned flags = 0;
};
static_assert(std::is_trivially_copyable_v<sFrameSprite>);

// A frame's sprites in a file, for a program of another system to draw (busy_level_bench writes the
// busy level's, bench/windows/busy_frame_devices draws them): a tag, the count, the sprites' bytes.
// Both builds are x86-64 GCC, so the bytes are the same layout on both.
inline constexpr char kFrameFileTag[8] = {'B', 'U', 'S', 'Y', 'F', 'R', 'M', '1'};

inline bool writeFrameSprites(const std::string& path, const std::vector<sFrameSprite>& sprites)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const uint64_t count = sprites.size();
    file.write(kFrameFileTag, sizeof kFrameFileTag);
    file.write(reinterpret_cast<const char*>(&count), sizeof count);
    file.write(reinterpret_cast<const char*>(sprites.data()), std::streamsize(count * sizeof(sFrameSprite)));
    return bool(file.flush());
}

// Empty when the file is missing, of another kind or cut short.
inline std::vector<sFrameSprite> readFrameSprites(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    char tag[sizeof kFrameFileTag] = {};
    uint64_t count = 0;
    if (!file.read(tag, sizeof tag) || std::memcmp(tag, kFrameFileTag, sizeof tag) != 0 ||
        !file.read(reinterpret_cast<char*>(&count), sizeof count) || count > (1u << 20))
        return {};
    std::vector<sFrameSprite> sprites(count);
    if (!file.read(reinterpret_cast<char*>(sprites.data()), std::streamsize(count * sizeof(sFrameSprite))))
        return {};
    return sprites;
}

// One frame of the sprites drawn through the renderer, each as `sprite` (its texture and the rest
// kept) with the recorded rectangle, transform, colour and flags, then waited for by reading a
// pixel back.
inline void drawFrameSprites(cGraphics& graphics, const std::vector<sFrameSprite>& frame, sSprite& sprite)
{
    graphics.beginFrame();
    graphics.lockBuffers();
    for (const sFrameSprite& drawn : frame)
    {
        sprite.rect = drawn.rect;
        sprite.world = &drawn.world;
        sprite.color = drawn.color;
        sprite.flags = drawn.flags;
        graphics.drawSprite(sprite);
    }
    graphics.unlockBuffers();
    graphics.endFrame();
    uint32_t pixel = 0;
    graphics.getDevice().readBackBuffer(0, 0, 1, 1, reinterpret_cast<uint8_t*>(&pixel));
}

} // namespace bench
