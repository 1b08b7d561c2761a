#include "engine/base/Exception.h"
#include "engine/os/GlRenderDevice.h"
#include "engine/os/Window.h"
#include "engine/os/windows/D3d9Library.h"
#include "engine/os/windows/D3d9RenderDevice.h"

namespace os {

bool isOpenGlFirst(eDeviceKind kind) { return kind == eDeviceKind::OpenGl; }

const char* requiredGraphicsInterface(eDeviceKind kind)
{
    switch (kind)
    {
    case eDeviceKind::Direct3d9:
        return "Direct3D 9";
    case eDeviceKind::OpenGl:
        return "OpenGL 3.3";
    case eDeviceKind::Automatic:
        break;
    }
    return "Direct3D 9 / OpenGL 3.3";
}

// Direct3D 9 first, OpenGL where it fails; a kind asked for is tried alone. Direct3D draws on a window
// not made for OpenGL (on one that is, Wine's draws through a window of its own). The OpenGL device's
// figures make no Direct3D device.
std::unique_ptr<iRenderDevice> createRenderDevice(cWindow& window, const sPresentParameters& parameters,
                                                  eDeviceKind kind)
{
    RBS::String failures;
    if (kind != eDeviceKind::OpenGl)
        try
        {
            return std::make_unique<cD3d9RenderDevice>(window, parameters);
        }
        catch (const Debug::Exception& error)
        {
            failures = "Direct3D 9: " + error.getMessage() + " ";
        }
    if (kind != eDeviceKind::Direct3d9)
        try
        {
            const cD3d9LeftAlone leftAlone;
            window.makeForOpenGl();
            return std::make_unique<cGlRenderDevice>(window, parameters);
        }
        catch (const Debug::Exception& error)
        {
            failures += "OpenGL 3.3: " + error.getMessage() + " ";
        }
    throw Debug::Exception(failures + "Update the graphics card's driver (and DirectX 9).");
}

} // namespace os
