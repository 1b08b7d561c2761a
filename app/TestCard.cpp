/*
 * Copies the control's drawing state into a sprite and hands it to the graphics, or draws nothing
 * while there is no graphics or texture.
 */
#include "app/TestCard.h"

#include "engine/base/Sprite.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iTexture.h"

void cTestCard::draw()
{
    iGraphics* graphics = iGraphics::getInstance();
    iTexture* texture = getTexture();
    if (!graphics || !texture)
        return;
    sSprite sprite;
    sprite.texture = texture;
    // The size comes from the texture's region; position and scale come from the world matrix.
    sprite.rect = Rect(Vector2(0.0f, 0.0f), texture->getRegion().logicalSize);
    sprite.world = &getWorldMatrix();
    sprite.color = getFinalColor();
    sprite.flags = getBlendFlags();
    sprite.addressU = getAddressModeU();
    sprite.addressV = getAddressModeV();
    graphics->drawSprite(sprite);
}
