#pragma once

#include <d3d9.h>

#include <cstdint>
#include <optional>
#include <string>

namespace os {

// Direct3D 9, its library loaded when first asked for (it stays loaded), so a system without it
// starts all the same. Throws Debug::Exception when the library or its object cannot be made.
IDirect3D9* createDirect3d();

// The default adapter as Direct3D 9 describes it: its name (the adapter identifier's description)
// and its video memory in bytes (a device's available texture memory, 32 bits).
struct sD3d9Adapter
{
    std::string name;
    uint64_t videoMemory = 0;
};

// Asked once a run, without the game's device: the identifier comes from the Direct3D object, the
// memory from a device of its own on a hidden window, released at once. Empty where Direct3D 9 or
// its device cannot be made, and while a cD3d9LeftAlone lives unless it was read before.
const std::optional<sD3d9Adapter>& queryD3d9Adapter();

// While one lives, queryD3d9Adapter makes no Direct3D device: the OpenGL device is being made, maybe
// because Direct3D 9 fails on this machine or the player turned it down.
class cD3d9LeftAlone
{
public:
    cD3d9LeftAlone();
    ~cD3d9LeftAlone();
    cD3d9LeftAlone(const cD3d9LeftAlone&) = delete;
    cD3d9LeftAlone& operator=(const cD3d9LeftAlone&) = delete;
};

} // namespace os
