#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/base/iResource.h"

class iCurve;
class iFontMetrics;
class iIni;
class iTexture;
class iXml;
struct sImage;

// Named, reference-counted resources typed by file extension (implementation: cResourceManager).
// Every name is normalized first (normalizePath), so names are case-blind and separator-blind.
// Typed getters throw Debug::Exception with the text of "error_resource_not_loaded" ("#name#"
// replaced) for a name that is not loaded and of "error_resource_wrong_type" for another type.
// The pointers they return stay valid until the resource's last reference is dropped.
class iResourceManager : public Singleton<iResourceManager>
{
public:
    // The texture of that name: a main texture or an atlas sub-texture of any loaded texture file.
    virtual iTexture* getTexture(const RBS::String& name) = 0;
    virtual iFontMetrics* getFontMetrics(const RBS::String& name) = 0;
    virtual iXml* getXml(const RBS::String& name) = 0;
    virtual iIni* getIni(const RBS::String& name) = 0;
    // The curve of the loaded curve set under the curve's key; null when the set has none.
    virtual iCurve* getCurve(const RBS::String& curveSetName, const RBS::String& curveName) = 0;
    // Sets or replaces the type the files of an extension load as; extensions compare exactly.
    virtual void registerExtension(const RBS::String& extension, eResourceType type) = 0;
    // Loads the file, or adds a reference when it is loaded. An empty name or an extension that is
    // not registered does nothing; a failure to read the file is the resource's exception.
    virtual void load(const RBS::String& name) = 0;
    // Drops one reference; the last one deletes the resource. A name not loaded does nothing.
    virtual void unload(const RBS::String& name) = 0;
    // Reads the file of a loaded resource again into the same object; a name not loaded does nothing.
    virtual void reload(const RBS::String& name) = 0;
    // A texture resource made from an image in memory; throws "error_resource_already_exists".
    virtual void createTexture(const RBS::String& name, const sImage& image) = 0;
    // Rebuilds a loaded texture resource from an image in memory.
    virtual void updateTexture(const RBS::String& name, const sImage& image) = 0;
    virtual bool hasTexture(const RBS::String& name) = 0;
    // Around a device reset: every device-dependent resource, in name order.
    virtual void releaseDeviceResources() = 0;
    virtual void restoreDeviceResources() = 0;
};
