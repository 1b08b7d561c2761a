/*
 * Draws sprites and untextured primitives through OpenGL into an offscreen framebuffer, which
 * present() blits to the window before swapping. The constructor builds the program, sampler and
 * vertex stream, then applyParameters() shapes the window and back buffer and forceState() brings
 * OpenGL in line with m_state. From then on the state setters send only what differs from the
 * cached values, so changing OpenGL state behind them breaks later draws. Textures and buffers
 * hold weak references to the context and may outlive the device, but live buffers make reset()
 * refuse. While m_lost is set, clearing, drawing and presenting do nothing until a reset()
 * succeeds.
 */
#include "engine/os/GlRenderDevice.h"

#include "engine/base/Exception.h"
#include "engine/os/GlLibrary.h"
#include "engine/os/GlShaders.h"
#include "engine/os/Window.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace os {

namespace {

// Uploads and read-backs bind here, so the drawing unit 0 keeps its texture.
constexpr GLenum kTransferUnit = GL_TEXTURE1;

// internalFormat is what OpenGL stores; format and type describe the caller's memory. The same
// pair serves the upload, the texture read-back and the back buffer read-back, so all of them
// agree on the byte order.
struct sGlFormat
{
    GLenum internalFormat;
    GLenum format;
    GLenum type;
};

// Every layout of eFormat as OpenGL reads it from little-endian memory. Texels are stored with 8
// bits per channel: the 4- and 5-bit channels widen exactly and read back unchanged.
sGlFormat getGlFormat(eFormat format)
{
    switch (format)
    {
    // The value 0x80FF0000 lies in memory as 00 00 FF 80, which GL_BGRA takes as blue 0, green 0,
    // red 255, alpha 128.
    case eFormat::A8R8G8B8: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
    // The store has no alpha, so the fourth byte is dropped on upload and comes back as 255 when
    // read.
    case eFormat::X8R8G8B8: return {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
    // The _REV type puts the first component in the lowest bits: blue in bits 0-3, then green,
    // red, and alpha in bits 12-15.
    case eFormat::A4R4G4B4: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
    case eFormat::R5G6B5: return {GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case eFormat::R8G8B8: return {GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE};
    }
    return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
}

GLenum getGlBlend(eBlend blend)
{
    switch (blend)
    {
    case eBlend::Zero: return GL_ZERO;
    case eBlend::One: return GL_ONE;
    case eBlend::SrcAlpha: return GL_SRC_ALPHA;
    case eBlend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case eBlend::DestColor: return GL_DST_COLOR;
    }
    return GL_ONE;
}

GLint getGlAddress(eAddress address)
{
    switch (address)
    {
    case eAddress::Wrap: return GL_REPEAT;
    case eAddress::Clamp: return GL_CLAMP_TO_EDGE;
    case eAddress::Mirror: return GL_MIRRORED_REPEAT;
    }
    return GL_REPEAT;
}

GLint getGlFilter(eFilter filter) { return filter == eFilter::Linear ? GL_LINEAR : GL_NEAREST; }

GLenum getGlPrimitive(ePrimitive type)
{
    switch (type)
    {
    case ePrimitive::TriangleList: return GL_TRIANGLES;
    case ePrimitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    case ePrimitive::LineList: return GL_LINES;
    case ePrimitive::PointList: return GL_POINTS;
    }
    return GL_POINTS;
}

// OpenGL may hold several error flags and GetError() returns one per call, hence the loop.
// createTexture() starts with this so that an error left by earlier calls is not taken for a
// failed upload.
void clearErrors(cGlContext& gl)
{
    while (gl.GetError() != GL_NO_ERROR)
    {
    }
}

// While a buffer is bound, OpenGL takes these pointer arguments as byte offsets into it.
const void* byteOffset(size_t offset) { return reinterpret_cast<const void*>(offset); }

// The attribute layout of a vertex type over the buffer bound to GL_ARRAY_BUFFER.
void setVertexLayout(cGlContext& gl, bool textured)
{
    // Both vertex types must keep three position floats at byte 0 and the colour at byte 12;
    // sVertex also has two texture coordinates at byte 16. A change to either struct has to be
    // matched here.
    const GLsizei stride = textured ? sizeof(sVertex) : sizeof(sColorVertex);
    // These calls record into the vertex array object that the caller has bound, together with the
    // current GL_ARRAY_BUFFER. A draw then needs to bind only that object.
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(0));
    gl.EnableVertexAttribArray(1);
    // GL_BGRA as the size swaps red and blue, so a little-endian ARGB colour reaches the shader as
    // RGBA. OpenGL accepts it only with normalisation on, which maps 255 to 1.0.
    gl.VertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, byteOffset(12));
    if (textured)
    {
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(16));
    }
}

// Owns one OpenGL texture name. Once the context is gone, the destructor and read() do nothing, so
// a texture may be destroyed after its device.
class cGlTexture final : public iDeviceTexture
{
public:
    cGlTexture(const std::shared_ptr<cGlContext>& context, GLuint name, unsigned width, unsigned height,
               eFormat format)
        : m_context(context), m_name(name), m_width(width), m_height(height), m_format(format)
    {
    }
    ~cGlTexture() override
    {
        if (const auto context = m_context.lock())
            context->DeleteTextures(1, &m_name);
    }

    unsigned getWidth() const override { return m_width; }
    unsigned getHeight() const override { return m_height; }
    eFormat getFormat() const override { return m_format; }
    // Copies the texels out in the texture's own format. The caller provides room for width *
    // height texels; the memory stays untouched if the context is gone.
    void read(uint8_t* texels) const override
    {
        const auto context = m_context.lock();
        if (!context || !texels)
            return;
        const sGlFormat format = getGlFormat(m_format);
        context->ActiveTexture(kTransferUnit);
        context->BindTexture(GL_TEXTURE_2D, m_name);
        // Rows follow each other without padding: 3 texels of R8G8B8 take 9 bytes, where OpenGL's
        // default alignment of 4 would make them 12.
        context->PixelStorei(GL_PACK_ALIGNMENT, 1);
        context->GetTexImage(GL_TEXTURE_2D, 0, format.format, format.type, texels);
        context->BindTexture(GL_TEXTURE_2D, 0);
        // setTexture() binds to whichever unit is active, so unit 0 has to be selected again.
        context->ActiveTexture(GL_TEXTURE0);
    }

    GLuint getName() const { return m_name; }

private:
    std::weak_ptr<cGlContext> m_context;
    GLuint m_name;
    unsigned m_width;
    unsigned m_height;
    eFormat m_format;
};

// A dynamic buffer in video memory, mapped with invalidation to be written. A vertex buffer
// carries its attribute layout.
template <class T>
class cGlBuffer final : public iDynamicBuffer<T>
{
public:
    static constexpr bool kVertices = std::is_same_v<T, sVertex>;

    // Allocates the storage without contents; they are undefined until a lock() has been written
    // to.
    cGlBuffer(const std::shared_ptr<cGlContext>& context, unsigned capacity)
        : m_context(context), m_capacity(capacity)
    {
        cGlContext& gl = *context;
        gl.GenBuffers(1, &m_name);
        if constexpr (kVertices)
        {
            gl.GenVertexArrays(1, &m_layout);
            // Bound before the layout is set, as otherwise the attributes would be recorded into
            // the vertex array object used last.
            gl.BindVertexArray(m_layout);
            gl.BindBuffer(GL_ARRAY_BUFFER, m_name);
            gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(getByteSize()), nullptr, GL_STREAM_DRAW);
            setVertexLayout(gl, true);
        }
        else
        {
            // Binding to GL_ELEMENT_ARRAY_BUFFER would change the vertex array object that happens
            // to be bound; the copy target belongs to none.
            gl.BindBuffer(GL_COPY_WRITE_BUFFER, m_name);
            gl.BufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(getByteSize()), nullptr, GL_STREAM_DRAW);
        }
        // reset() refuses while this count is above 0. The destructor takes the buffer off again
        // if the context still exists.
        ++gl.liveDynamicBuffers;
    }
    ~cGlBuffer() override
    {
        const auto context = m_context.lock();
        if (!context)
            return;
        // A buffer destroyed while locked is unmapped first, which still needs its name.
        unlock();
        context->DeleteBuffers(1, &m_name);
        if (m_layout)
            context->DeleteVertexArrays(1, &m_layout);
        --context->liveDynamicBuffers;
    }

    unsigned getCapacity() const override { return m_capacity; }
    // A second lock() without an unlock() returns the same pointer. The result is null when the
    // context is gone or the mapping fails, and after a failed mapping the next call tries again.
    T* lock() override
    {
        const auto context = m_context.lock();
        if (!context)
            return nullptr;
        if (!m_locked)
        {
            context->BindBuffer(GL_COPY_WRITE_BUFFER, m_name);
            // Invalidation lets the driver hand out fresh memory instead of waiting for draws that
            // still read the old one. The old contents are lost, so whatever is drawn next must be
            // written anew after a lock.
            m_locked = static_cast<T*>(context->MapBufferRange(GL_COPY_WRITE_BUFFER, 0, GLsizeiptr(getByteSize()),
                                                               GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        }
        return m_locked;
    }
    void unlock() override
    {
        const auto context = m_context.lock();
        if (!context || !m_locked)
            return;
        // Another buffer may have been bound to this target since lock(), and UnmapBuffer() acts
        // on the bound one.
        context->BindBuffer(GL_COPY_WRITE_BUFFER, m_name);
        context->UnmapBuffer(GL_COPY_WRITE_BUFFER);
        m_locked = nullptr;
    }

    // The draw methods skip a locked buffer, since OpenGL refuses to draw from one that is mapped.
    bool isLocked() const { return m_locked != nullptr; }
    GLuint getName() const { return m_name; }
    GLuint getLayout() const { return m_layout; }

private:
    size_t getByteSize() const { return size_t(m_capacity) * sizeof(T); }

    std::weak_ptr<cGlContext> m_context;
    unsigned m_capacity;
    GLuint m_name = 0;
    GLuint m_layout = 0;
    T* m_locked = nullptr;
};

using cGlVertexBuffer = cGlBuffer<sVertex>;
using cGlIndexBuffer = cGlBuffer<uint16_t>;

// Returns a shader that the caller must delete. On failure it deletes the shader itself and throws
// with the compiler's log, cut to 1023 characters.
GLuint compileShader(cGlContext& gl, GLenum type, const char* source)
{
    const GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
    {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
        gl.DeleteShader(shader);
        throw Debug::Exception("Can't compile a shader: " + RBS::String::fromUtf8(log));
    }
    return shader;
}

} // namespace

// m_gl refers into *m_context, so m_context must stay declared before it: members are initialised
// in the order of declaration.
cGlRenderDevice::cGlRenderDevice(cWindow& window, const sPresentParameters& parameters)
    : m_window(window),
      m_context(std::make_shared<cGlContext>(window.getSdlWindow())),
      m_gl(*m_context),
      m_parameters(parameters)
{
    // The destructor does not run for a constructor that throws, so the handler frees what has
    // been created so far. Names that are still 0 are ignored by the delete calls.
    try
    {
        createProgram();
        m_gl.GenSamplers(1, &m_sampler);
        // A sampler object overrides the filter and wrap settings of the texture on its unit, so
        // these follow the render state whichever texture is bound.
        m_gl.BindSampler(0, m_sampler);
        m_gl.GenBuffers(1, &m_colorStream);
        m_gl.GenVertexArrays(1, &m_colorLayout);
        // The layout remembers m_colorStream although the buffer has no storage yet; drawColored()
        // supplies it with each draw.
        m_gl.BindVertexArray(m_colorLayout);
        m_gl.BindBuffer(GL_ARRAY_BUFFER, m_colorStream);
        setVertexLayout(m_gl, false);
        m_gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
        m_info.api = "OpenGL 3.3";
        if (const GLubyte* renderer = m_gl.GetString(GL_RENDERER))
            m_info.adapter = reinterpret_cast<const char*>(renderer);
        m_info.videoMemory = queryGlVideoMemory();
        m_gl.PointSize(3.0f);
        // createTexture() and readBackBuffer() handle rows without padding and rely on these two
        // alignments staying 1.
        m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        m_gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        applyParameters();
        // Needs the program in use and the sampler created, because it sets uniforms and sampler
        // parameters.
        forceState(m_state);
    }
    catch (...)
    {
        releaseResources();
        throw;
    }
}

cGlRenderDevice::~cGlRenderDevice() { releaseResources(); }

void cGlRenderDevice::releaseResources()
{
    releaseBackBuffer();
    m_gl.DeleteVertexArrays(1, &m_colorLayout);
    m_gl.DeleteBuffers(1, &m_colorStream);
    m_gl.DeleteSamplers(1, &m_sampler);
    m_gl.DeleteProgram(m_program);
    m_colorLayout = m_colorStream = m_sampler = m_program = 0;
}

void cGlRenderDevice::createProgram()
{
    const GLuint vertexShader = compileShader(m_gl, GL_VERTEX_SHADER, kSpriteVertexShader);
    GLuint fragmentShader = 0;
    try
    {
        fragmentShader = compileShader(m_gl, GL_FRAGMENT_SHADER, kSpriteFragmentShader);
    }
    catch (...)
    {
        // The vertex shader is held only in a local variable, so releaseResources() could not free
        // it.
        m_gl.DeleteShader(vertexShader);
        throw;
    }
    m_program = m_gl.CreateProgram();
    m_gl.AttachShader(m_program, vertexShader);
    m_gl.AttachShader(m_program, fragmentShader);
    m_gl.LinkProgram(m_program);
    // An attached shader lives on until its program is deleted, so the program now owns both.
    m_gl.DeleteShader(vertexShader);
    m_gl.DeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    m_gl.GetProgramiv(m_program, GL_LINK_STATUS, &linked);
    // m_program is already set here, so the constructor's handler deletes the program after this
    // throw.
    if (!linked)
    {
        char log[1024] = {};
        m_gl.GetProgramInfoLog(m_program, sizeof(log), nullptr, log);
        throw Debug::Exception("Can't link the shader program: " + RBS::String::fromUtf8(log));
    }
    // Uniform calls act on the program in use. The device never switches to another, so the later
    // setters rely on this one call.
    m_gl.UseProgram(m_program);
    m_projectionLocation = m_gl.GetUniformLocation(m_program, "projection");
    m_useTextureLocation = m_gl.GetUniformLocation(m_program, "useTexture");
    m_alphaTestLocation = m_gl.GetUniformLocation(m_program, "alphaTest");
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_program, "image"), 0);
    setProjection(sMatrix4());
}

// Corrects m_parameters in place, so getParameters() reports what is really used: a width of 0
// becomes 1 and a requested A8R8G8B8 becomes X8R8G8B8.
void cGlRenderDevice::applyParameters()
{
    m_parameters.width = std::clamp(m_parameters.width, 1u, unsigned(cWindow::kMaxSide));
    m_parameters.height = std::clamp(m_parameters.height, 1u, unsigned(cWindow::kMaxSide));
    if (m_parameters.format != eFormat::R5G6B5)
        m_parameters.format = eFormat::X8R8G8B8;

    SDL_Window* window = m_gl.getWindow();
    if (m_parameters.fullscreen)
    {
        // Without a window manager nobody resizes a full-screen window (SDL would still report
        // the desktop's size): it covers the desktop before it goes full screen.
        SDL_SetWindowPosition(window, 0, 0);
        SDL_SetWindowSize(window, int(m_parameters.width), int(m_parameters.height));
        // This mode keeps the desktop's resolution, so the drawable area may differ from the back
        // buffer; present() then scales the picture.
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    else
    {
        // Read before showWindowed() can change the flags. SDL's desktop full-screen flag includes
        // this bit, so the test covers it.
        const bool wasFullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        m_window.showWindowed(m_parameters.width, m_parameters.height, wasFullscreen);
    }
    SDL_GL_SetSwapInterval(m_parameters.waitForRetrace ? 1 : 0);

    releaseBackBuffer();
    createBackBuffer();
}

// Leaves the new framebuffer bound, as clears and draws go to whatever is bound. If it throws,
// both names are already stored and the next releaseBackBuffer() frees them.
void cGlRenderDevice::createBackBuffer()
{
    m_gl.GenRenderbuffers(1, &m_colorBuffer);
    m_gl.BindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    m_gl.RenderbufferStorage(GL_RENDERBUFFER, m_parameters.format == eFormat::R5G6B5 ? GL_RGB565 : GL_RGB8,
                             GLsizei(m_parameters.width), GLsizei(m_parameters.height));
    m_gl.GenFramebuffers(1, &m_framebuffer);
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    m_gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    if (m_gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw Debug::Exception(RBS::String::printf("Can't create a back buffer of %u x %u pixels.",
                                                   m_parameters.width, m_parameters.height));
    m_gl.Viewport(0, 0, GLsizei(m_parameters.width), GLsizei(m_parameters.height));
    // New storage has undefined contents. clear() would not do here: during a reset() of a lost
    // device m_lost is still set and it would return at once.
    fillClear(0xFF000000u);
}

void cGlRenderDevice::releaseBackBuffer()
{
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    m_gl.DeleteFramebuffers(1, &m_framebuffer);
    m_gl.DeleteRenderbuffers(1, &m_colorBuffer);
    // With the names at 0 a repeated call deletes nothing, as on the first applyParameters().
    m_framebuffer = m_colorBuffer = 0;
}

// Each check of a lost device uses up one of the simulated ones: after simulateDeviceLost(2, 0)
// the calls return Lost, Lost, then NotReset until a reset() succeeds.
eDeviceState cGlRenderDevice::testCooperativeLevel()
{
    if (!m_lost)
        return eDeviceState::Ready;
    if (m_stillLostChecks > 0)
    {
        --m_stillLostChecks;
        return eDeviceState::Lost;
    }
    return eDeviceState::NotReset;
}

// A refused reset leaves the device lost even if it was ready before. Textures do not block a
// reset and keep their contents, since the context stays the same.
bool cGlRenderDevice::reset(const sPresentParameters& parameters)
{
    bool refused = m_stillLostChecks > 0 || m_gl.liveDynamicBuffers > 0;
    // Counted down only when nothing else refuses: with m_failedResets at 1, the first otherwise
    // acceptable reset fails and the next one goes through.
    if (!refused && m_failedResets > 0)
    {
        --m_failedResets;
        refused = true;
    }
    if (refused)
    {
        m_lost = true;
        return false;
    }
    m_parameters = parameters;
    applyParameters();
    forceState(m_state);
    m_lost = false;
    return true;
}

bool cGlRenderDevice::present()
{
    if (m_lost)
        return false;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(m_gl.getWindow(), &drawableWidth, &drawableHeight);
    // Equal sizes are copied pixel for pixel; otherwise the picture is stretched over the whole
    // drawable with linear filtering, without keeping its proportions.
    const bool sameSize = drawableWidth == int(m_parameters.width) && drawableHeight == int(m_parameters.height);
    m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    m_gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    m_gl.BlitFramebuffer(0, 0, GLint(m_parameters.width), GLint(m_parameters.height), 0, 0, drawableWidth,
                         drawableHeight, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(m_gl.getWindow());
    // Binds the back buffer for both reading and drawing again; without this the next frame would
    // be drawn into the window's own buffer.
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    return true;
}

void cGlRenderDevice::simulateDeviceLost(unsigned stillLostChecks, unsigned failedResets)
{
    m_lost = true;
    m_stillLostChecks = stillLostChecks;
    m_failedResets = failedResets;
}

// Returns null for missing texels, a side of 0 or above the OpenGL limit, and for an upload that
// OpenGL reports as failed. The texels must be packed without row padding.
std::unique_ptr<iDeviceTexture> cGlRenderDevice::createTexture(unsigned width, unsigned height, eFormat format,
                                                               const uint8_t* texels)
{
    if (!texels || width == 0 || height == 0 || width > unsigned(m_maxTextureSize) ||
        height > unsigned(m_maxTextureSize))
        return nullptr;
    const sGlFormat glFormat = getGlFormat(format);
    clearErrors(m_gl);
    GLuint name = 0;
    m_gl.GenTextures(1, &name);
    m_gl.ActiveTexture(kTransferUnit);
    m_gl.BindTexture(GL_TEXTURE_2D, name);
    // Only level 0 is uploaded; this tells OpenGL not to expect further mipmap levels.
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(glFormat.internalFormat), GLsizei(width), GLsizei(height), 0,
                    glFormat.format, glFormat.type, texels);
    m_gl.BindTexture(GL_TEXTURE_2D, 0);
    m_gl.ActiveTexture(GL_TEXTURE0);
    if (m_gl.GetError() != GL_NO_ERROR)
    {
        m_gl.DeleteTextures(1, &name);
        return nullptr;
    }
    return std::make_unique<cGlTexture>(m_context, name, width, height, format);
}

std::unique_ptr<iVertexBuffer> cGlRenderDevice::createVertexBuffer(unsigned vertices)
{
    // OpenGL cannot map a range of length 0, so an empty buffer could never be locked.
    if (vertices == 0)
        return nullptr;
    return std::make_unique<cGlVertexBuffer>(m_context, vertices);
}

std::unique_ptr<iIndexBuffer> cGlRenderDevice::createIndexBuffer(unsigned indices)
{
    if (indices == 0)
        return nullptr;
    return std::make_unique<cGlIndexBuffer>(m_context, indices);
}

// Splits the colour into channels from 0 to 1: 0xFF804020 gives red 128/255, green 64/255, blue
// 32/255 and alpha 1. It ignores m_lost, which its callers check where it matters.
void cGlRenderDevice::fillClear(uint32_t argb)
{
    m_gl.ClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                    float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f);
    m_gl.Clear(GL_COLOR_BUFFER_BIT);
}

void cGlRenderDevice::clear(uint32_t argb)
{
    if (!m_lost)
        fillClear(argb);
}

// right and bottom are exclusive. The rectangle is cut to the back buffer, and one that ends up
// empty or inverted clears nothing.
void cGlRenderDevice::clearRect(int left, int top, int right, int bottom, uint32_t argb)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, int(m_parameters.width));
    bottom = std::min(bottom, int(m_parameters.height));
    if (m_lost || left >= right || top >= bottom)
        return;
    m_gl.Enable(GL_SCISSOR_TEST);
    // OpenGL counts rows from the bottom: in a back buffer 600 high, top 100 and bottom 150 give a
    // scissor box at y 450 with height 50.
    m_gl.Scissor(left, int(m_parameters.height) - bottom, right - left, bottom - top);
    fillClear(argb);
    // Left on, the scissor test would also cut later draws, full clears and the blit in present().
    m_gl.Disable(GL_SCISSOR_TEST);
}

void cGlRenderDevice::endScene()
{
    if (!m_lost)
        m_gl.Flush();
}

void cGlRenderDevice::setProjection(const sMatrix4& projection)
{
    // A row-major matrix read as column-major is its transpose: projection * v in the shader is the
    // row vector v times the matrix.
    m_gl.UniformMatrix4fv(m_projectionLocation, 1, GL_FALSE, &projection.m[0][0]);
}

void cGlRenderDevice::setRenderState(const sRenderState& state)
{
    const sRenderState old = m_state;
    m_state = state;
    if (state.alphaBlend != old.alphaBlend)
        state.alphaBlend ? m_gl.Enable(GL_BLEND) : m_gl.Disable(GL_BLEND);
    if (state.srcBlend != old.srcBlend || state.destBlend != old.destBlend)
        m_gl.BlendFunc(getGlBlend(state.srcBlend), getGlBlend(state.destBlend));
    if (state.alphaTest != old.alphaTest)
        m_gl.Uniform1i(m_alphaTestLocation, state.alphaTest);
    // Texturing needs both the state and a bound texture; with either missing, the vertex colour
    // is drawn alone. setTexture() applies the same rule from its side.
    if (state.modulateTexture != old.modulateTexture)
        setUseTexture(state.modulateTexture && m_textureBound);
    if (state.filter != old.filter)
    {
        m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, getGlFilter(state.filter));
        m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, getGlFilter(state.filter));
    }
    if (state.addressU != old.addressU)
        m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, getGlAddress(state.addressU));
    if (state.addressV != old.addressV)
        m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, getGlAddress(state.addressV));
    if (state.wireframe != old.wireframe)
        m_gl.PolygonMode(GL_FRONT_AND_BACK, state.wireframe ? GL_LINE : GL_FILL);
}

void cGlRenderDevice::forceState(sRenderState state)
{
    // Every field differs from its opposite, so each is set.
    m_state = oppositeOf(state);
    // Holds the opposite of the value that setRenderState() will pass to setUseTexture(), which
    // would otherwise return early and leave the uniform unsent.
    m_useTexture = !(state.modulateTexture && m_textureBound);
    setRenderState(state);
}

void cGlRenderDevice::setUseTexture(bool use)
{
    if (use == m_useTexture)
        return;
    m_useTexture = use;
    m_gl.Uniform1i(m_useTextureLocation, use);
}

// Null unbinds. The cast requires a texture made by this kind of device, as the static_cast does
// not check it.
void cGlRenderDevice::setTexture(const iDeviceTexture* texture)
{
    m_gl.BindTexture(GL_TEXTURE_2D, texture ? static_cast<const cGlTexture*>(texture)->getName() : 0);
    m_textureBound = texture != nullptr;
    setUseTexture(m_state.modulateTexture && m_textureBound);
}

// Indices count from the start of the vertex buffer; firstVertex and vertexCount only promise the
// range they fall in, so 8 and 4 mean indices 8 to 11. Calls that fail the checks below draw
// nothing and report nothing.
void cGlRenderDevice::drawIndexed(const iVertexBuffer& vertices, const iIndexBuffer& indices, unsigned firstVertex,
                                  unsigned vertexCount, unsigned firstIndex, unsigned triangles)
{
    const auto& vertexBuffer = static_cast<const cGlVertexBuffer&>(vertices);
    const auto& indexBuffer = static_cast<const cGlIndexBuffer&>(indices);
    // 64-bit sums keep huge arguments from wrapping around and slipping past the capacity checks.
    const uint64_t indexCount = uint64_t(triangles) * 3;
    if (m_lost || triangles == 0 || vertexCount == 0 || vertexBuffer.isLocked() || indexBuffer.isLocked() ||
        uint64_t(firstVertex) + vertexCount > vertexBuffer.getCapacity() ||
        firstIndex + indexCount > indexBuffer.getCapacity())
        return;
    m_gl.BindVertexArray(vertexBuffer.getLayout());
    // The index buffer binding is part of the vertex array object, so it must come after
    // BindVertexArray().
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.getName());
    m_gl.DrawRangeElements(GL_TRIANGLES, firstVertex, firstVertex + vertexCount - 1, GLsizei(indexCount),
                           GL_UNSIGNED_SHORT, byteOffset(size_t(firstIndex) * sizeof(uint16_t)));
}

void cGlRenderDevice::draw(const iVertexBuffer& vertices, ePrimitive type, unsigned firstVertex, unsigned primitives)
{
    const auto& vertexBuffer = static_cast<const cGlVertexBuffer&>(vertices);
    const uint64_t count = getVertexCount(type, primitives);
    if (m_lost || count == 0 || vertexBuffer.isLocked() || firstVertex + count > vertexBuffer.getCapacity())
        return;
    m_gl.BindVertexArray(vertexBuffer.getLayout());
    m_gl.DrawArrays(getGlPrimitive(type), GLint(firstVertex), GLsizei(count));
}

// Copies the caller's vertices into m_colorStream, so the memory need only live until the call
// returns.
void cGlRenderDevice::drawColored(ePrimitive type, const sColorVertex* vertices, unsigned primitives)
{
    const uint64_t count = getVertexCount(type, primitives);
    if (m_lost || count == 0 || !vertices || count * sizeof(sColorVertex) > uint64_t(INT32_MAX))
        return;
    m_gl.BindVertexArray(m_colorLayout);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_colorStream);
    // Giving the buffer new storage for each draw spares waiting for an earlier draw that may
    // still read the old one.
    m_gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(sColorVertex)), vertices, GL_STREAM_DRAW);
    // These vertices have no texture coordinates, so texturing goes off for this draw and then
    // returns to what the state setters chose.
    const bool useTexture = m_useTexture;
    setUseTexture(false);
    m_gl.DrawArrays(getGlPrimitive(type), 0, GLsizei(count));
    setUseTexture(useTexture);
}

// Takes y from the top and returns rows top-down and unpadded in the back buffer's format. An area
// reaching outside the back buffer is refused as a whole.
bool cGlRenderDevice::readBackBuffer(unsigned x, unsigned y, unsigned width, unsigned height, uint8_t* pixels) const
{
    if (!pixels || width == 0 || height == 0 || uint64_t(x) + width > m_parameters.width ||
        uint64_t(y) + height > m_parameters.height)
        return false;
    const sGlFormat format = getGlFormat(m_parameters.format);
    m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    // With a back buffer 600 high, y 10 and height 20 are read from OpenGL row 570.
    m_gl.ReadPixels(GLint(x), GLint(m_parameters.height - y - height), GLsizei(width), GLsizei(height),
                    format.format, format.type, pixels);
    // OpenGL reads bottom-up.
    const size_t pitch = size_t(width) * getFormatSize(m_parameters.format);
    std::vector<uint8_t> row(pitch);
    // Swaps rows from the outside in: of 5 rows, 0 and 4, then 1 and 3 change places, and row 2
    // stays.
    for (unsigned top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    {
        uint8_t* upper = pixels + top * pitch;
        uint8_t* lower = pixels + bottom * pitch;
        std::memcpy(row.data(), upper, pitch);
        std::memcpy(upper, lower, pitch);
        std::memcpy(lower, row.data(), pitch);
    }
    return true;
}

} // namespace os
