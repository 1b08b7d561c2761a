/*
 * Makes the OpenGL render device, the sole kind offered here, whatever kind is asked for. The
 * window is prepared for OpenGL before the device is built on it.
 */
#include "engine/base/Exception.h"
#include "engine/os/GlRenderDevice.h"
#include "engine/os/Window.h"

namespace os {

bool isOpenGlFirst(eDeviceKind) { return true; }

const char* requiredGraphicsInterface(eDeviceKind) { return "OpenGL 3.3"; }

// OpenGL alone: every kind asked for is it.
std::unique_ptr<iRenderDevice> createRenderDevice(cWindow& window, const sPresentParameters& parameters, eDeviceKind)
{
    try
    {
        window.makeForOpenGl();
        return std::make_unique<cGlRenderDevice>(window, parameters);
    }
    catch (const Debug::Exception& error)
    {
        // The new exception keeps the original message and adds advice; exceptions of other types
        // pass through unchanged.
        throw Debug::Exception("OpenGL 3.3: " + error.getMessage() +
                               " Update the graphics driver (Mesa or the graphics card's own).");
    }
}

} // namespace os
