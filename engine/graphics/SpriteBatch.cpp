/*
 * Gathers sprites as quads in one vertex and one index buffer and draws them with as few state
 * changes as their order allows. After createBuffers, a frame runs lock, add for each sprite,
 * unlock, then draw. add culls and trims a sprite, continueBatch decides whether it joins the open
 * batch m_pending, and writeQuad appends its vertices and indices. draw sees only the closed
 * batches in m_batches, and unlock closes the last one.
 */
#include "engine/graphics/SpriteBatch.h"

#include "engine/base/MathUtils.h"
#include "engine/base/iTexture.h"
#include "engine/graphics/iTextureData.h"

#include <algorithm>

namespace {

// Added to every texture coordinate.
constexpr float kTexelBias = 0.0001f;

os::eAddress toAddress(int address)
{
    switch (address)
    {
    case UI::TEXTURE_ADDRESS_CLAMP: return os::eAddress::Clamp;
    case UI::TEXTURE_ADDRESS_MIRROR: return os::eAddress::Mirror;
    default: return os::eAddress::Wrap;
    }
}

// Overlay wins when both flags are set. It yields source x destination + destination x source
// alpha: over a destination of 0.5, a source of 0.8 with alpha 0.5 gives 0.4 + 0.25 = 0.65.
void setBlend(os::sRenderState& state, unsigned flags)
{
    if (flags & UI::BLEND_OVERLAY)
    {
        state.srcBlend = os::eBlend::DestColor;
        state.destBlend = os::eBlend::SrcAlpha;
    }
    else if (flags & UI::BLEND_ADDITIVE)
    {
        state.srcBlend = os::eBlend::SrcAlpha;
        state.destBlend = os::eBlend::One;
    }
    else
    {
        state.srcBlend = os::eBlend::SrcAlpha;
        state.destBlend = os::eBlend::InvSrcAlpha;
    }
}

// Without a matrix the point stays as it is. Quads are laid out around their centre, so a world
// matrix turns and scales a sprite about that centre and its translation places it.
Vector2 transform(const Vector2& point, const Matrix3* world) { return world ? point * *world : point; }

// The part of the image a sprite draws (image pixels) and its quad's corners around the centre of
// the quad.
struct sQuad
{
    Rect image;
    Vector2 topLeft;
    Vector2 bottomRight;
};

// When neither axis repeats, trims the quad to the stored pixels, keeping it centred where the
// whole logical rectangle would be; false when it draws none of them.
bool trimToStoredPixels(const sSprite& sprite, const sTextureRegion& region, sQuad& quad)
{
    const Vector2 size = sprite.rect.max - sprite.rect.min;
    quad.image = sprite.rect;
    // One repeating axis is enough to skip the trimming: the rectangle may reach past the image on
    // purpose, so it is kept whole and the region's origin is not applied.
    if (sprite.addressU == UI::TEXTURE_ADDRESS_WRAP || sprite.addressV == UI::TEXTURE_ADDRESS_WRAP)
    {
        quad.bottomRight = size * 0.5f;
        quad.topLeft = -quad.bottomRight;
        return true;
    }
    Rect& r = quad.image;
    // From logical image coordinates to those of the stored pixels. On x, a rectangle from 0 to 32
    // with logicalOrigin 6 becomes 6 to 38; stored pixels from 10 to 30 cut it to 10 to 30. The
    // centre stays that of the uncut rectangle, 22, so the quad runs from -12 to 8.
    r.translate(region.logicalOrigin);
    const Rect stored(region.origin, region.origin + region.size);
    if (!Math::rectsOverlap(r, stored))
        return false;
    r.min = Vector2(std::max(r.min.x, stored.min.x), std::max(r.min.y, stored.min.y));
    r.max = Vector2(std::min(r.max.x, stored.max.x), std::min(r.max.y, stored.max.y));
    const Vector2 centre = sprite.rect.min + size * 0.5f + region.logicalOrigin;
    quad.topLeft = r.min - centre;
    quad.bottomRight = r.max - centre;
    return true;
}

// The quad's corners in game units: top left, top right, bottom left, bottom right.
cSpriteBatch::sCorners placeCorners(const sQuad& quad, const Matrix3* world)
{
    return {
        transform(quad.topLeft, world),
        transform(Vector2(quad.bottomRight.x, quad.topLeft.y), world),
        transform(Vector2(quad.topLeft.x, quad.bottomRight.y), world),
        transform(quad.bottomRight, world),
    };
}

// Under a rotation any corner can be the outermost, so all four are compared. add culls by this
// box, which may let through a turned quad that lies just outside the area.
Rect boundsOf(const cSpriteBatch::sCorners& corners)
{
    Rect bounds(corners[0], corners[0]);
    for (const Vector2& corner : corners)
    {
        bounds.min = Vector2(std::min(bounds.min.x, corner.x), std::min(bounds.min.y, corner.y));
        bounds.max = Vector2(std::max(bounds.max.x, corner.x), std::max(bounds.max.y, corner.y));
    }
    return bounds;
}

} // namespace

// writeQuad stores 16-bit indices, which reach 65536 vertices or 16384 sprites; kMaxSprites must
// stay within that. The lower bound keeps the buffers from having no elements.
unsigned cSpriteBatch::capCapacity(unsigned sprites) { return std::clamp(sprites, 1u, kMaxSprites); }

void cSpriteBatch::createBuffers(os::iRenderDevice& device, unsigned sprites)
{
    releaseBuffers();
    m_capacity = capCapacity(sprites);
    m_vertexBuffer = device.createVertexBuffer(m_capacity * 4);
    m_indexBuffer = device.createIndexBuffer(m_capacity * 6);
    // A batch holds at least one sprite, so no frame's list grows past this.
    m_batches.reserve(m_capacity);
}

void cSpriteBatch::releaseBuffers()
{
    // Has to precede the resets, which would leave m_vertices and m_indices dangling, and the
    // clear, since unlock may still push the pending batch.
    unlock();
    m_vertexBuffer.reset();
    m_indexBuffer.reset();
    m_batches.clear();
}

void cSpriteBatch::lock()
{
    // A second call while locked keeps the sprites gathered so far instead of starting over.
    if (isLocked() || !m_vertexBuffer || !m_indexBuffer)
        return;
    m_pending = sBatch();
    m_batches.clear();
    m_vertexCount = 0;
    m_indexCount = 0;
    m_indices = m_indexBuffer->lock();
    m_vertices = m_indices ? m_vertexBuffer->lock() : nullptr;
    // Both buffers are locked or neither: when the vertex lock fails, the index lock is undone.
    if (!m_vertices && m_indices)
    {
        m_indexBuffer->unlock();
        m_indices = nullptr;
    }
}

void cSpriteBatch::unlock()
{
    if (!isLocked())
        return;
    m_vertexBuffer->unlock();
    m_indexBuffer->unlock();
    m_vertices = nullptr;
    m_indices = nullptr;
    // Closes the last batch. A frame without sprites leaves m_batches empty, and draw returns 0.
    if (m_pending.triangles > 0)
        m_batches.push_back(m_pending);
}

// Dropped means that the sprite has nothing to show or lies outside m_cull. Full changes nothing,
// so the caller can unlock, draw, lock and add the same sprite again.
cSpriteBatch::eAddResult cSpriteBatch::add(const sSprite& sprite)
{
    if (!isLocked() || sprite.color.a == 0.0f || !sprite.texture || sprite.rect.max == sprite.rect.min)
        return eAddResult::Dropped;
    const iTextureData* data = sprite.texture->getTextureData();
    if (!data)
        return eAddResult::Dropped;
    const sTextureSize textureSize = data->getTextureSize();
    if (textureSize.width == 0 || textureSize.height == 0)
        return eAddResult::Dropped;
    const sTextureRegion& region = sprite.texture->getRegion();

    sQuad quad;
    if (!trimToStoredPixels(sprite, region, quad))
        return eAddResult::Dropped;
    const sCorners corners = placeCorners(quad, sprite.world);
    if (!Math::rectsOverlap(boundsOf(corners), m_cull))
        return eAddResult::Dropped;
    // Tested after the culling, so an invisible sprite never reports Full. The indices need no
    // test of their own: they grow by 6 for every 4 vertices, as the buffers were sized.
    if (m_vertexCount + 4 > m_capacity * 4)
        return eAddResult::Full;

    Color color = sprite.color;
    if (m_halfAlpha)
        color.a *= 0.5f;
    // Comes before writeQuad, which counts the new quad into m_pending.
    continueBatch(sprite);
    writeQuad(corners, quad.image, region, textureSize, color.toARGB());
    return eAddResult::Added;
}

// Only neighbours in call order are merged, because blending depends on the drawing order:
// textures A, A, B, A make three batches. The first sprite replaces the empty m_pending rather
// than closing it.
void cSpriteBatch::continueBatch(const sSprite& sprite)
{
    if (m_vertexCount == 0)
        m_pending = sBatch{sprite.texture, sprite.flags, sprite.addressU, sprite.addressV};
    else if (sprite.texture != m_pending.texture || sprite.flags != m_pending.flags ||
             sprite.addressU != m_pending.addressU || sprite.addressV != m_pending.addressV)
    {
        m_batches.push_back(m_pending);
        // The new batch starts where the buffers end now: after two sprites, at vertex 8 and index
        // 12.
        m_pending = sBatch{sprite.texture, sprite.flags, sprite.addressU, sprite.addressV, m_vertexCount, 0,
                           m_indexCount, 0};
    }
}

void cSpriteBatch::writeQuad(const sCorners& corners, const Rect& image, const sTextureRegion& region,
                             sTextureSize textureSize, uint32_t argb)
{
    // Texture coordinates of the four corners of the image part.
    const float inverseWidth = 1.0f / float(textureSize.width);
    const float inverseHeight = 1.0f / float(textureSize.height);
    const Vector2 imageCorners[4] = {image.min, Vector2(image.max.x, image.min.y), Vector2(image.min.x, image.max.y),
                                     image.max};
    os::sVertex* vertex = m_vertices + m_vertexCount;
    for (int i = 0; i < 4; ++i, ++vertex)
    {
        const Vector2& p = imageCorners[i];
        vertex->x = corners[i].x;
        vertex->y = corners[i].y;
        vertex->z = 0.0f;
        vertex->color = argb;
        // For a region at (100, 50) of size 30 x 20, stored 20 wide and 30 high, the image's top
        // left (100, 50) maps to (120, 50), the stored top right, and its bottom right (130, 70)
        // to (100, 80), the stored bottom left.
        if (region.rotated)
        {
            // The stored pixels are turned a quarter turn clockwise.
            vertex->u = (region.origin.x + region.size.y - (p.y - region.origin.y)) * inverseWidth + kTexelBias;
            vertex->v = (region.origin.y + (p.x - region.origin.x)) * inverseHeight + kTexelBias;
        }
        else
        {
            vertex->u = p.x * inverseWidth + kTexelBias;
            vertex->v = p.y * inverseHeight + kTexelBias;
        }
    }

    // Indices count from the start of the vertex buffer, not of the batch. The second sprite gets
    // 4, 6, 5 and 5, 6, 7: two triangles of the same winding that share the diagonal.
    const uint16_t q = uint16_t(m_vertexCount);
    uint16_t* index = m_indices + m_indexCount;
    index[0] = q;
    index[1] = uint16_t(q + 2);
    index[2] = uint16_t(q + 1);
    index[3] = uint16_t(q + 1);
    index[4] = uint16_t(q + 2);
    index[5] = uint16_t(q + 3);

    m_pending.triangles += 2;
    m_pending.vertexCount += 4;
    m_vertexCount += 4;
    m_indexCount += 6;
}

// Changes nothing in the batch, so one frame can be drawn repeatedly, for example filled and then
// as wireframe, until the next lock. Returns the number of triangles submitted.
unsigned cSpriteBatch::draw(os::iRenderDevice& device, bool filtered, bool wireframeOnly) const
{
    if (!m_vertexBuffer || !m_indexBuffer)
        return 0;
    unsigned triangles = 0;
    const iTextureData* bound = nullptr;
    for (const sBatch& batch : m_batches)
    {
        os::sRenderState state;
        setBlend(state, batch.flags);
        // Blending and alpha test go on and off together; wireframe drawing turns both off
        // whatever the flags say.
        state.alphaBlend = state.alphaTest = !(batch.flags & UI::BLEND_IGNORE_ALPHA) && !wireframeOnly;
        state.modulateTexture = true;
        state.filter = filtered || (batch.flags & UI::BLEND_USE_FILTERING) ? os::eFilter::Linear : os::eFilter::Point;
        state.addressU = toAddress(batch.addressU);
        state.addressV = toAddress(batch.addressV);
        state.wireframe = wireframeOnly;
        device.setRenderState(state);
        // Sub-textures of one atlas share their data: bind it once. Every batch has data (add
        // drops sprites without), so the first one binds.
        const iTextureData* data = batch.texture->getTextureData();
        if (data != bound)
        {
            device.setTexture(data->getDeviceTexture());
            bound = data;
        }
        device.drawIndexed(*m_vertexBuffer, *m_indexBuffer, batch.firstVertex, batch.vertexCount, batch.firstIndex,
                           batch.triangles);
        triangles += batch.triangles;
    }
    return triangles;
}
