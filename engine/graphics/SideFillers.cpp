/*
 * Paints the parts of the back buffer that the scaled game area leaves free. readSettings stores
 * the kind, the colour and the texture names; prepare turns them into two bars and, for textured
 * side bars, a vertex buffer. draw relies on what prepare left: m_mode decides whether anything is
 * painted, and a non-null m_vertices whether quads follow the bars. readSettings has to come
 * before prepare, since new texture names take effect only there.
 */
#include "engine/graphics/SideFillers.h"

#include "engine/base/Color.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iSettings.h"
#include "engine/base/iTexture.h"
#include "engine/graphics/iTextureData.h"

namespace {

constexpr unsigned kQuadVertices = 4;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

} // namespace

void cSideFillers::readSettings()
{
    const iSettings* settings = iSettings::getInstance();
    // Without a settings object the members keep their values, at first plain opaque black bars.
    if (!settings)
        return;
    m_textureKind = settings->get("SideFiller", "filler_type") == "texture";
    Color color(kOpaqueBlack);
    fromString(color, settings->get("SideFiller", "color"));
    m_color = color.toARGB();
    m_sides[0].settingName = settings->get("SideFiller", "texture_left");
    m_sides[1].settingName = settings->get("SideFiller", "texture_right");
}

void cSideFillers::prepare(os::iRenderDevice& device, const sMode& mode, const sScaling& scaling)
{
    // The buffer goes first, so an exception from loadTexture below leaves m_vertices null and
    // draw shows only the plain bars.
    releaseBuffer();
    m_mode = scaling.fillerMode;
    m_bars = {};
    const int screenWidth = int(mode.screenWidth);
    const int screenHeight = int(mode.screenHeight);
    if (m_mode == FILLER_LEFT_RIGHT)
    {
        const int width = int(scaling.offset.x);
        // On a screen 1920 pixels wide with an offset of 240, the bars span 0 to 240 and 1680 to
        // 1920.
        m_bars = {sBar{0, 0, width, screenHeight}, sBar{screenWidth - width, 0, screenWidth, screenHeight}};
    }
    else if (m_mode == FILLER_TOP_BOTTOM)
    {
        const int height = int(scaling.offset.y);
        m_bars = {sBar{0, 0, screenWidth, height}, sBar{0, screenHeight - height, screenWidth, screenHeight}};
    }

    if (m_mode != FILLER_LEFT_RIGHT || !m_textureKind)
    {
        // Textures are held only while they are drawn.
        release();
        return;
    }
    for (sSide& side : m_sides)
        loadTexture(side);
    m_vertices = device.createVertexBuffer(2 * kQuadVertices);
    if (m_vertices)
        fillQuads(mode, scaling);
}

void cSideFillers::fillQuads(const sMode& mode, const sScaling& scaling)
{
    os::sVertex* vertex = m_vertices->lock();
    if (!vertex)
    {
        // With the buffer gone, draw and isTextured fall back to plain bars.
        m_vertices.reset();
        return;
    }
    // The bars' width in game units.
    const float f = scaling.offset.x / scaling.scale;
    const float w = float(mode.gameWidth);
    const float h = float(mode.gameHeight);
    // The quads flank the game area: an offset of 240 at scale 1.5 gives f = 160, so with a game
    // width of 960 they span -160 to 0 and 960 to 1120.
    const float lefts[2] = {-f, w};
    for (size_t i = 0; i < m_sides.size(); ++i)
    {
        const iTextureData* data = m_sides[i].texture ? m_sides[i].texture->getTextureData() : nullptr;
        const Vector2 scale = data ? data->getScale() : Vector2(1.0f, 1.0f);
        const float x0 = lefts[i];
        const float x1 = x0 + f;
        // Top-left, top-right, bottom-left, bottom-right: one strip of two triangles.
        *vertex++ = {x0, 0.0f, 0.0f, kWhite, 0.0f, 0.0f};
        *vertex++ = {x1, 0.0f, 0.0f, kWhite, scale.x, 0.0f};
        *vertex++ = {x0, h, 0.0f, kWhite, 0.0f, scale.y};
        *vertex++ = {x1, h, 0.0f, kWhite, scale.x, scale.y};
    }
    m_vertices->unlock();
}

void cSideFillers::releaseBuffer() { m_vertices.reset(); }

void cSideFillers::release()
{
    releaseBuffer();
    for (sSide& side : m_sides)
        unloadTexture(side);
}

void cSideFillers::draw(os::iRenderDevice& device, const os::sMatrix4& gameProjection) const
{
    if (m_mode == FILLER_NONE)
        return;
    for (const sBar& bar : m_bars)
        device.clearRect(bar.left, bar.top, bar.right, bar.bottom, m_color);
    if (!m_vertices)
        return;
    device.setProjection(gameProjection);
    os::sRenderState state;
    state.modulateTexture = true;
    state.filter = os::eFilter::Linear;
    state.addressU = state.addressV = os::eAddress::Clamp;
    device.setRenderState(state);
    for (size_t i = 0; i < m_sides.size(); ++i)
    {
        const iTextureData* data = m_sides[i].texture ? m_sides[i].texture->getTextureData() : nullptr;
        device.setTexture(data ? data->getDeviceTexture() : nullptr);
        // Both quads share one buffer, so the right one starts at vertex 4.
        device.draw(*m_vertices, os::ePrimitive::TriangleStrip, unsigned(i) * kQuadVertices, 2);
    }
}

void cSideFillers::loadTexture(sSide& side)
{
    // A reset with the same setting keeps the texture rather than reading it again.
    if (side.texture && side.loadedName == side.settingName)
        return;
    // The old texture is given back under its own name before loadedName changes.
    unloadTexture(side);
    if (side.settingName.isEmpty())
        return;
    iResourceManager* resources = iResourceManager::getInstance();
    if (!resources)
        return;
    resources->load(side.settingName);
    // Set only once load has returned: if that throws, the side stays empty and unloadTexture has
    // nothing to give back.
    side.loadedName = side.settingName;
    side.texture = resources->getTexture(side.settingName);
}

// Unloads by loadedName, because readSettings may have changed settingName since the load.
// Clearing the name keeps a second call from unloading the same texture twice.
void cSideFillers::unloadTexture(sSide& side)
{
    if (!side.loadedName.isEmpty())
        if (iResourceManager* resources = iResourceManager::getInstance())
            resources->unload(side.loadedName);
    side.loadedName = RBS::String();
    side.texture = nullptr;
}
