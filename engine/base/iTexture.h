#pragma once

#include "engine/base/String.h"
#include "engine/base/Vector2.h"

class iTextureData;

// Where a texture's pixels lie in its texture data, and its logical frame.
struct sTextureRegion
{
    // The logical size rounded toward zero.
    unsigned logicalWidth = 0;
    unsigned logicalHeight = 0;
    // Top-left of the stored pixels inside the texture data, in image pixels.
    Vector2 origin;
    // Width and height of the stored pixels, in the logical (unrotated) orientation.
    Vector2 size;
    // Image point = logical point + logical origin.
    Vector2 logicalOrigin;
    // Size of the logical frame (the untrimmed picture).
    Vector2 logicalSize;
    // The stored pixels are turned a quarter turn clockwise: size.y columns by size.x rows from origin.
    bool rotated = false;

    // logicalWidth by logicalHeight: the size a picture of the whole texture takes.
    Vector2 pixelSize() const { return Vector2(static_cast<float>(logicalWidth), static_cast<float>(logicalHeight)); }
};

// A named rectangle of a loaded image: a whole image or a sub-texture of an atlas.
class iTexture
{
public:
    virtual const RBS::String& getName() const = 0;
    virtual const sTextureRegion& getRegion() const = 0;
    // The image the region lies in (declared by the renderer's layer).
    virtual iTextureData* getTextureData() const = 0;
    virtual ~iTexture() = default;
};
