#pragma once

#include "engine/os/GlContext.h"
#include "engine/os/RenderDevice.h"

#include <memory>

namespace os {

// The render device on OpenGL 3.3 core. The back buffer is a framebuffer object of our own
// (a window's own buffer may read back as zeros once resized), shown by a blit at present. One
// shader program stands in for the fixed-function stage: vertex colour times texture, the alpha
// test as a discard. Nothing is ever really lost; simulateDeviceLost drives the lost paths.
// The back buffer has no alpha channel, so it reads alpha 1, as an X8R8G8B8 surface does.
class cGlRenderDevice final : public iRenderDevice
{
public:
    cGlRenderDevice(cWindow& window, const sPresentParameters& parameters);
    ~cGlRenderDevice() override;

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
    void beginScene() override {}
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
    // The window's mode and size, and a back buffer of the parameters' size and format.
    void applyParameters();
    void createBackBuffer();
    void releaseBackBuffer();
    void createProgram();
    void releaseResources();
    // Sets every state, not only those that changed. By value: the current state may be passed.
    void forceState(sRenderState state);
    void setUseTexture(bool use);
    void fillClear(uint32_t argb);

    cWindow& m_window;
    std::shared_ptr<cGlContext> m_context;
    cGlContext& m_gl;
    sPresentParameters m_parameters;
    sDeviceInfo m_info;

    bool m_lost = false;
    unsigned m_stillLostChecks = 0;
    unsigned m_failedResets = 0;

    GLuint m_program = 0;
    GLint m_projectionLocation = -1;
    GLint m_useTextureLocation = -1;
    GLint m_alphaTestLocation = -1;
    GLuint m_sampler = 0;
    GLint m_maxTextureSize = 0;
    GLuint m_framebuffer = 0;
    GLuint m_colorBuffer = 0;
    // The stream of untextured vertices drawn from memory, with its layout.
    GLuint m_colorStream = 0;
    GLuint m_colorLayout = 0;

    sRenderState m_state;
    bool m_textureBound = false;
    bool m_useTexture = false;
};

} // namespace os
