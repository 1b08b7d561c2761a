#pragma once

#include "engine/base/iResource.h"

#include <cstdint>

class iTexture;
struct sImage;

// The pixel format a texture file is loaded in.
enum eTextureLoadFormat
{
    TEXTURE_LOAD_FORMAT_AUTO = 0,
    TEXTURE_LOAD_FORMAT_A8R8G8B8 = 1,
    TEXTURE_LOAD_FORMAT_A4R4G4B4 = 2,
    TEXTURE_LOAD_FORMAT_R8G8B8 = 3,
    TEXTURE_LOAD_FORMAT_R5G6B5 = 4,
};

// A resource of type texture as the resource manager sees it: the named textures it owns, which the
// manager indexes by name, and a rebuild from an image in memory.
class iTextureResource : public iResource
{
public:
    eResourceType getType() const override { return RESOURCE_TYPE_TEXTURE; }
    // The main texture at index 0, then the atlas sub-textures; each named by its own name.
    virtual uint32_t getTextureCount() const = 0;
    virtual iTexture* getTexture(uint32_t index) const = 0;
    virtual const RBS::String& getTextureName(uint32_t index) const = 0;
    // Rebuilds the pixels from the image; the textures keep their names.
    virtual void reloadFromImage(const sImage& image) = 0;
};
