#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace os {

class cWindow;

// Texel and back-buffer formats, laid out little-endian as the names read from the high bits:
// A8R8G8B8 is the 32-bit value 0xAARRGGBB (bytes B, G, R, A), X8R8G8B8 the same with the top byte
// unused (it reads back as 0xFF), R8G8B8 the bytes B, G, R, A4R4G4B4 and R5G6B5 16-bit values.
enum class eFormat
{
    A8R8G8B8,
    X8R8G8B8,
    A4R4G4B4,
    R5G6B5,
    R8G8B8,
};

// Bytes per texel of a format.
unsigned getFormatSize(eFormat format);

// A 4 x 4 transform for row vectors (point' = (x, y, z, 1) x m), m[row][column].
struct sMatrix4
{
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    sMatrix4 operator*(const sMatrix4& b) const;
};

// The sprite vertex: position (z unused), ARGB colour, texture coordinates. 24 bytes.
struct sVertex
{
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(sVertex) == 24);

// The untextured vertex of debug lines and points: position and ARGB colour. 16 bytes.
struct sColorVertex
{
    float x, y, z;
    uint32_t color;
};
static_assert(sizeof(sColorVertex) == 16);

enum class eBlend
{
    Zero,
    One,
    SrcAlpha,
    InvSrcAlpha,
    DestColor,
};

enum class eAddress
{
    Wrap,
    Clamp,
    Mirror,
};

enum class eFilter
{
    Point,
    Linear,
};

enum class ePrimitive
{
    TriangleList,
    TriangleStrip,
    LineList,
    PointList,
};

// Vertices that `primitives` primitives of the type take; 0 for none.
uint64_t getVertexCount(ePrimitive type, unsigned primitives);

// The render states the renderer sets. Colour writes blend as source x srcBlend + destination x
// destBlend when blending is on; the alpha test drops fragments whose alpha is 0; the colour is
// the vertex colour, times the bound texture when modulating. Points are 3 pixels wide.
struct sRenderState
{
    bool alphaBlend = false;
    eBlend srcBlend = eBlend::One;
    eBlend destBlend = eBlend::Zero;
    bool alphaTest = false;
    bool modulateTexture = false;
    eFilter filter = eFilter::Point;
    eAddress addressU = eAddress::Wrap;
    eAddress addressV = eAddress::Wrap;
    bool wireframe = false;

    bool operator==(const sRenderState&) const = default;
};

// A state whose every field differs from the state's: set before the state, it makes a device set each
// field anew (after a reset, which forgets them).
sRenderState oppositeOf(const sRenderState& state);

// What the back buffer and the window are made for, at creation and at every reset.
struct sPresentParameters
{
    unsigned width = 0; // back buffer
    unsigned height = 0;
    bool fullscreen = false;
    // The back-buffer format: X8R8G8B8 or R5G6B5.
    eFormat format = eFormat::X8R8G8B8;
    // Present waits for the vertical retrace.
    bool waitForRetrace = false;
};

// What testCooperativeLevel reports.
enum class eDeviceState
{
    Ready,
    // Lost, and cannot be reset yet.
    Lost,
    // Lost, and can be reset now.
    NotReset,
};

// What a device draws with, for the log and the hardware check.
struct sDeviceInfo
{
    // "Direct3D 9" or "OpenGL 3.3".
    std::string api;
    // The adapter's (or renderer's) own name; "" when unknown.
    std::string adapter;
    // Video memory in bytes as the driver reports it; 0 when unknown.
    uint64_t videoMemory = 0;
    // Textures must have power-of-two sides.
    bool powerOfTwoTextures = false;
};

// Which device to make: Automatic takes the first this system has (Windows: Direct3D 9, then
// OpenGL; elsewhere OpenGL alone).
enum class eDeviceKind
{
    Automatic,
    Direct3d9,
    OpenGl,
};

// The kind a setting names: "direct3d9" or "opengl" (any case); anything else is Automatic.
eDeviceKind parseDeviceKind(const std::string& name);
// Whether OpenGL is the first device this system tries for that kind, so the window is made for it.
bool isOpenGlFirst(eDeviceKind kind);
// What the graphics driver must offer for a device of that kind, as the player's message names it:
// "OpenGL 3.3", or on Windows "Direct3D 9 / OpenGL 3.3" when either will do.
const char* requiredGraphicsInterface(eDeviceKind kind);

// A texture: width x height texels of one format. It keeps its texels across device resets.
class iDeviceTexture
{
public:
    virtual ~iDeviceTexture() = default;
    virtual unsigned getWidth() const = 0;
    virtual unsigned getHeight() const = 0;
    virtual eFormat getFormat() const = 0;
    // Copies the texels into `texels`, rows top to bottom, packed (width x format size bytes each).
    virtual void read(uint8_t* texels) const = 0;
};

// A dynamic, write-only buffer of a fixed number of elements (vertices or 16-bit indices). It
// belongs to the device as it is now: every one must be released before a reset.
template <class T>
class iDynamicBuffer
{
public:
    virtual ~iDynamicBuffer() = default;
    virtual unsigned getCapacity() const = 0;
    // Discards the contents and gives the whole buffer to write; null when it cannot be mapped.
    // A locked buffer draws nothing.
    virtual T* lock() = 0;
    virtual void unlock() = 0;
};
using iVertexBuffer = iDynamicBuffer<sVertex>;
using iIndexBuffer = iDynamicBuffer<uint16_t>;

// The render device: the back buffer drawn into, its presentation in the window, textures,
// dynamic buffers and the states they are drawn with. Everything happens on the thread that made it.
// Coordinates reach the back buffer through the projection alone: x from -1 (left) to 1 (right), y
// from -1 (bottom) to 1 (top), pixel centres at half-integer positions of the back buffer.
class iRenderDevice
{
public:
    virtual ~iRenderDevice() = default;

    // Lifetime. A lost device draws nothing and presents nothing until reset.
    virtual eDeviceState testCooperativeLevel() = 0;
    // Applies new parameters to the back buffer and the window. Fails (false) while the device
    // cannot be reset or while a dynamic buffer still exists; the device then stays lost.
    virtual bool reset(const sPresentParameters& parameters) = 0;
    // Shows the back buffer in the window; false when the device is (or just became) lost.
    virtual bool present() = 0;
    virtual const sPresentParameters& getParameters() const = 0;
    virtual const sDeviceInfo& getInfo() const = 0;
    // Test hook: the device is lost from now on; testCooperativeLevel answers Lost this many
    // times, then NotReset. The next resets fail `failedResets` times.
    virtual void simulateDeviceLost(unsigned stillLostChecks = 0, unsigned failedResets = 0) = 0;

    // Resources. Texels are packed rows, top to bottom, in the format's layout; null when the
    // device cannot make the texture (size, format or memory).
    virtual std::unique_ptr<iDeviceTexture> createTexture(unsigned width, unsigned height, eFormat format,
                                                          const uint8_t* texels) = 0;
    // Null when the device is lost or the capacity is 0.
    virtual std::unique_ptr<iVertexBuffer> createVertexBuffer(unsigned vertices) = 0;
    virtual std::unique_ptr<iIndexBuffer> createIndexBuffer(unsigned indices) = 0;

    // Drawing, between beginScene and endScene.
    virtual void clear(uint32_t argb) = 0;
    // Clears a rectangle of the back buffer given in pixels from its top-left corner.
    virtual void clearRect(int left, int top, int right, int bottom, uint32_t argb) = 0;
    virtual void beginScene() = 0;
    virtual void endScene() = 0;
    virtual void setProjection(const sMatrix4& projection) = 0;
    virtual void setRenderState(const sRenderState& state) = 0;
    // Null samples nothing: the vertex colour alone is drawn.
    virtual void setTexture(const iDeviceTexture* texture) = 0;
    // A triangle list through 16-bit indices; indices [firstIndex, firstIndex + 3 x triangles) must
    // name vertices of [firstVertex, firstVertex + vertexCount). Ranges outside the buffers draw nothing.
    virtual void drawIndexed(const iVertexBuffer& vertices, const iIndexBuffer& indices, unsigned firstVertex,
                             unsigned vertexCount, unsigned firstIndex, unsigned triangles) = 0;
    virtual void draw(const iVertexBuffer& vertices, ePrimitive type, unsigned firstVertex, unsigned primitives) = 0;
    // Untextured primitives from memory.
    virtual void drawColored(ePrimitive type, const sColorVertex* vertices, unsigned primitives) = 0;

    // Reads a rectangle of the back buffer, rows top to bottom, packed, in the back buffer's format
    // (X8R8G8B8 reads 0xFF in its unused byte). False when the rectangle is not inside the back buffer.
    virtual bool readBackBuffer(unsigned x, unsigned y, unsigned width, unsigned height, uint8_t* pixels) const = 0;
};

// The device of that kind on the window; the window is made anew for OpenGL (cWindow::makeForOpenGl)
// before an OpenGL device is tried. A kind this system lacks is Automatic. Throws Debug::Exception naming each device tried and why it failed, and what
// to update, when none can be made.
std::unique_ptr<iRenderDevice> createRenderDevice(cWindow& window, const sPresentParameters& parameters,
                                                  eDeviceKind kind = eDeviceKind::Automatic);

} // namespace os
