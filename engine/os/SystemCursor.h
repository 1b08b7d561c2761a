#pragma once

#include "engine/base/Point.h"

#include <cstdint>
#include <memory>

namespace os {

class cWindow;

// A cursor shape made by a system cursor (iSystemCursor::createShape). Deleting the shape that is
// shown brings the system arrow back.
class iCursorShape
{
public:
    virtual ~iCursorShape() = default;
};

// The mouse cursor the system draws over the game window: the shapes it can take, the one it shows,
// and the part of the window it is kept in. Main thread only.
class iSystemCursor
{
public:
    virtual ~iSystemCursor() = default;

    // Shapes keep the alpha of their texels; without, only fully opaque texels show.
    virtual bool drawsAlphaShapes() const = 0;
    // A shape of width x height A8R8G8B8 texels (bytes B, G, R, A; each side 1 to 256), rows top
    // to bottom, packed; the hot spot is the pixel that points, kept inside the picture. Throws
    // Debug::Exception with the system's error when the shape cannot be made.
    virtual std::unique_ptr<iCursorShape> createShape(unsigned width, unsigned height, const uint8_t* texels,
                                                      Point hotSpot) = 0;
    // The cursor shows the shape (one this cursor made) from now on.
    virtual void show(const iCursorShape& shape) = 0;
    // The cursor shows the system's own arrow.
    virtual void showArrow() = 0;
    // No cursor over the window until the next show.
    virtual void hide() = 0;
    // While the window has the focus the mouse stays in the rectangle of its client area (pixels;
    // left and top included, right and bottom excluded).
    virtual void confine(int left, int top, int right, int bottom) = 0;
    // The mouse goes anywhere again.
    virtual void release() = 0;
};

// The cursor of SDL's video subsystem over one window, which must outlive it. Alpha shapes are SDL
// colour cursors; the arrow is SDL's default cursor. A video driver without cursors (SDL's
// offscreen one) gets shapes that show nothing.
class cSystemCursor : public iSystemCursor
{
public:
    explicit cSystemCursor(const cWindow& window);
    ~cSystemCursor() override;
    cSystemCursor(const cSystemCursor&) = delete;
    cSystemCursor& operator=(const cSystemCursor&) = delete;

    // X11 and Wayland cursors have alpha.
    bool drawsAlphaShapes() const override { return true; }
    std::unique_ptr<iCursorShape> createShape(unsigned width, unsigned height, const uint8_t* texels,
                                              Point hotSpot) override;
    void show(const iCursorShape& shape) override;
    void showArrow() override;
    void hide() override;
    void confine(int left, int top, int right, int bottom) override;
    void release() override;

private:
    const cWindow& m_window;
};

} // namespace os
