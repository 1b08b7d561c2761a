#pragma once

#include "engine/base/iTextureResource.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/iTextureData.h"

#include <memory>
#include <vector>

class cResourceManager;

// A texture file as a resource: its texture data, the main texture over the whole image named by
// the file, and one sub-texture per entry of the atlas beside the image (TextureAtlas.h), all over
// the same data.
class cTextureResource final : public iTextureResource
{
public:
    // Decodes the file in the format and reads its atlas.
    cTextureResource(const RBS::String& name, eTextureLoadFormat format);
    // An image already in memory; no atlas.
    cTextureResource(const RBS::String& name, const sImage& image);
    ~cTextureResource() override;

    static std::unique_ptr<iTextureData> createTextureData(const RBS::String& name, eTextureLoadFormat format);
    static std::unique_ptr<iTextureData> createTextureDataFromImage(const RBS::String& name, const sImage& image);

    iTexture* getMainTexture() const { return m_textures.front().get(); }
    iTextureData* getTextureData() const { return m_data.get(); }

    // iResource
    const RBS::String& getName() const override { return m_name; }
    void reload() override { m_data->reload(); }
    void releaseDevice() override { m_data->releaseDevice(); }
    void restoreDevice() override { m_data->restoreDevice(); }

    // iTextureResource
    uint32_t getTextureCount() const override { return uint32_t(m_textures.size()); }
    // Null past the last one.
    iTexture* getTexture(uint32_t index) const override;
    const RBS::String& getTextureName(uint32_t index) const override;
    // The textures keep their names and regions.
    void reloadFromImage(const sImage& image) override { m_data->reloadFromImage(image); }

private:
    cTextureResource(const RBS::String& name, std::unique_ptr<iTextureData> data);

    RBS::String m_name;
    std::unique_ptr<iTextureData> m_data;
    // The main texture, then the atlas's; declared after the data they point at, so they go first.
    std::vector<std::unique_ptr<cTexture>> m_textures;
};

// Registers texture files and images in memory as texture resources with the resource manager.
void registerTextureResources(cResourceManager& manager);
