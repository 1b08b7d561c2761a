#pragma once

#include "engine/base/Color.h"
#include "engine/base/Matrix3.h"
#include "engine/base/Rect.h"

class iTexture;

namespace UI {

// How a sprite is blended; bits of sSprite::flags.
enum eBlendFlag
{
    BLEND_OVERLAY = 1,       // destination colour x source + destination x source alpha
    BLEND_ADDITIVE = 2,      // source x source alpha + destination
    BLEND_IGNORE_ALPHA = 4,  // no blending, no alpha test
    BLEND_USE_FILTERING = 8, // bilinear filtering even when the display is not scaled
};

// How texture coordinates outside 0..1 are read, per axis.
enum eTextureAddress
{
    TEXTURE_ADDRESS_WRAP = 0,
    TEXTURE_ADDRESS_CLAMP = 1,
    TEXTURE_ADDRESS_MIRROR = 2,
};

} // namespace UI

// One textured, coloured quad for the renderer; read only during the drawing call.
struct sSprite
{
    // The part of the texture to draw in the texture's logical pixels; its size is also the quad's
    // size in game units before the world transform.
    Rect rect;
    // Not owned; a sprite without texture is not drawn.
    iTexture* texture = nullptr;
    // The world transform of the quad's centre; not owned; null is the identity.
    const Matrix3* world = nullptr;
    // Multiplied with the texture; alpha 0 is not drawn.
    Color color;
    // UI::eBlendFlag bits.
    unsigned flags = 0;
    // UI::eTextureAddress per axis.
    int addressU = UI::TEXTURE_ADDRESS_WRAP;
    int addressV = UI::TEXTURE_ADDRESS_WRAP;
};
