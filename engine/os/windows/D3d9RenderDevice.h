#pragma once

#include "engine/os/RenderDevice.h"

#include <d3d9.h>

#include <memory>

namespace os {

// What the device and its dynamic buffers share: the buffers alive, which a reset waits for.
struct sD3d9BufferCount
{
    unsigned live = 0;
};

// The render device on Direct3D 9's fixed-function pipeline: texture stage 0 modulates the vertex
// colour by the texture, the alpha test passes alpha above 0. Textures live in the managed pool and
// survive resets; dynamic buffers live in the default pool and must be released before one. A full
// screen is exclusive (the window borderless at the desktop's corner), so the device is really lost
// when another program takes the screen; where the display mode cannot be set it is the window
// covering the screen. simulateDeviceLost drives the lost paths on demand.
// Projections are shifted by half a pixel, so pixel centres sit where OpenGL has them.
class cD3d9RenderDevice final : public iRenderDevice
{
public:
    // Throws Debug::Exception when Direct3D 9 or its device cannot be made.
    cD3d9RenderDevice(cWindow& window, const sPresentParameters& parameters);
    ~cD3d9RenderDevice() override;

    eDeviceState testCooperativeLevel() override;
    bool reset(const sPresentParameters& parameters) override;
    bool present() override;
    const sPresentParameters& getParameters() const override { return m_parameters; }
    const sDeviceInfo& getInfo() const override { return m_info; }
    void simulateDeviceLost(unsigned stillLostChecks, unsigned failedResets) override;

    std::unique_ptr<iDeviceTexture> createTexture(unsigned width, unsigned height, eFormat format,
                                                  const uint8_t* texels) override;
    std::unique_ptr<iVertexBuffer> createVertexBuffer(unsigned vertices) override;
    std::unique_ptr<iIndexBuffer> createIndexBuffer(unsigned indices) override;

    void clear(uint32_t argb) override;
    void clearRect(int left, int top, int right, int bottom, uint32_t argb) override;
    void beginScene() override;
    void endScene() override;
    void setProjection(const sMatrix4& projection) override;
    void setRenderState(const sRenderState& state) override;
    void setTexture(const iDeviceTexture* texture) override;
    void drawIndexed(const iVertexBuffer& vertices, const iIndexBuffer& indices, unsigned firstVertex,
                     unsigned vertexCount, unsigned firstIndex, unsigned triangles) override;
    void draw(const iVertexBuffer& vertices, ePrimitive type, unsigned firstVertex, unsigned primitives) override;
    void drawColored(ePrimitive type, const sColorVertex* vertices, unsigned primitives) override;

    bool readBackBuffer(unsigned x, unsigned y, unsigned width, unsigned height, uint8_t* pixels) const override;

private:
    // Clamps the parameters as the face allows and places the window: a full screen's covers the
    // screen, a window's client area takes the back buffer's size.
    void applyParameters(bool wasFullscreen);
    void placeWindow(bool recentre);
    void fillPresentParameters(bool exclusive);
    // Makes or resets the device by `call` with `m_present` for the parameters: a full screen
    // exclusive where the display mode can be set, else shown by the window covering the screen.
    template <class Call>
    HRESULT presentWith(Call call);
    // Every state after the device was made or reset.
    void setFixedStates();
    void forceState(sRenderState state);
    // The texture stage: vertex colour alone, or times the texture.
    void setUseTexture(bool use);
    void applyProjection();
    // Drawing needs a scene: one is begun when the caller has not.
    bool prepareDraw();

    cWindow& m_window;
    HWND m_hwnd = nullptr;
    IDirect3D9* m_d3d = nullptr;
    IDirect3DDevice9* m_device = nullptr;
    D3DPRESENT_PARAMETERS m_present{};
    sPresentParameters m_parameters;
    sDeviceInfo m_info;
    DWORD m_maxTextureWidth = 0;
    DWORD m_maxTextureHeight = 0;
    std::shared_ptr<sD3d9BufferCount> m_buffers = std::make_shared<sD3d9BufferCount>();

    bool m_lost = false;
    bool m_simulated = false;
    unsigned m_stillLostChecks = 0;
    unsigned m_failedResets = 0;
    bool m_inScene = false;

    sMatrix4 m_projection;
    sRenderState m_state;
    // Bound again after a reset; held, so a texture released while bound outlives the reset.
    IDirect3DTexture9* m_texture = nullptr;
    bool m_textureBound = false;
    bool m_useTexture = false;
};

} // namespace os
