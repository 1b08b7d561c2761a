/*
 * Lays one animated picture as a grid over a polygon. Loading reads the bounds and picks the tile
 * centres once; drawing then only shifts a single sprite from centre to centre. The tile choice
 * depends on the area and the picture's frame size, so both must be set before load: changing
 * either later does not rebuild the tiles.
 */
#include "game/effects/Caustics.h"

#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iXml.h"
#include "engine/platform/CheatManager.h"
#include "game/world/Terrain.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kCausticsOutlineCheat = "DC";
constexpr unsigned kCausticsOutlineColour = 0xFFFF00FFu;

bool isUsableSide(float side) { return std::isfinite(side) && side > 0.0f; }

} // namespace

void Caustics::init()
{
    UI::cPicture::init();
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->registerCheat(kCausticsOutlineCheat, newOutlineCheat());
}

void Caustics::deinit()
{
    // The delegate carries a raw this pointer, so the registration must not outlive the control.
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(kCausticsOutlineCheat, newOutlineCheat());
    UI::cPicture::deinit();
}

iDelegate0<void>* Caustics::newOutlineCheat()
{
    return new MethodDelegate0<Caustics, void>(this, &Caustics::toggleOutline);
}

void Caustics::update()
{
    advanceAnimation(getGameDelta());
    if (m_showOutline)
        Game::debugDrawPolygon(m_bounds, Vector2(0.0f, 0.0f), Color(kCausticsOutlineColour));
}

void Caustics::draw()
{
    iGraphics* graphics = iGraphics::getInstance();
    if (!graphics || m_tiles.empty())
        return;
    Matrix3 world = getWorldMatrix();
    // The base translation is saved because the loop overwrites it in the matrix the sprite points
    // to. With a base x of 10, tiles at 50 and 150 land at 60 and 160; adding in place would put
    // the second at 210.
    const Vector2 translation(world.m[2][0], world.m[2][1]);
    sSprite sprite;
    sprite.rect = getTextureRect();
    sprite.texture = getTexture();
    sprite.color = getFinalColor();
    sprite.flags = getBlendFlags();
    sprite.addressU = getAddressModeU();
    sprite.addressV = getAddressModeV();
    sprite.world = &world;
    for (const Vector2& tile : m_tiles)
    {
        world.m[2][0] = translation.x + tile.x;
        world.m[2][1] = translation.y + tile.y;
        graphics->drawSprite(sprite);
    }
}

void Caustics::setArea(const Vector2& outer, const Vector2& inner)
{
    // An outer width of 1000 and an inner width of 800 give an area from 100 to 900.
    m_area.min = (outer - inner) * 0.5f;
    m_area.max = m_area.min + inner;
}

void Caustics::load(const iXml& element)
{
    float alpha = 255.0f;
    fromString(alpha, element.getAttribute("alpha"));
    setAlpha(alpha / 255.0f);
    float length = getAnimationLength();
    fromString(length, element.getAttribute("anim_length"));
    setAnimationLength(length);
    fromString(m_bounds, element.getAttribute("bounds"));
    buildTiles();
}

void Caustics::buildTiles()
{
    m_tiles.clear();
    const Vector2 frame = getFrameSize();
    // Frame sides are divisors below, so a zero or non-finite side yields no tiles.
    if (m_bounds.isEmpty() || !isUsableSide(frame.x) || !isUsableSide(frame.y))
        return;
    const float left = std::max(m_bounds.min().x, m_area.min.x);
    const float right = std::min(m_bounds.max().x, m_area.max.x);
    const float top = std::max(m_bounds.min().y, m_area.min.y);
    const float bottom = std::min(m_bounds.max().y, m_area.max.y);
    if (!(right > left) || !(bottom > top))
        return;
    // Rounding up covers a partial last cell: a span from 100 to 350 with a frame of 100 gives 3
    // columns, centred at 150, 250 and 350.
    const double columns = std::ceil(double(right - left) / frame.x);
    const double rows = std::ceil(double(bottom - top) / frame.y);
    // Counts tested cells, not laid tiles, so it bounds the work even when few cells touch the
    // polygon. The counters stay double, so a huge grid is never converted to an integer.
    size_t cells = 0;
    for (double row = 0; row < rows && cells < kMaxTiles; ++row)
        for (double column = 0; column < columns && cells < kMaxTiles; ++column, ++cells)
        {
            const Vector2 centre(left + frame.x * float(column) + frame.x * 0.5f,
                                 top + frame.y * float(row) + frame.y * 0.5f);
            if (touchesBounds(centre, frame))
                m_tiles.push_back(centre);
        }
}

bool Caustics::touchesBounds(const Vector2& centre, const Vector2& frame) const
{
    // The tile is shrunk by half a unit on each side, so merely sharing a border with the polygon
    // does not count: a frame of 100 centred at 150 is tested from 100.5 to 199.5.
    const Vector2 half = frame * 0.5f;
    const Vector2 topLeft(centre.x - half.x + 0.5f, centre.y - half.y + 0.5f);
    const Vector2 bottomRight(centre.x + half.x - 0.5f, centre.y + half.y - 0.5f);
    const Vector2 topRight(bottomRight.x, topLeft.y);
    const Vector2 bottomLeft(topLeft.x, bottomRight.y);
    // One corner is enough: if no side crosses the polygon, all four corners lie on the same side
    // of its outline.
    return Math::pointInPolygon(topLeft, m_bounds) || Math::segmentIntersectsPolygon(topLeft, bottomLeft, m_bounds) ||
           Math::segmentIntersectsPolygon(bottomLeft, bottomRight, m_bounds) ||
           Math::segmentIntersectsPolygon(bottomRight, topRight, m_bounds) ||
           Math::segmentIntersectsPolygon(topRight, topLeft, m_bounds);
}
