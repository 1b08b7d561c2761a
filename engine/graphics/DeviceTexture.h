#pragma once

#include "engine/graphics/TexelBuffer.h"
#include "engine/os/RenderDevice.h"

#include <memory>
#include <optional>

// Between texels in memory and the device: textures made from converted texels, and what the device
// holds read back into texels, for saving and capture.

// The device format that stores texels of a texture format; R8G8B8 keeps its 3-byte texels. AUTO
// has none.
std::optional<os::eFormat> getDeviceFormat(eTextureLoadFormat format);

// A device texture of the buffer's size, format and texels; null when the buffer holds none or the
// device cannot make it.
std::unique_ptr<os::iDeviceTexture> createDeviceTexture(os::iRenderDevice& device, const cTexelBuffer& texels);

// The texture's texels, in its own format (X8R8G8B8 as A8R8G8B8, its unused byte 0xFF).
void readDeviceTexture(const os::iDeviceTexture& texture, cTexelBuffer& texels);

// The whole back buffer, rows top to bottom: A8R8G8B8 (alpha 0xFF) or R5G6B5, as it is stored.
void readBackBuffer(const os::iRenderDevice& device, cTexelBuffer& texels);
