#pragma once

#include "engine/base/Vector2.h"
#include "engine/graphics/TextureFormat.h"
#include "engine/os/RenderDevice.h"

struct sImage;

// A decoded image as a device texture, shared by every texture of its resource.
class iTextureData
{
public:
    virtual ~iTextureData() = default;
    // The decoded image's size.
    virtual sTextureSize getImageSize() const = 0;
    // The device texture's size: at least the image's, larger where the device rounds sizes up.
    virtual sTextureSize getTextureSize() const = 0;
    // Always (1, 1).
    virtual Vector2 getScale() const = 0;
    // Decodes the file again.
    virtual void reload() = 0;
    virtual void reloadFromImage(const sImage& image) = 0;
    // Around a device reset; textures survive one, so both may do nothing.
    virtual void releaseDevice() = 0;
    virtual void restoreDevice() = 0;
    // Null when the texture could not be made: its sprites are drawn untextured.
    virtual const os::iDeviceTexture* getDeviceTexture() const = 0;
};
