#pragma once

#include "engine/base/Color.h"
#include "engine/base/Matrix3.h"
#include "engine/base/Rect.h"
#include "engine/base/Sprite.h"
#include "engine/base/iGraphics.h"

#include <vector>

namespace test {

// A renderer that draws nothing and keeps what it was given: every sprite (its world matrix
// copied, since the caller's matrix may change after the call) and every debug line and point.
// The game size, the screen with the game area's place on it, and whether a window fits are
// settable; until the screen is set it is the game area, unscaled.
class RecordingGraphics : public iGraphics
{
public:
    struct sDrawnSprite
    {
        Rect rect;
        iTexture* texture = nullptr;
        // The identity when the sprite came without one.
        Matrix3 world;
        Color color;
        unsigned flags = 0;
        int addressU = 0;
        int addressV = 0;
    };
    struct sDebugLine
    {
        Vector2 from;
        Vector2 to;
        unsigned argb = 0;
    };

    // The sprites since the last clear.
    std::vector<sDrawnSprite> sprites;
    // Debug points are lines from the point to itself.
    std::vector<sDebugLine> debugLines;
    int resetRequests = 0;
    int frames = 0;
    bool windowFits = true;

    void setGameSize(unsigned width, unsigned height)
    {
        m_width = width;
        m_height = height;
    }
    // A back buffer of width x height with the game area's top-left corner at the offset.
    void setScreen(unsigned width, unsigned height, Vector2 offset)
    {
        m_screenWidth = width;
        m_screenHeight = height;
        m_offset = offset;
    }
    // Fires onDeviceRestored, as a device reset ends.
    void restoreDevice() { onDeviceRestored.fire(); }
    void clear()
    {
        sprites.clear();
        debugLines.clear();
    }

    unsigned getWidth() const override { return m_width; }
    unsigned getHeight() const override { return m_height; }
    Point getSize() const override { return Point(int(m_width), int(m_height)); }
    unsigned getScreenWidth() const override { return m_screenWidth ? m_screenWidth : m_width; }
    unsigned getScreenHeight() const override { return m_screenHeight ? m_screenHeight : m_height; }
    Point getScreenSize() const override { return Point(int(getScreenWidth()), int(getScreenHeight())); }
    bool isFullscreen() const override { return false; }
    bool canShowWindowed() const override { return windowFits; }
    bool isScaled() const override { return false; }
    float getScale() const override { return 1.0f; }
    Vector2 getOffset() const override { return m_offset; }
    Point screenToGame(Point screen) const override { return screen; }
    Point gameToScreen(Vector2 game) const override { return Point(int(game.x), int(game.y)); }
    void requestReset() override { ++resetRequests; }

    void beginFrame() override {}
    void endFrame() override { ++frames; }
    void lockBuffers() override {}
    void unlockBuffers() override {}
    void drawSprite(const sSprite& sprite) override
    {
        sDrawnSprite& drawn = sprites.emplace_back();
        drawn.rect = sprite.rect;
        drawn.texture = sprite.texture;
        if (sprite.world)
            drawn.world = *sprite.world;
        drawn.color = sprite.color;
        drawn.flags = sprite.flags;
        drawn.addressU = sprite.addressU;
        drawn.addressV = sprite.addressV;
    }

    int getWireframeMode() const override { return m_wireframe; }
    void setWireframeMode(int mode) override { m_wireframe = mode; }
    void skipNextPresent() override {}
    void addDebugPoint(Vector2 point, unsigned argb) override { debugLines.push_back({point, point, argb}); }
    void addDebugLine(Vector2 from, Vector2 to, unsigned argb) override { debugLines.push_back({from, to, argb}); }
    void captureNextFrame() override {}
    const sImage* getCapturedImage() override { return nullptr; }

private:
    unsigned m_width = 1024;
    unsigned m_height = 768;
    // 0: the game size.
    unsigned m_screenWidth = 0;
    unsigned m_screenHeight = 0;
    Vector2 m_offset;
    int m_wireframe = 0;
};

} // namespace test
