/*
 * Loads d3d9.dll on demand and reads the default adapter's name and texture memory once through a
 * short-lived device. createDirect3d throws when something is absent, and readD3d9Adapter turns
 * that into an empty answer. queryD3d9Adapter keeps the answer for the rest of the run, unless a
 * living cD3d9LeftAlone makes it hold off.
 */
#include "engine/os/windows/D3d9Library.h"

#include "engine/base/Exception.h"

namespace os {

namespace {

// A device on a hidden window of its own, for the figures only a device gives.
class cProbeDevice
{
public:
    explicit cProbeDevice(IDirect3D9& d3d)
        : m_window(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr))
    {
        if (!m_window)
            return;
        D3DPRESENT_PARAMETERS present{};
        present.BackBufferWidth = 1;
        present.BackBufferHeight = 1;
        present.BackBufferFormat = D3DFMT_UNKNOWN;
        present.SwapEffect = D3DSWAPEFFECT_DISCARD;
        present.hDeviceWindow = m_window;
        present.Windowed = TRUE;
        if (FAILED(d3d.CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_window,
                                    D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE, &present, &m_device)))
            m_device = nullptr;
    }
    ~cProbeDevice()
    {
        // The device goes before the window it was created on.
        if (m_device)
            m_device->Release();
        if (m_window)
            DestroyWindow(m_window);
    }
    cProbeDevice(const cProbeDevice&) = delete;
    cProbeDevice& operator=(const cProbeDevice&) = delete;

    IDirect3DDevice9* get() const { return m_device; }

private:
    HWND m_window;
    IDirect3DDevice9* m_device = nullptr;
};

std::optional<sD3d9Adapter> readD3d9Adapter()
{
    IDirect3D9* d3d = nullptr;
    try
    {
        d3d = createDirect3d();
    }
    catch (const Debug::Exception&)
    {
        return std::nullopt;
    }
    std::optional<sD3d9Adapter> adapter;
    D3DADAPTER_IDENTIFIER9 identifier{};
    if (SUCCEEDED(d3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identifier)))
    {
        // The probe lives in this block so that its device is released before the Direct3D object
        // below.
        const cProbeDevice probe(*d3d);
        if (probe.get())
            adapter = sD3d9Adapter{identifier.Description, probe.get()->GetAvailableTextureMem()};
    }
    d3d->Release();
    return adapter;
}

} // namespace

IDirect3D9* createDirect3d()
{
    // Static, so loading is tried once and a failure is remembered too; each later call then
    // throws at once.
    static const HMODULE library = LoadLibraryW(L"d3d9.dll");
    if (!library)
        throw Debug::Exception("Direct3D 9 (d3d9.dll) is not installed.");
    using Create = IDirect3D9*(WINAPI*)(UINT);
    const auto create = reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(library, "Direct3DCreate9")));
    IDirect3D9* d3d = create ? create(D3D_SDK_VERSION) : nullptr;
    if (!d3d)
        throw Debug::Exception("Direct3D 9 cannot be created.");
    return d3d;
}

namespace {

// A count and not a flag, so overlapping cD3d9LeftAlone objects work.
unsigned g_leftAlone = 0;

} // namespace

cD3d9LeftAlone::cD3d9LeftAlone() { ++g_leftAlone; }

cD3d9LeftAlone::~cD3d9LeftAlone() { --g_leftAlone; }

const std::optional<sD3d9Adapter>& queryD3d9Adapter()
{
    static const std::optional<sD3d9Adapter> none;
    // The outer optional tells whether the adapter was asked for, the inner whether one was found,
    // so a failed probe is not repeated.
    static std::optional<std::optional<sD3d9Adapter>> answer;
    if (!answer)
    {
        // Leaves answer unset, so a later call can still probe.
        if (g_leftAlone)
            return none;
        answer = readD3d9Adapter();
    }
    return *answer;
}

} // namespace os
