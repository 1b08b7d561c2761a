#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Point.h"
#include "engine/base/Singleton.h"
#include "engine/base/Vector2.h"

struct sImage;
struct sSprite;

// The 2D renderer (implementation: cGraphics). Everything is drawn in game units: the game area,
// origin top left, y downwards, scaled uniformly onto the back buffer (the screen) and centred.
// Per frame: beginFrame, lockBuffers, any number of drawSprite, unlockBuffers, endFrame; a frame
// that could not begin (device lost) is skipped silently by every call.
class iGraphics : public Singleton<iGraphics>
{
public:
    using Event = DelegateList<iDelegate0<void>>;

    // Once per drawn frame, after the scene has ended and before presentation.
    Event onFrameRendered;
    // After every successful device reset; layout code places itself again here.
    Event onDeviceRestored;
    // At the start of every reset, before any device object is released.
    Event onDeviceLost;

    ~iGraphics() override = default;

    // The game size.
    virtual unsigned getWidth() const = 0;
    virtual unsigned getHeight() const = 0;
    virtual Point getSize() const = 0;
    // The back-buffer size.
    virtual unsigned getScreenWidth() const = 0;
    virtual unsigned getScreenHeight() const = 0;
    virtual Point getScreenSize() const = 0;
    virtual bool isFullscreen() const = 0;
    // A framed window of the game size fits the maximised-window area.
    virtual bool canShowWindowed() const = 0;
    // The screen size differs from the game size.
    virtual bool isScaled() const = 0;
    virtual float getScale() const = 0;
    // Top-left corner of the scaled game area on the back buffer.
    virtual Vector2 getOffset() const = 0;
    // A desktop point to game units.
    virtual Point screenToGame(Point screen) const = 0;
    // A point in game units to window-client pixels.
    virtual Point gameToScreen(Vector2 game) const = 0;
    // The device is reset (settings read again) at the next beginFrame.
    virtual void requestReset() = 0;

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    virtual void lockBuffers() = 0;
    virtual void unlockBuffers() = 0;
    virtual void drawSprite(const sSprite& sprite) = 0;

    // 0 off, 1 the normal pass then a wireframe pass, 2 wireframe only.
    virtual int getWireframeMode() const = 0;
    virtual void setWireframeMode(int mode) = 0;
    // The next endFrame does not present.
    virtual void skipNextPresent() = 0;

    // Debug lines and points in game units, drawn over the frame's sprites, unblended, then
    // forgotten; queued only while Debug/draw_debug_graphics is on (with enable_debug_features).
    virtual void addDebugPoint(Vector2 point, unsigned argb) = 0;
    virtual void addDebugLine(Vector2 from, Vector2 to, unsigned argb) = 0;
    // The next frame is drawn for capture: unscaled (game units are back-buffer pixels, unless the
    // game area is larger than the screen), without side fillers, and not presented.
    virtual void captureNextFrame() = 0;
    // The last frame as an A8R8G8B8 image of the game size (of the screen size when the game area
    // is larger than the screen), made at the first call after the frame; an onFrameRendered
    // handler is the place to ask. It stays valid until the end of the next drawn frame.
    virtual const sImage* getCapturedImage() = 0;
};
