/*
 * Keeps one device texture with its image and texture sizes, made through the texture creator from
 * a file or from an image in memory. The constructor used sets m_fromFile, which decides whether
 * reload can make the texture again.
 */
#include "engine/graphics/TextureData.h"

#include "engine/base/Exception.h"
#include "engine/graphics/TextureCreator.h"

namespace {

cTextureCreator& getCreator()
{
    cTextureCreator* creator = cTextureCreator::getInstance();
    if (!creator)
        throw Debug::Exception("Textures cannot be made before the renderer exists.");
    return *creator;
}

} // namespace

cTextureData::cTextureData(const RBS::String& fileName, eTextureLoadFormat format)
    : m_name(fileName), m_format(format), m_fromFile(true)
{
    load();
}

cTextureData::cTextureData(const RBS::String& name, const sImage& image)
    : m_name(name), m_format(TEXTURE_LOAD_FORMAT_AUTO), m_fromFile(false)
{
    reloadFromImage(image);
}

void cTextureData::reload()
{
    // The pixels of an image in memory are not kept, so such a texture changes only through
    // reloadFromImage.
    if (m_fromFile)
        load();
}

void cTextureData::load()
{
    // Locals take the sizes, so that when createTexture throws the old texture and its sizes stay
    // together.
    sTextureSize imageSize;
    sTextureSize textureSize;
    m_texture = getCreator().createTexture(m_name, m_format, imageSize, textureSize);
    m_imageSize = imageSize;
    m_textureSize = textureSize;
}

void cTextureData::reloadFromImage(const sImage& image)
{
    sTextureSize imageSize;
    sTextureSize textureSize;
    m_texture = getCreator().createTextureFromImage(image, imageSize, textureSize);
    m_imageSize = imageSize;
    m_textureSize = textureSize;
}
