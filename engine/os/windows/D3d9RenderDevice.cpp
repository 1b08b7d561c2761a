/*
 * Draws textured and coloured primitives through Direct3D 9. The constructor creates the device,
 * sets the states that stay fixed and forces the changeable ones; afterwards setRenderState sends
 * only what differs from m_state. Textures live in the managed pool and survive a reset, while
 * dynamic buffers live in the default pool, are counted in m_buffers and must be gone before
 * reset. Draw calls open the scene when needed and present closes it. Once m_lost is set, drawing
 * and buffer creation are refused until a reset succeeds.
 */
#include "engine/os/windows/D3d9RenderDevice.h"

#include "engine/base/Exception.h"
#include "engine/os/Window.h"
#include "engine/os/windows/D3d9Library.h"
#include "engine/os/windows/WindowHandle.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <type_traits>

namespace os {

namespace {

// These tell the device how sVertex and sColorVertex lie in memory: position, colour and, for the
// first, one pair of texture coordinates. A change to the fields of either struct needs a matching
// change here.
constexpr DWORD kTexturedFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kColoredFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

RBS::String describeResult(const char* what, HRESULT result)
{
    // Gives text such as "Creating the Direct3D 9 device failed (0x8876086C).", with the result
    // always padded to eight digits.
    return RBS::String::printf("%s failed (0x%08lX).", what, static_cast<unsigned long>(result));
}

HWND getWindowHandle(SDL_Window* window)
{
    const HWND handle = findWindowHandle(window);
    if (!handle)
        throw Debug::Exception("The game window has no Windows handle: " + RBS::String::fromUtf8(SDL_GetError()));
    return handle;
}

// Accepts null and leaves null behind, so cleanup code can call it whether or not the object was
// ever made.
template <class T>
void release(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

// The memory layout of a face format; R8G8B8 is Direct3D's 24-bit one.
D3DFORMAT getLayout(eFormat format)
{
    switch (format)
    {
    case eFormat::A8R8G8B8:
        return D3DFMT_A8R8G8B8;
    case eFormat::X8R8G8B8:
        return D3DFMT_X8R8G8B8;
    case eFormat::A4R4G4B4:
        return D3DFMT_A4R4G4B4;
    case eFormat::R5G6B5:
        return D3DFMT_R5G6B5;
    case eFormat::R8G8B8:
        return D3DFMT_R8G8B8;
    }
    return D3DFMT_A8R8G8B8;
}

unsigned getLayoutSize(D3DFORMAT layout)
{
    switch (layout)
    {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 4;
    case D3DFMT_R8G8B8:
        return 3;
    // Stands for the 16-bit layouts; a layout of another size needs a case of its own.
    default:
        return 2;
    }
}

// A channel of `bits` bits widened to 8, so that narrowing gives it back.
uint32_t widenChannel(uint32_t value, unsigned bits) { return (value << (8 - bits)) | (value >> (2 * bits - 8)); }

// One texel of a layout as 0xAARRGGBB; layouts without alpha read 0xFF.
uint32_t readTexel(D3DFORMAT layout, const uint8_t* texel)
{
    // Cleared first because 2 or 3 bytes may be copied; they land in the low end and the rest must
    // read 0.
    uint32_t value = 0;
    std::memcpy(&value, texel, getLayoutSize(layout));
    switch (layout)
    {
    case D3DFMT_A8R8G8B8:
        return value;
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R8G8B8:
        return value | 0xFF000000u;
    case D3DFMT_A4R4G4B4:
        // Multiplying by 0x11 repeats a 4-bit digit in both halves of the byte: 0xA becomes 0xAA
        // and 0xF becomes 0xFF, so the full range is reached.
        return ((value >> 12) & 15) * 0x11000000u | ((value >> 8) & 15) * 0x110000u | ((value >> 4) & 15) * 0x1100u |
               (value & 15) * 0x11u;
    case D3DFMT_R5G6B5:
        // A 5-bit 16 widens to 128 | 4 = 132, and 31 to 248 | 7 = 255. A 6-bit 32 widens to 128 |
        // 2 = 130.
        return 0xFF000000u | widenChannel((value >> 11) & 31, 5) << 16 | widenChannel((value >> 5) & 63, 6) << 8 |
               widenChannel(value & 31, 5);
    case D3DFMT_X1R5G5B5:
        return 0xFF000000u | widenChannel((value >> 10) & 31, 5) << 16 | widenChannel((value >> 5) & 31, 5) << 8 |
               widenChannel(value & 31, 5);
    default:
        return value;
    }
}

void writeTexel(D3DFORMAT layout, uint32_t argb, uint8_t* texel)
{
    uint32_t value = argb;
    switch (layout)
    {
    case D3DFMT_A4R4G4B4:
        // Keeps the upper four bits of each channel: 0xFF80C040 becomes 0xF8C4.
        value = (argb >> 28) << 12 | ((argb >> 20) & 15) << 8 | ((argb >> 12) & 15) << 4 | ((argb >> 4) & 15);
        break;
    case D3DFMT_R5G6B5:
        // Keeps the upper 5, 6 and 5 bits and drops alpha: 0xFFFF8000 becomes 31 << 11 | 32 << 5 =
        // 0xFC00.
        value = ((argb >> 19) & 31) << 11 | ((argb >> 10) & 63) << 5 | ((argb >> 3) & 31);
        break;
    default:
        break;
    }
    // Copies only the layout's own bytes, so for R8G8B8 the alpha byte on top falls away.
    std::memcpy(texel, &value, getLayoutSize(layout));
}

// Copies rows of texels from one layout to another: the same layout byte for byte (but X8R8G8B8,
// whose unused byte reads 0xFF), another through 0xAARRGGBB.
void copyTexels(D3DFORMAT from, const uint8_t* source, size_t sourcePitch, D3DFORMAT to, uint8_t* target,
                size_t targetPitch, unsigned width, unsigned height)
{
    const unsigned fromSize = getLayoutSize(from);
    const unsigned toSize = getLayoutSize(to);
    // Both sides advance by their pitch, since a locked surface may pad its rows beyond width
    // times texel size.
    for (unsigned row = 0; row < height; ++row, source += sourcePitch, target += targetPitch)
    {
        if (from == to && to != D3DFMT_X8R8G8B8)
        {
            std::memcpy(target, source, size_t(width) * toSize);
            continue;
        }
        for (unsigned column = 0; column < width; ++column)
            writeTexel(to, readTexel(from, source + column * fromSize), target + column * toSize);
    }
}

D3DBLEND getD3dBlend(eBlend blend)
{
    switch (blend)
    {
    case eBlend::Zero:
        return D3DBLEND_ZERO;
    case eBlend::One:
        return D3DBLEND_ONE;
    case eBlend::SrcAlpha:
        return D3DBLEND_SRCALPHA;
    case eBlend::InvSrcAlpha:
        return D3DBLEND_INVSRCALPHA;
    case eBlend::DestColor:
        return D3DBLEND_DESTCOLOR;
    }
    return D3DBLEND_ONE;
}

D3DTEXTUREADDRESS getD3dAddress(eAddress address)
{
    switch (address)
    {
    case eAddress::Wrap:
        return D3DTADDRESS_WRAP;
    case eAddress::Clamp:
        return D3DTADDRESS_CLAMP;
    case eAddress::Mirror:
        return D3DTADDRESS_MIRROR;
    }
    return D3DTADDRESS_WRAP;
}

D3DPRIMITIVETYPE getD3dPrimitive(ePrimitive type)
{
    switch (type)
    {
    case ePrimitive::TriangleList:
        return D3DPT_TRIANGLELIST;
    case ePrimitive::TriangleStrip:
        return D3DPT_TRIANGLESTRIP;
    case ePrimitive::LineList:
        return D3DPT_LINELIST;
    case ePrimitive::PointList:
        return D3DPT_POINTLIST;
    }
    return D3DPT_POINTLIST;
}

// Owns one reference to the Direct3D texture and releases it at the end. It knows two formats: the
// one the texels are stored in, and the one the caller asked for, which getFormat and read keep
// to. An R8G8B8 texture is stored as X8R8G8B8, for example, yet reads back with 3 bytes per texel.
class cD3d9Texture final : public iDeviceTexture
{
public:
    cD3d9Texture(IDirect3DTexture9* texture, D3DFORMAT stored, unsigned width, unsigned height, eFormat format)
        : m_texture(texture), m_stored(stored), m_width(width), m_height(height), m_format(format)
    {}
    ~cD3d9Texture() override { m_texture->Release(); }

    unsigned getWidth() const override { return m_width; }
    unsigned getHeight() const override { return m_height; }
    eFormat getFormat() const override { return m_format; }
    void read(uint8_t* texels) const override
    {
        D3DLOCKED_RECT locked;
        // With null texels or a failed lock the caller's memory stays untouched.
        if (!texels || FAILED(m_texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
            return;
        const D3DFORMAT layout = getLayout(m_format);
        // The target rows are packed without padding, so the caller provides width * height *
        // texel size bytes: 5 by 2 texels of R8G8B8 take 30.
        copyTexels(m_stored, static_cast<const uint8_t*>(locked.pBits), size_t(locked.Pitch), layout, texels,
                   size_t(m_width) * getLayoutSize(layout), m_width, m_height);
        m_texture->UnlockRect(0);
    }

    // Adds no reference; setTexture takes its own for as long as the texture is bound.
    IDirect3DTexture9* getTexture() const { return m_texture; }

private:
    IDirect3DTexture9* m_texture;
    D3DFORMAT m_stored;
    unsigned m_width;
    unsigned m_height;
    eFormat m_format;
};

// A dynamic buffer in the default pool, locked with discard.
template <class T>
class cD3d9Buffer final : public iDynamicBuffer<T>
{
public:
    static constexpr bool kVertices = std::is_same_v<T, sVertex>;
    using Resource = std::conditional_t<kVertices, IDirect3DVertexBuffer9, IDirect3DIndexBuffer9>;

    // Takes over the caller's reference to the buffer. The count is held weakly, so a buffer that
    // outlives the render device neither keeps the count alive nor touches it after it is gone.
    cD3d9Buffer(Resource* buffer, unsigned capacity, const std::shared_ptr<sD3d9BufferCount>& count)
        : m_buffer(buffer), m_capacity(capacity), m_count(count)
    {
        ++count->live;
    }
    ~cD3d9Buffer() override
    {
        unlock();
        m_buffer->Release();
        if (const auto count = m_count.lock())
            --count->live;
    }

    unsigned getCapacity() const override { return m_capacity; }
    T* lock() override
    {
        void* data = nullptr;
        // Locks the whole buffer and discards what it held, so the caller must write again
        // everything it means to draw. A second lock before unlock returns the same pointer, and a
        // failed one returns null.
        if (!m_locked && SUCCEEDED(m_buffer->Lock(0, 0, &data, D3DLOCK_DISCARD)))
            m_locked = static_cast<T*>(data);
        return m_locked;
    }
    void unlock() override
    {
        if (!m_locked)
            return;
        m_buffer->Unlock();
        m_locked = nullptr;
    }

    bool isLocked() const { return m_locked != nullptr; }
    Resource* getBuffer() const { return m_buffer; }

private:
    Resource* m_buffer;
    unsigned m_capacity;
    std::weak_ptr<sD3d9BufferCount> m_count;
    T* m_locked = nullptr;
};

using cD3d9VertexBuffer = cD3d9Buffer<sVertex>;
using cD3d9IndexBuffer = cD3d9Buffer<uint16_t>;

// SetRenderState takes only DWORDs, so float settings travel as their bit pattern: 3.0f goes as
// 0x40400000.
DWORD floatBits(float value) { return std::bit_cast<DWORD>(value); }

} // namespace

cD3d9RenderDevice::cD3d9RenderDevice(cWindow& window, const sPresentParameters& parameters)
    : m_window(window),
      m_hwnd(getWindowHandle(window.getSdlWindow())),
      m_d3d(createDirect3d()),
      m_parameters(parameters)
{
    // When a constructor throws, its destructor does not run, so the catch block below must
    // release the device and the Direct3D object by hand.
    try
    {
        D3DCAPS9 caps{};
        HRESULT result = m_d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps);
        if (FAILED(result))
            throw Debug::Exception(describeResult("Reading the Direct3D 9 device's abilities", result));
        m_maxTextureWidth = caps.MaxTextureWidth;
        m_maxTextureHeight = caps.MaxTextureHeight;
        // Must come before the device is created: it clamps the size, settles the format and
        // places the window, and presentWith builds on these values.
        applyParameters(false);
        const DWORD vertexProcessing = D3DSHADER_VERSION_MAJOR(caps.VertexShaderVersion) >= 1
                                           ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                           : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
        // D3DCREATE_FPU_PRESERVE stops Direct3D from switching the calling thread's floating-point
        // unit to single precision, which would change the results of other calculations on it.
        result = presentWith([&] {
            return m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hwnd,
                                       vertexProcessing | D3DCREATE_FPU_PRESERVE, &m_present, &m_device);
        });
        if (FAILED(result))
            throw Debug::Exception(describeResult("Creating the Direct3D 9 device", result));

        m_info.api = "Direct3D 9";
        D3DADAPTER_IDENTIFIER9 identifier{};
        if (SUCCEEDED(m_d3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identifier)))
            m_info.adapter = identifier.Description;
        m_info.videoMemory = m_device->GetAvailableTextureMem();
        m_info.powerOfTwoTextures = (caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0;
        setFixedStates();
        // Follows setFixedStates so that the device and m_state agree from the start;
        // setRenderState depends on that when it skips unchanged fields.
        forceState(m_state);
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    }
    catch (...)
    {
        release(m_device);
        release(m_d3d);
        throw;
    }
}

cD3d9RenderDevice::~cD3d9RenderDevice()
{
    if (m_inScene)
        m_device->EndScene();
    // The device holds references of its own to whatever is bound. Unbinding texture, stream and
    // indices drops these before the device itself is released, and the Direct3D object goes last
    // because it created the device.
    m_device->SetTexture(0, nullptr);
    release(m_texture);
    m_device->SetStreamSource(0, nullptr, 0, 0);
    m_device->SetIndices(nullptr);
    release(m_device);
    release(m_d3d);
}

void cD3d9RenderDevice::placeWindow(bool recentre)
{
    // Puts back the frame that applyParameters takes away for a full screen.
    SDL_SetWindowBordered(m_window.getSdlWindow(), SDL_TRUE);
    m_window.showWindowed(m_parameters.width, m_parameters.height, recentre);
}

void cD3d9RenderDevice::applyParameters(bool wasFullscreen)
{
    // Keeps a zero or oversized request from reaching the device: a width of 0 becomes 1. The
    // stored values change, so later bounds checks and the projection use the clamped size.
    m_parameters.width = std::clamp(m_parameters.width, 1u, unsigned(cWindow::kMaxSide));
    m_parameters.height = std::clamp(m_parameters.height, 1u, unsigned(cWindow::kMaxSide));
    // Leaves two possible formats. The choice also sets the layout readBackBuffer delivers, even
    // where the real back buffer has the desktop's format.
    if (m_parameters.format != eFormat::R5G6B5)
        m_parameters.format = eFormat::X8R8G8B8;
    SDL_Window* window = m_window.getSdlWindow();
    if (!m_parameters.fullscreen)
    {
        // Recentres only when coming out of full screen, so a change of size alone does not ask
        // for it.
        placeWindow(wasFullscreen);
        return;
    }
    // The window without its frame covers the screen.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, 0, 0);
    SDL_SetWindowSize(window, int(m_parameters.width), int(m_parameters.height));
}

void cD3d9RenderDevice::fillPresentParameters(bool exclusive)
{
    // Filled afresh before every attempt, because CreateDevice and Reset may write the values they
    // settled on back into the structure.
    m_present = {};
    m_present.BackBufferWidth = m_parameters.width;
    m_present.BackBufferHeight = m_parameters.height;
    m_present.BackBufferCount = 1;
    m_present.MultiSampleType = D3DMULTISAMPLE_NONE;
    m_present.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_present.hDeviceWindow = m_hwnd;
    m_present.Windowed = !exclusive;
    if (exclusive)
    {
        // An exclusive screen needs a definite format, as D3DFMT_UNKNOWN is allowed for windowed
        // devices only.
        m_present.BackBufferFormat = getLayout(m_parameters.format);
        m_present.PresentationInterval =
            m_parameters.waitForRetrace ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    }
    else
    {
        // The desktop's own format; read-backs convert.
        m_present.BackBufferFormat = D3DFMT_UNKNOWN;
        m_present.PresentationInterval =
            m_parameters.waitForRetrace ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
    }
}

// Runs a CreateDevice or Reset call with m_present filled in. The call has to read m_present when
// it runs, since a refused full screen leads to a second run with windowed values. The result is
// that of the last attempt.
template <class Call>
HRESULT cD3d9RenderDevice::presentWith(Call call)
{
    fillPresentParameters(m_parameters.fullscreen);
    HRESULT result = call();
    if (FAILED(result) && m_parameters.fullscreen)
    {
        // The display mode cannot be set (a virtual display): the window covering the screen shows it.
        fillPresentParameters(false);
        result = call();
    }
    return result;
}

// Needed after creation and after each successful reset, because Reset returns the device's states
// to their defaults. It covers what setRenderState does not manage.
void cD3d9RenderDevice::setFixedStates()
{
    m_device->SetFVF(kTexturedFvf);
    m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Without a depth buffer, later draws cover earlier ones, so the order of draw calls decides
    // what is on top.
    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    m_device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    // While the alpha test is on, a pixel with alpha 0 is dropped and one with alpha 1 already
    // passes.
    m_device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    m_device->SetRenderState(D3DRS_ALPHAREF, 0);
    m_device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    m_device->SetRenderState(D3DRS_POINTSIZE, floatBits(3.0f));
    m_device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    // The texture is argument 1 and the vertex colour argument 2 for both colour and alpha;
    // setUseTexture relies on this when it picks the operation.
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    m_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    m_device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    m_device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    m_device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    m_device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    // World and view stay the identity, so vertex positions go straight into the projection.
    m_device->SetTransform(D3DTS_WORLD, &identity);
    m_device->SetTransform(D3DTS_VIEW, &identity);
    applyProjection();
}

eDeviceState cD3d9RenderDevice::testCooperativeLevel()
{
    if (m_simulated)
    {
        // A simulated loss with a count of 2 answers Lost twice and NotReset from the third call
        // on, without asking the real device.
        if (m_stillLostChecks > 0)
        {
            --m_stillLostChecks;
            return eDeviceState::Lost;
        }
        return eDeviceState::NotReset;
    }
    switch (m_device->TestCooperativeLevel())
    {
    case D3D_OK:
        // The device may be fine while a reset was refused or failed earlier; the caller then
        // still has to reset before drawing again.
        return m_lost ? eDeviceState::NotReset : eDeviceState::Ready;
    case D3DERR_DEVICENOTRESET:
        m_lost = true;
        return eDeviceState::NotReset;
    default:
        m_lost = true;
        return eDeviceState::Lost;
    }
}

bool cD3d9RenderDevice::reset(const sPresentParameters& parameters)
{
    // Living default-pool buffers would make Reset fail, so it is not even tried. All vertex and
    // index buffers must be destroyed first and created again afterwards.
    bool refused = m_stillLostChecks > 0 || m_buffers->live > 0;
    // Failures still owed by simulateDeviceLost are used up one per call, and only by calls that
    // would otherwise have gone ahead.
    if (!refused && m_failedResets > 0)
    {
        --m_failedResets;
        refused = true;
    }
    if (refused)
    {
        // Set even if the device was working until now, so drawing stops and testCooperativeLevel
        // asks for another reset.
        m_lost = true;
        return false;
    }
    endScene();
    // The stream and the indices hold the last buffers drawn: a reset fails while they live.
    m_device->SetStreamSource(0, nullptr, 0, 0);
    m_device->SetIndices(nullptr);
    // Read before the new parameters replace the old ones; both the window placement before the
    // reset and the one after it depend on it.
    const bool wasFullscreen = m_parameters.fullscreen;
    m_parameters = parameters;
    applyParameters(wasFullscreen);
    const HRESULT result = presentWith([&] { return m_device->Reset(&m_present); });
    if (FAILED(result))
    {
        m_lost = true;
        return false;
    }
    // Out of an exclusive screen the window takes its frame and size again.
    if (!m_parameters.fullscreen && wasFullscreen)
        placeWindow(true);
    m_lost = m_simulated = false;
    setFixedStates();
    // The device is back at its default states while m_state still holds the wanted ones, so
    // comparing fields would skip calls that are needed. Forcing sends them all.
    forceState(m_state);
    // The managed texture outlived the reset and m_texture still holds it, so it only needs
    // binding again.
    m_device->SetTexture(0, m_texture);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    return true;
}

bool cD3d9RenderDevice::present()
{
    if (m_lost)
        return false;
    // Direct3D does not accept a Present inside an open scene.
    endScene();
    if (m_device->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST)
    {
        m_lost = true;
        return false;
    }
    return true;
}

void cD3d9RenderDevice::simulateDeviceLost(unsigned stillLostChecks, unsigned failedResets)
{
    // The real device is left alone; a successful reset clears both flags.
    m_lost = m_simulated = true;
    m_stillLostChecks = stillLostChecks;
    m_failedResets = failedResets;
}

std::unique_ptr<iDeviceTexture> cD3d9RenderDevice::createTexture(unsigned width, unsigned height, eFormat format,
                                                                 const uint8_t* texels)
{
    if (!texels || width == 0 || height == 0 || width > m_maxTextureWidth || height > m_maxTextureHeight)
        return nullptr;
    // 24-bit texels are stored with a byte more; 16-bit ones where the device lacks their format, in 32 bits.
    D3DFORMAT stored = getLayout(format);
    const bool hasAlpha = format == eFormat::A8R8G8B8 || format == eFormat::A4R4G4B4;
    // Examples: A4R4G4B4 without device support is stored as A8R8G8B8, and R5G6B5 as X8R8G8B8, so
    // alpha is kept exactly where the format has it.
    if (stored == D3DFMT_R8G8B8 || FAILED(m_d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8,
                                                                   0, D3DRTYPE_TEXTURE, stored)))
        stored = hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    IDirect3DTexture9* texture = nullptr;
    // In the managed pool Direct3D keeps a copy in system memory and restores the texture after a
    // reset, which is why textures are not counted like buffers. There is one level only, matching
    // the mip filter that is switched off.
    if (FAILED(m_device->CreateTexture(width, height, 1, 0, stored, D3DPOOL_MANAGED, &texture, nullptr)))
        return nullptr;
    D3DLOCKED_RECT locked;
    if (FAILED(texture->LockRect(0, &locked, nullptr, 0)))
    {
        // Nothing owns the texture yet, so it is released by hand; from the return below
        // cD3d9Texture does it.
        texture->Release();
        return nullptr;
    }
    const D3DFORMAT layout = getLayout(format);
    copyTexels(layout, texels, size_t(width) * getLayoutSize(layout), stored, static_cast<uint8_t*>(locked.pBits),
               size_t(locked.Pitch), width, height);
    texture->UnlockRect(0);
    return std::make_unique<cD3d9Texture>(texture, stored, width, height, format);
}

std::unique_ptr<iVertexBuffer> cD3d9RenderDevice::createVertexBuffer(unsigned vertices)
{
    IDirect3DVertexBuffer9* buffer = nullptr;
    // The division keeps the size in bytes, computed in the next call, within 32 bits. The
    // buffer's capacity is counted in vertices, not bytes.
    if (m_lost || vertices == 0 || vertices > UINT_MAX / sizeof(sVertex) ||
        FAILED(m_device->CreateVertexBuffer(vertices * sizeof(sVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                            kTexturedFvf, D3DPOOL_DEFAULT, &buffer, nullptr)))
        return nullptr;
    return std::make_unique<cD3d9VertexBuffer>(buffer, vertices, m_buffers);
}

std::unique_ptr<iIndexBuffer> cD3d9RenderDevice::createIndexBuffer(unsigned indices)
{
    IDirect3DIndexBuffer9* buffer = nullptr;
    // At most 2147483647 indices, so that doubling them for the byte size does not wrap.
    if (m_lost || indices == 0 || indices > UINT_MAX / sizeof(uint16_t) ||
        FAILED(m_device->CreateIndexBuffer(indices * sizeof(uint16_t), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                           D3DFMT_INDEX16, D3DPOOL_DEFAULT, &buffer, nullptr)))
        return nullptr;
    return std::make_unique<cD3d9IndexBuffer>(buffer, indices, m_buffers);
}

void cD3d9RenderDevice::clear(uint32_t argb)
{
    if (!m_lost)
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, argb, 1.0f, 0);
}

void cD3d9RenderDevice::clearRect(int left, int top, int right, int bottom, uint32_t argb)
{
    // Cuts the rectangle to the back buffer: on a width of 640, left -10 and right 700 become 0
    // and 640. One lying wholly outside ends up empty and is skipped.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, int(m_parameters.width));
    bottom = std::min(bottom, int(m_parameters.height));
    if (m_lost || left >= right || top >= bottom)
        return;
    const D3DRECT rect{left, top, right, bottom};
    m_device->Clear(1, &rect, D3DCLEAR_TARGET, argb, 1.0f, 0);
}

void cD3d9RenderDevice::beginScene()
{
    // A scene that is already open is left as it is, and a failed BeginScene leaves m_inScene
    // false, so endScene has nothing to close.
    if (!m_lost && !m_inScene)
        m_inScene = SUCCEEDED(m_device->BeginScene());
}

void cD3d9RenderDevice::endScene()
{
    if (!m_inScene)
        return;
    m_device->EndScene();
    m_inScene = false;
}

bool cD3d9RenderDevice::prepareDraw()
{
    // Lets a caller draw without calling beginScene; a false result makes the draw give up.
    beginScene();
    return m_inScene;
}

void cD3d9RenderDevice::setProjection(const sMatrix4& projection)
{
    m_projection = projection;
    applyProjection();
}

void cD3d9RenderDevice::applyProjection()
{
    // Direct3D 9 centres pixels on integer positions, OpenGL half a pixel further right and down:
    // the clip space moves by half a pixel left and up.
    sMatrix4 shift;
    // Clip space spans 2 across the width, so 1 / width is half a pixel: with 800 pixels, 0.00125
    // out of 0.0025. The vertical sign is opposite because y points up. As this depends on the
    // size, a reset has to apply the projection again, which setFixedStates does.
    shift.m[3][0] = -1.0f / float(m_parameters.width);
    shift.m[3][1] = 1.0f / float(m_parameters.height);
    const sMatrix4 shifted = m_projection * shift;
    D3DMATRIX matrix;
    static_assert(sizeof(matrix.m) == sizeof(shifted.m));
    std::memcpy(matrix.m, shifted.m, sizeof(matrix.m));
    m_device->SetTransform(D3DTS_PROJECTION, &matrix);
}

void cD3d9RenderDevice::setRenderState(const sRenderState& state)
{
    const sRenderState old = m_state;
    // Recorded even while the device is lost; reset sends the whole of m_state again.
    m_state = state;
    if (state.alphaBlend != old.alphaBlend)
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, state.alphaBlend);
    if (state.srcBlend != old.srcBlend)
        m_device->SetRenderState(D3DRS_SRCBLEND, getD3dBlend(state.srcBlend));
    if (state.destBlend != old.destBlend)
        m_device->SetRenderState(D3DRS_DESTBLEND, getD3dBlend(state.destBlend));
    if (state.alphaTest != old.alphaTest)
        m_device->SetRenderState(D3DRS_ALPHATESTENABLE, state.alphaTest);
    // The texture counts only if it is both wanted and bound, so with nothing bound the vertex
    // colour is used alone.
    if (state.modulateTexture != old.modulateTexture)
        setUseTexture(state.modulateTexture && m_textureBound);
    if (state.filter != old.filter)
    {
        const DWORD filter = state.filter == eFilter::Linear ? D3DTEXF_LINEAR : D3DTEXF_POINT;
        m_device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
    }
    if (state.addressU != old.addressU)
        m_device->SetSamplerState(0, D3DSAMP_ADDRESSU, getD3dAddress(state.addressU));
    if (state.addressV != old.addressV)
        m_device->SetSamplerState(0, D3DSAMP_ADDRESSV, getD3dAddress(state.addressV));
    if (state.wireframe != old.wireframe)
        m_device->SetRenderState(D3DRS_FILLMODE, state.wireframe ? D3DFILL_WIREFRAME : D3DFILL_SOLID);
}

// The state is taken by value because callers pass m_state itself, which the first assignment
// overwrites; a reference would then see the opposite state.
void cD3d9RenderDevice::forceState(sRenderState state)
{
    // Every field differs from its opposite, so each is set.
    m_state = oppositeOf(state);
    // Set to the opposite of what is wanted, or setUseTexture would take the state as already set
    // and return early.
    m_useTexture = !(state.modulateTexture && m_textureBound);
    setRenderState(state);
}

void cD3d9RenderDevice::setUseTexture(bool use)
{
    if (use == m_useTexture)
        return;
    m_useTexture = use;
    // Modulate multiplies texture and vertex colour; selecting argument 2 passes the vertex colour
    // through and ignores the texture.
    const DWORD colorOp = use ? D3DTOP_MODULATE : D3DTOP_SELECTARG2;
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, colorOp);
    m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, colorOp);
}

void cD3d9RenderDevice::setTexture(const iDeviceTexture* texture)
{
    IDirect3DTexture9* bound = texture ? static_cast<const cD3d9Texture*>(texture)->getTexture() : nullptr;
    // Taken before the old reference is released, so binding the same texture again cannot destroy
    // it in between. The reference also keeps a bound texture alive after its cD3d9Texture is
    // gone.
    if (bound)
        bound->AddRef();
    release(m_texture);
    m_texture = bound;
    m_device->SetTexture(0, m_texture);
    m_textureBound = texture != nullptr;
    setUseTexture(m_state.modulateTexture && m_textureBound);
}

void cD3d9RenderDevice::drawIndexed(const iVertexBuffer& vertices, const iIndexBuffer& indices, unsigned firstVertex,
                                    unsigned vertexCount, unsigned firstIndex, unsigned triangles)
{
    const auto& vertexBuffer = static_cast<const cD3d9VertexBuffer&>(vertices);
    const auto& indexBuffer = static_cast<const cD3d9IndexBuffer&>(indices);
    // In 64 bits the product cannot wrap, so a huge triangle count fails the capacity check: 100
    // triangles from index 30 need a capacity of 330.
    const uint64_t indexCount = uint64_t(triangles) * 3;
    // Draws with nothing to do, a buffer still locked or a range beyond a buffer's end are dropped
    // silently. prepareDraw stands last so that a refused draw opens no scene.
    if (m_lost || triangles == 0 || vertexCount == 0 || vertexBuffer.isLocked() || indexBuffer.isLocked() ||
        uint64_t(firstVertex) + vertexCount > vertexBuffer.getCapacity() ||
        firstIndex + indexCount > indexBuffer.getCapacity() || !prepareDraw())
        return;
    // Set for each draw because drawColored leaves its own vertex format behind.
    m_device->SetFVF(kTexturedFvf);
    m_device->SetStreamSource(0, vertexBuffer.getBuffer(), 0, sizeof(sVertex));
    m_device->SetIndices(indexBuffer.getBuffer());
    // The base vertex is 0, so indices count from the start of the buffer and must lie from
    // firstVertex up to firstVertex + vertexCount - 1.
    m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, firstVertex, vertexCount, firstIndex, triangles);
}

void cD3d9RenderDevice::draw(const iVertexBuffer& vertices, ePrimitive type, unsigned firstVertex, unsigned primitives)
{
    const auto& vertexBuffer = static_cast<const cD3d9VertexBuffer&>(vertices);
    const uint64_t count = getVertexCount(type, primitives);
    // count has 64 bits, so adding firstVertex cannot wrap around and slip below the capacity.
    if (m_lost || count == 0 || vertexBuffer.isLocked() || firstVertex + count > vertexBuffer.getCapacity() ||
        !prepareDraw())
        return;
    m_device->SetFVF(kTexturedFvf);
    m_device->SetStreamSource(0, vertexBuffer.getBuffer(), 0, sizeof(sVertex));
    m_device->DrawPrimitive(getD3dPrimitive(type), firstVertex, primitives);
}

void cD3d9RenderDevice::drawColored(ePrimitive type, const sColorVertex* vertices, unsigned primitives)
{
    const uint64_t count = getVertexCount(type, primitives);
    if (m_lost || count == 0 || !vertices || count * sizeof(sColorVertex) > uint64_t(INT32_MAX) || !prepareDraw())
        return;
    // These vertices have no texture coordinates, so texturing is off for this draw and the former
    // setting returns afterwards.
    const bool useTexture = m_useTexture;
    setUseTexture(false);
    m_device->SetFVF(kColoredFvf);
    // Reads the vertices from the caller's memory during the call and leaves stream 0 unset; the
    // other draw methods bind their stream each time.
    m_device->DrawPrimitiveUP(getD3dPrimitive(type), primitives, vertices, sizeof(sColorVertex));
    setUseTexture(useTexture);
}

// Call it before present: with D3DSWAPEFFECT_DISCARD the back buffer's contents are not kept
// afterwards. The pixels come out in the format of m_parameters, in rows without padding.
bool cD3d9RenderDevice::readBackBuffer(unsigned x, unsigned y, unsigned width, unsigned height, uint8_t* pixels) const
{
    if (!pixels || width == 0 || height == 0 || uint64_t(x) + width > m_parameters.width ||
        uint64_t(y) + height > m_parameters.height || m_lost)
        return false;
    IDirect3DSurface9* backBuffer = nullptr;
    IDirect3DSurface9* copy = nullptr;
    bool read = false;
    D3DSURFACE_DESC description{};
    D3DLOCKED_RECT locked;
    // Each step needs the one before it, and the chain stops at the first failure.
    // GetRenderTargetData demands a system-memory surface of the same size and format, so the
    // whole buffer is copied even for a small area.
    if (SUCCEEDED(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)) &&
        SUCCEEDED(backBuffer->GetDesc(&description)) &&
        SUCCEEDED(m_device->CreateOffscreenPlainSurface(description.Width, description.Height, description.Format,
                                                        D3DPOOL_SYSTEMMEM, &copy, nullptr)) &&
        SUCCEEDED(m_device->GetRenderTargetData(backBuffer, copy)) &&
        SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
    {
        const unsigned size = getLayoutSize(description.Format);
        const D3DFORMAT layout = getLayout(m_parameters.format);
        // Starts at the wanted corner: x 10 and y 2 with a pitch of 2560 and 4 bytes per pixel
        // begin at byte 5160.
        copyTexels(description.Format, static_cast<const uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch + x * size,
                   size_t(locked.Pitch), layout, pixels, size_t(width) * getLayoutSize(layout), width, height);
        copy->UnlockRect();
        read = true;
    }
    // Reached on success and failure alike; whatever was not obtained is still null and is
    // skipped.
    release(copy);
    release(backBuffer);
    return read;
}

} // namespace os
