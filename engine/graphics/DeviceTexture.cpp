/*
 * Maps texture formats to device formats and back, and moves texels across that border. Going up,
 * createDeviceTexture hands the buffer's bytes to the device; coming back, the two read functions
 * size the caller's buffer from what the device reports and then let the device fill it. The
 * mappings are not exact inverses, because X8R8G8B8 comes back as A8R8G8B8.
 */
#include "engine/graphics/DeviceTexture.h"

namespace {

// The texture format of texels read from a device format.
eTextureLoadFormat getTexelFormat(os::eFormat format)
{
    switch (format)
    {
    case os::eFormat::A4R4G4B4: return TEXTURE_LOAD_FORMAT_A4R4G4B4;
    case os::eFormat::R5G6B5: return TEXTURE_LOAD_FORMAT_R5G6B5;
    case os::eFormat::R8G8B8: return TEXTURE_LOAD_FORMAT_R8G8B8;
    // Both 32-bit formats leave the switch for the shared return below.
    case os::eFormat::A8R8G8B8:
    case os::eFormat::X8R8G8B8: break;
    }
    return TEXTURE_LOAD_FORMAT_A8R8G8B8;
}

} // namespace

std::optional<os::eFormat> getDeviceFormat(eTextureLoadFormat format)
{
    switch (format)
    {
    case TEXTURE_LOAD_FORMAT_A8R8G8B8: return os::eFormat::A8R8G8B8;
    case TEXTURE_LOAD_FORMAT_A4R4G4B4: return os::eFormat::A4R4G4B4;
    case TEXTURE_LOAD_FORMAT_R8G8B8: return os::eFormat::R8G8B8;
    case TEXTURE_LOAD_FORMAT_R5G6B5: return os::eFormat::R5G6B5;
    case TEXTURE_LOAD_FORMAT_AUTO: break;
    }
    return std::nullopt;
}

std::unique_ptr<os::iDeviceTexture> createDeviceTexture(os::iRenderDevice& device, const cTexelBuffer& texels)
{
    const std::optional<os::eFormat> format = getDeviceFormat(texels.getFormat());
    // This also guards the dereference of format below: a buffer still marked AUTO ends here.
    if (texels.getByteSize() == 0 || !format)
        return nullptr;
    return device.createTexture(texels.getWidth(), texels.getHeight(), *format, texels.getData());
}

void readDeviceTexture(const os::iDeviceTexture& texture, cTexelBuffer& texels)
{
    // The buffer must have its size and format first, since read gets nothing but a bare pointer
    // to fill.
    texels.create(texture.getWidth(), texture.getHeight(), getTexelFormat(texture.getFormat()));
    texture.read(texels.getData());
}

void readBackBuffer(const os::iRenderDevice& device, cTexelBuffer& texels)
{
    const os::sPresentParameters& parameters = device.getParameters();
    texels.create(parameters.width, parameters.height, getTexelFormat(parameters.format));
    device.readBackBuffer(0, 0, parameters.width, parameters.height, texels.getData());
}
