#pragma once

#include "engine/os/RenderDevice.h"

// Setting up a render device to draw in back-buffer pixels.
namespace test {

// A window's back buffer of that size and format.
inline os::sPresentParameters windowed(unsigned width, unsigned height, os::eFormat format = os::eFormat::X8R8G8B8)
{
    os::sPresentParameters parameters;
    parameters.width = width;
    parameters.height = height;
    parameters.format = format;
    return parameters;
}

// Back-buffer pixels from (0, 0) at the top left to (width, height).
inline os::sMatrix4 pixelProjection(float width, float height)
{
    os::sMatrix4 projection;
    projection.m[0][0] = 2.0f / width;
    projection.m[1][1] = -2.0f / height;
    projection.m[3][0] = -1.0f;
    projection.m[3][1] = 1.0f;
    return projection;
}

} // namespace test
