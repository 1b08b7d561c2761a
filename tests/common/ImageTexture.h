/*
 * Uploads pixels given in memory to a render device once, at construction, then serves both the
 * region and the device texture from that one object. The reload and device hooks do nothing, so
 * the uploaded texture stays until destruction.
 */
#pragma once

#include "engine/base/iTexture.h"
#include "engine/graphics/iTextureData.h"
#include "engine/os/RenderDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace test {

// A whole image of A8R8G8B8 texels as one texture, its own texture data.
class ImageTexture : public iTexture, public iTextureData
{
public:
    // The vector's length is not passed on, so argb must hold width * height texels: 64 x 32 needs
    // 2048.
    ImageTexture(os::iRenderDevice& device, unsigned width, unsigned height, const std::vector<uint32_t>& argb)
        : m_size{width, height},
          m_texture(
              device.createTexture(width, height, os::eFormat::A8R8G8B8, reinterpret_cast<const uint8_t*>(argb.data())))
    {
        region.logicalWidth = width;
        region.logicalHeight = height;
        region.size = region.logicalSize = Vector2(float(width), float(height));
    }

    const RBS::String& getName() const override { return m_name; }
    const sTextureRegion& getRegion() const override { return region; }
    // Points back to this object, so the result lives only as long as the texture.
    iTextureData* getTextureData() const override { return const_cast<ImageTexture*>(this); }

    sTextureSize getImageSize() const override { return m_size; }
    sTextureSize getTextureSize() const override { return m_size; }
    Vector2 getScale() const override { return Vector2(1.0f, 1.0f); }
    void reload() override {}
    void reloadFromImage(const sImage&) override {}
    void releaseDevice() override {}
    void restoreDevice() override {}
    const os::iDeviceTexture* getDeviceTexture() const override { return m_texture.get(); }

    // Edits show at once through getRegion's reference, while m_size keeps the image's size.
    sTextureRegion region;

private:
    RBS::String m_name = "test";
    sTextureSize m_size;
    std::unique_ptr<os::iDeviceTexture> m_texture;
};

} // namespace test
