/*
 * Holds the device-independent helpers of the renderer: state inversion, format and vertex sizes,
 * matrix products and the parsing of a device setting. They keep no state of their own, and the
 * size functions answer 0 for a value outside their enum.
 */
#include "engine/os/RenderDevice.h"

#include <algorithm>
#include <cctype>

namespace os {

sRenderState oppositeOf(const sRenderState& state)
{
    sRenderState opposite;
    opposite.alphaBlend = !state.alphaBlend;
    // Any value but Zero turns into Zero, and Zero into One, so the result differs whatever the
    // input: SrcAlpha gives Zero.
    opposite.srcBlend = state.srcBlend == eBlend::Zero ? eBlend::One : eBlend::Zero;
    opposite.destBlend = state.destBlend == eBlend::Zero ? eBlend::One : eBlend::Zero;
    opposite.alphaTest = !state.alphaTest;
    opposite.modulateTexture = !state.modulateTexture;
    opposite.filter = state.filter == eFilter::Point ? eFilter::Linear : eFilter::Point;
    opposite.addressU = state.addressU == eAddress::Wrap ? eAddress::Clamp : eAddress::Wrap;
    opposite.addressV = state.addressV == eAddress::Wrap ? eAddress::Clamp : eAddress::Wrap;
    opposite.wireframe = !state.wireframe;
    return opposite;
}

unsigned getFormatSize(eFormat format)
{
    switch (format)
    {
    case eFormat::A8R8G8B8:
    case eFormat::X8R8G8B8: return 4;
    case eFormat::R8G8B8: return 3;
    case eFormat::A4R4G4B4:
    case eFormat::R5G6B5: return 2;
    }
    return 0;
}

sMatrix4 sMatrix4::operator*(const sMatrix4& b) const
{
    sMatrix4 product;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            float sum = 0.0f;
            // With row vectors, a * b applies a first and then b, so the order of the operands
            // matters.
            for (int k = 0; k < 4; ++k)
                sum += m[row][k] * b.m[k][column];
            product.m[row][column] = sum;
        }
    return product;
}

uint64_t getVertexCount(ePrimitive type, unsigned primitives)
{
    // Needed for strips, where 0 primitives would otherwise count 2 vertices.
    if (primitives == 0)
        return 0;
    switch (type)
    {
    case ePrimitive::TriangleList:
        // Widened before multiplying: 2,000,000,000 triangles take 6,000,000,000 vertices, more
        // than 32 bits hold.
        return uint64_t(primitives) * 3;
    case ePrimitive::TriangleStrip:
        return uint64_t(primitives) + 2;
    case ePrimitive::LineList:
        return uint64_t(primitives) * 2;
    case ePrimitive::PointList:
        return primitives;
    }
    return 0;
}

eDeviceKind parseDeviceKind(const std::string& name)
{
    std::string lower = name;
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "direct3d9")
        return eDeviceKind::Direct3d9;
    if (lower == "opengl")
        return eDeviceKind::OpenGl;
    return eDeviceKind::Automatic;
}

} // namespace os
