#include "app/TestCard.h"

#include "engine/base/Format.h"
#include "engine/base/Sprite.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iTexture.h"

cTestCard::cTestCard(UI::cControl* parent, const RBS::String& picture) : UI::cControl(parent), m_picture(picture) {}

void cTestCard::init()
{
    iResourceManager* resources = iResourceManager::getInstance();
    if (!resources)
        return;
    try
    {
        resources->load(m_picture);
        m_texture = resources->getTexture(m_picture);
    }
    catch (const Debug::Exception& error)
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("No test card from '%1%': %2%", m_picture, error.getMessage()));
        return;
    }
    show();
}

void cTestCard::deinit()
{
    if (m_texture)
        if (iResourceManager* resources = iResourceManager::getInstance())
            resources->unload(m_picture);
    m_texture = nullptr;
    UI::cControl::deinit();
}

void cTestCard::draw()
{
    iGraphics* graphics = iGraphics::getInstance();
    if (!graphics || !m_texture)
        return;
    const Vector2 picture = m_texture->getRegion().logicalSize;
    if (picture.x <= 0.0f || picture.y <= 0.0f)
        return;
    const Vector2 game(float(graphics->getWidth()), float(graphics->getHeight()));
    m_world.setScale(Vector2(game.x / picture.x, game.y / picture.y));
    m_world.m[2][0] = game.x * 0.5f;
    m_world.m[2][1] = game.y * 0.5f;
    sSprite sprite;
    sprite.texture = m_texture;
    sprite.rect = Rect(Vector2(0.0f, 0.0f), picture);
    sprite.world = &m_world;
    sprite.addressU = sprite.addressV = UI::TEXTURE_ADDRESS_CLAMP;
    graphics->drawSprite(sprite);
}
