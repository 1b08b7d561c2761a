#pragma once

#include "engine/base/String.h"

// The type code of a resource, chosen by the loader from the file extension.
enum eResourceType
{
    RESOURCE_TYPE_TEXTURE = 1,
    RESOURCE_TYPE_FONT_METRICS = 2,
    RESOURCE_TYPE_INI = 3,
    RESOURCE_TYPE_XML = 4,
    RESOURCE_TYPE_CURVE_SET = 5,
};

// The base of every resource the resource manager owns, loaded from one file.
class iResource
{
public:
    virtual ~iResource() = default;
    virtual eResourceType getType() const = 0;
    // The normalized file name the resource was created with.
    virtual const RBS::String& getName() const = 0;
    // Reads the file again into the same object.
    virtual void reload() = 0;
    // Drop and rebuild what lives in video memory around a device reset (textures only).
    virtual void releaseDevice() = 0;
    virtual void restoreDevice() = 0;
};
