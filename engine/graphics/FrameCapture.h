#pragma once

#include "engine/graphics/Image.h"
#include "engine/os/RenderDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

// Frames read back from the back buffer as images in memory. An image shows the last frame whose
// scene had ended when it was made, and stays valid until the end of the next drawn frame: a
// caller of one frame's onFrameRendered may keep using it through the whole next frame, even
// while that frame captures an image of its own.
class cFrameCapture
{
public:
    // The next frame is drawn for capture; the frame's end disarms it.
    void arm() { m_armed = true; }
    bool isArmed() const { return m_armed; }

    // A frame's scene has ended: images made from now on show it.
    void onSceneEnded() { ++m_frame; }
    // The frame has ended, its onFrameRendered handlers too: the images of earlier frames expire.
    void onFrameEnded();

    // The top-left width x height pixels of the back buffer as an A8R8G8B8 image, made at the
    // first call after a scene ended and the same until the next one ends. Throws
    // "Can't create surface for texture saving" when the back buffer is smaller, and the text of
    // "error_bad_pixel_format" for a back-buffer format other than X8R8G8B8 and R5G6B5.
    const sImage* getImage(const os::iRenderDevice& device, unsigned width, unsigned height);
    // Frees every image.
    void release() { m_captures.clear(); }

    size_t getImageCount() const { return m_captures.size(); }

private:
    struct sCapture
    {
        sImage image;
        std::vector<uint8_t> pixels;
        uint64_t frame = 0;
    };

    // Oldest first; at most two.
    std::vector<std::unique_ptr<sCapture>> m_captures;
    uint64_t m_frame = 0;
    bool m_armed = false;
};
