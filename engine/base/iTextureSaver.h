#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"

class iTexture;
struct sImage;

// Writes a texture or an image in memory as a JPEG file (implementation: cTextureSaver, made by
// the renderer). The file name's extension must be exactly "jpg".
class iTextureSaver : public Singleton<iTextureSaver>
{
public:
    // The whole texture data the texture lies in.
    virtual void save(iTexture* texture, const RBS::String& fileName) = 0;
    virtual void saveImage(const sImage& image, const RBS::String& fileName) = 0;
};
