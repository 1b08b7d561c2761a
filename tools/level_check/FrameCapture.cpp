/*
 * Draws the control tree once with capturing switched on and returns the picture as tightly packed
 * RGBA bytes, throwing when the graphics deliver none.
 */
#include "tools/level_check/FrameCapture.h"

#include "engine/base/Exception.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/PixelConversion.h"
#include "engine/ui/ControlTree.h"

sFrame captureFrame(cGraphics& graphics)
{
    graphics.captureNextFrame();
    graphics.beginFrame();
    graphics.lockBuffers();
    UI::drawAll([](UI::cControl* control) {
        control->updateTransform();
        control->draw();
    });
    graphics.unlockBuffers();
    graphics.endFrame();
    const sImage* image = graphics.getCapturedImage();
    if (!image)
        throw Debug::Exception("No frame could be captured.");
    sFrame frame{image->width, image->height, std::vector<uint8_t>(size_t(image->width) * image->height * 4)};
    // Converts the whole image as one row of width * height pixels, which requires source rows
    // without padding between them.
    unpackRow(image->pixels, TEXTURE_LOAD_FORMAT_A8R8G8B8, image->width * image->height, CHANNEL_ORDER_RGBA,
              frame.rgba.data());
    return frame;
}
