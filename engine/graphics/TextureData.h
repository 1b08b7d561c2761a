#pragma once

#include "engine/base/String.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/iTextureData.h"

#include <memory>

// A decoded image as a device texture, made through the texture creator (which must exist: the
// renderer makes it). Textures keep their texels across device resets, so releaseDevice and
// restoreDevice do nothing.
class cTextureData final : public iTextureData
{
public:
    // Decodes the file in the format; a file that no decoder takes leaves no device texture (the
    // creator logs it), a decoder's error throws.
    cTextureData(const RBS::String& fileName, eTextureLoadFormat format);
    // The image in memory, named by `name`.
    cTextureData(const RBS::String& name, const sImage& image);

    const RBS::String& getName() const { return m_name; }
    eTextureLoadFormat getFormat() const { return m_format; }

    sTextureSize getImageSize() const override { return m_imageSize; }
    sTextureSize getTextureSize() const override { return m_textureSize; }
    Vector2 getScale() const override { return Vector2(1.0f, 1.0f); }
    // Decodes the file again with the same format; the old texture stays when that throws. Data
    // made from an image in memory has no file and stays as it is.
    void reload() override;
    // A new texture of the image; the old one stays when the image is refused.
    void reloadFromImage(const sImage& image) override;
    void releaseDevice() override {}
    void restoreDevice() override {}
    const os::iDeviceTexture* getDeviceTexture() const override { return m_texture.get(); }

private:
    void load();

    RBS::String m_name;
    eTextureLoadFormat m_format;
    bool m_fromFile;
    // Shared with the data of files of the same bytes loaded in one batch (cTextureCreator).
    std::shared_ptr<os::iDeviceTexture> m_texture;
    sTextureSize m_imageSize;
    sTextureSize m_textureSize;
};
