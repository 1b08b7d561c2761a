#pragma once

#include "engine/base/String.h"
#include "engine/graphics/DisplayScaling.h"
#include "engine/os/RenderDevice.h"

#include <array>
#include <memory>

class iTexture;

// What covers the back buffer outside the scaled game area: two bars of a plain colour, and for
// bars left and right, when the settings ask for textures, two textured quads over them.
// Settings, section SideFiller: filler_type (exactly "texture" for textures), color (red, green,
// blue, alpha 0 to 255; opaque black by default), texture_left and texture_right (texture
// resource names). The textures are loaded through the resource manager while they are used.
class cSideFillers
{
public:
    // A rectangle of the back buffer in pixels, right and bottom excluded.
    struct sBar
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;

        bool operator==(const sBar&) const = default;
    };

    cSideFillers() = default;
    ~cSideFillers() { release(); }
    cSideFillers(const cSideFillers&) = delete;
    cSideFillers& operator=(const cSideFillers&) = delete;

    void readSettings();
    // The bars of the scaling and, for textured bars left and right, the textures and the quads
    // over them. At the renderer's construction and after every reset. A texture name that cannot
    // be loaded throws as the resource manager does.
    void prepare(os::iRenderDevice& device, const sMode& mode, const sScaling& scaling);
    // The device's buffer goes before a reset.
    void releaseBuffer();
    // The buffer and the textures go.
    void release();
    // Clears the bars to the colour, then draws the textured quads in game units through the
    // projection. Nothing without bars.
    void draw(os::iRenderDevice& device, const os::sMatrix4& gameProjection) const;

    eFillerMode getMode() const { return m_mode; }
    // Left and right, or top and bottom.
    const std::array<sBar, 2>& getBars() const { return m_bars; }
    uint32_t getColor() const { return m_color; }
    // The bars are covered with textures.
    bool isTextured() const { return m_vertices != nullptr; }

private:
    struct sSide
    {
        RBS::String settingName; // texture_left or texture_right
        RBS::String loadedName;
        iTexture* texture = nullptr;
    };

    // The texture of the side's setting in place of the one it holds.
    static void loadTexture(sSide& side);
    static void unloadTexture(sSide& side);
    void fillQuads(const sMode& mode, const sScaling& scaling);

    bool m_textureKind = false;
    uint32_t m_color = 0xFF000000u;
    eFillerMode m_mode = FILLER_NONE;
    std::array<sBar, 2> m_bars;
    std::array<sSide, 2> m_sides;
    std::unique_ptr<os::iVertexBuffer> m_vertices;
};
