#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Sprite.h"
#include "engine/base/iTexture.h"
#include "engine/graphics/TextureFormat.h"
#include "engine/os/RenderDevice.h"

#include <array>
#include <memory>
#include <vector>

// The sprites of a frame as quads in one pair of dynamic buffers, grouped into batches: runs of
// consecutive quads that share texture, blend flags and address modes, each drawn with one call.
// Indices are 16-bit, so the buffers hold at most kMaxSprites quads; when they are full the owner
// draws what they hold and locks them again (add answers Full).
class cSpriteBatch
{
public:
    // Four vertices per sprite, all addressable by 16-bit indices.
    static constexpr unsigned kMaxSprites = 65536 / 4;

    enum class eAddResult
    {
        Added,
        // Invisible: alpha 0, an empty rectangle, no texture, outside its stored pixels or the cull
        // rectangle, or the buffers are not locked.
        Dropped,
        // No room for another quad: nothing was written.
        Full,
    };

    // Capped to 1 .. kMaxSprites.
    static unsigned capCapacity(unsigned sprites);

    cSpriteBatch() = default;
    cSpriteBatch(const cSpriteBatch&) = delete;
    cSpriteBatch& operator=(const cSpriteBatch&) = delete;

    // Releases the buffers held and makes new ones for the capped number of sprites.
    void createBuffers(os::iRenderDevice& device, unsigned sprites);
    void releaseBuffers();
    unsigned getCapacity() const { return m_capacity; }

    // Empties the batch list and locks both buffers with discard; stays unlocked when either fails.
    void lock();
    // Unlocks both buffers and closes the pending batch.
    void unlock();
    bool isLocked() const { return m_vertices != nullptr; }

    // What add needs of the frame: sprites must overlap the cull rectangle (game units); with
    // halfAlpha (wireframe) their alpha is halved.
    void setCullRect(const Rect& cull) { m_cull = cull; }
    void setHalfAlpha(bool halfAlpha) { m_halfAlpha = halfAlpha; }

    // Appends the sprite's quad, breaking the batch when its key changes.
    eAddResult add(const sSprite& sprite);

    // Draws the closed batches in order and returns the triangles drawn. filtered: bilinear
    // filtering for every batch (the display is scaled); wireframeOnly: unblended wireframe.
    unsigned draw(os::iRenderDevice& device, bool filtered, bool wireframeOnly) const;

    unsigned getBatchCount() const { return unsigned(m_batches.size()); }
    unsigned getIndexCount() const { return m_indexCount; }

    // A quad's corners in game units: top left, top right, bottom left, bottom right.
    using sCorners = std::array<Vector2, 4>;

private:
    struct sBatch
    {
        // The key.
        iTexture* texture = nullptr;
        unsigned flags = 0;
        int addressU = 0;
        int addressV = 0;
        // The quads.
        unsigned firstVertex = 0;
        unsigned vertexCount = 0;
        unsigned firstIndex = 0;
        unsigned triangles = 0;
    };

    // Closes the pending batch when the sprite's key differs from it, and opens the sprite's.
    void continueBatch(const sSprite& sprite);
    // Writes the quad's four vertices (texture coordinates from the image part) and six indices.
    void writeQuad(const sCorners& corners, const Rect& image, const sTextureRegion& region, sTextureSize textureSize,
                   uint32_t argb);

    std::unique_ptr<os::iVertexBuffer> m_vertexBuffer;
    std::unique_ptr<os::iIndexBuffer> m_indexBuffer;
    unsigned m_capacity = 0;
    os::sVertex* m_vertices = nullptr; // locked memory
    uint16_t* m_indices = nullptr;
    unsigned m_vertexCount = 0;
    unsigned m_indexCount = 0;
    sBatch m_pending;
    std::vector<sBatch> m_batches;
    Rect m_cull;
    bool m_halfAlpha = false;
};
