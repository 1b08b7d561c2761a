/*
 * Turns an image file or an image in memory into one set of texture data and the textures that
 * show parts of it. Both public constructors create the data first and pass it to the private one,
 * which adds the main texture; the file constructor then appends the atlas entries. The textures
 * point at data the resource owns, so none may be used after the resource is gone.
 */
#include "engine/graphics/TextureResource.h"

#include "engine/files/ResourceManager.h"
#include "engine/graphics/TextureAtlas.h"
#include "engine/graphics/TextureData.h"

namespace {

// The whole image, in image pixels.
sTextureRegion wholeImage(const iTextureData& data)
{
    const sTextureSize size = data.getImageSize();
    sTextureRegion region;
    region.logicalWidth = size.width;
    region.logicalHeight = size.height;
    region.size = region.logicalSize = Vector2(float(size.width), float(size.height));
    return region;
}

// Returned by reference from getTextureName, so it has to outlive the call.
const RBS::String kNoName;

} // namespace

cTextureResource::cTextureResource(const RBS::String& name, std::unique_ptr<iTextureData> data)
    : m_name(name), m_data(std::move(data))
{
    // Reads m_data because the parameter has been moved from. The main texture has to go in first:
    // getMainTexture takes the front one.
    m_textures.push_back(std::make_unique<cTexture>(name, m_data.get(), wholeImage(*m_data)));
}

cTextureResource::cTextureResource(const RBS::String& name, eTextureLoadFormat format)
    : cTextureResource(name, createTextureData(name, format))
{
    // Atlas entries follow from index 1 in the order the atlas gives them; without entries the
    // main texture stays the only one.
    for (const sAtlasEntry& entry : readTextureAtlas(name))
        m_textures.push_back(std::make_unique<cTexture>(entry.name, m_data.get(), entry.region));
}

cTextureResource::cTextureResource(const RBS::String& name, const sImage& image)
    : cTextureResource(name, createTextureDataFromImage(name, image))
{
}

cTextureResource::~cTextureResource() = default;

std::unique_ptr<iTextureData> cTextureResource::createTextureData(const RBS::String& name, eTextureLoadFormat format)
{
    return std::make_unique<cTextureData>(name, format);
}

std::unique_ptr<iTextureData> cTextureResource::createTextureDataFromImage(const RBS::String& name,
                                                                           const sImage& image)
{
    return std::make_unique<cTextureData>(name, image);
}

iTexture* cTextureResource::getTexture(uint32_t index) const
{
    return index < m_textures.size() ? m_textures[index].get() : nullptr;
}

const RBS::String& cTextureResource::getTextureName(uint32_t index) const
{
    const iTexture* texture = getTexture(index);
    return texture ? texture->getName() : kNoName;
}

void registerTextureResources(cResourceManager& manager)
{
    manager.registerTextureType(
        [](const RBS::String& name, eTextureLoadFormat format) -> std::unique_ptr<iTextureResource> {
            return std::make_unique<cTextureResource>(name, format);
        },
        [](const RBS::String& name, const sImage& image) -> std::unique_ptr<iTextureResource> {
            return std::make_unique<cTextureResource>(name, image);
        });
}
