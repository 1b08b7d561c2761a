#pragma once

#include "engine/base/iResourceManager.h"
#include "engine/base/iTextureResource.h"
#include "engine/files/TextureDescriptions.h"

#include <functional>
#include <map>
#include <memory>

// The one iResourceManager. Which class a file becomes is an open table: each resource type
// registers itself once with a factory (registerType), and each extension names the type its
// files load as (registerExtension). The manager registers the standard extensions ("png", "jpg",
// "jpeg" texture, "rbf" font metrics, "ini", "xml", "curve") and the types of this layer (ini,
// XML, curve set); a type from a higher layer (textures, font metrics) registers itself on
// start-up. Until its type is registered, a file of a standard extension loads nothing and says so
// in the log "resources".
//
//     resourceManager.registerType<cIni>(RESOURCE_TYPE_INI);              // std::make_unique<cIni>(name)
//     resourceManager.registerType(RESOURCE_TYPE_FONT_METRICS, factory);  // any other construction
//     resourceManager.registerTextureType(fromFile, fromImage);           // textures only
//
// Main thread only.
class cResourceManager : public iResourceManager
{
public:
    // Makes the resource of a file from its normalized name, reading the file at once; a failure
    // (file missing, bad data) throws and no entry is stored.
    using Factory = std::function<std::unique_ptr<iResource>(const RBS::String& name)>;
    // The same for textures, in the format the texture descriptions choose.
    using TextureFactory = std::function<std::unique_ptr<iTextureResource>(const RBS::String& name, eTextureLoadFormat format)>;
    // A texture resource over an image in memory (createTexture).
    using ImageTextureFactory = std::function<std::unique_ptr<iTextureResource>(const RBS::String& name, const sImage& image)>;

    // Registers the standard extensions and the ini, XML and curve-set types, then reads
    // "config/texture.description".
    cResourceManager();
    // Deletes every remaining resource in name order, whatever its reference count.
    ~cResourceManager() override;

    // Registers the factory of a type; registering a type twice, or textures here, is an error in
    // the code (Debug::Exception). The resources a factory makes must report its type.
    void registerType(eResourceType type, Factory factory);
    // The type whose resource is T constructed from the normalized name.
    template <class T>
    void registerType(eResourceType type)
    {
        registerType(type, [](const RBS::String& name) -> std::unique_ptr<iResource> { return std::make_unique<T>(name); });
    }
    // Registers the texture type (once): files and images in memory become texture resources,
    // device-dependent, whose textures enter the texture map by their own names.
    void registerTextureType(TextureFactory fromFile, ImageTextureFactory fromImage);

    // The loaded resource of the name, checked to be of the type; throws the not-loaded or the
    // wrong-type exception. The typed getters are built on it.
    iResource& getResource(const RBS::String& name, eResourceType type) const;
    // The format a texture file loads in: its description's, else the default format.
    eTextureLoadFormat getTextureLoadFormat(const RBS::String& name) const;

    // iResourceManager
    iTexture* getTexture(const RBS::String& name) override;
    iFontMetrics* getFontMetrics(const RBS::String& name) override;
    iXml* getXml(const RBS::String& name) override;
    iIni* getIni(const RBS::String& name) override;
    iCurve* getCurve(const RBS::String& curveSetName, const RBS::String& curveName) override;
    void registerExtension(const RBS::String& extension, eResourceType type) override;
    void load(const RBS::String& name) override;
    void unload(const RBS::String& name) override;
    void reload(const RBS::String& name) override;
    void createTexture(const RBS::String& name, const sImage& image) override;
    void updateTexture(const RBS::String& name, const sImage& image) override;
    bool hasTexture(const RBS::String& name) override;
    void releaseDeviceResources() override;
    void restoreDeviceResources() override;

private:
    struct sEntry
    {
        int refCount = 1;
        std::unique_ptr<iResource> resource;
        // The same object when it is a texture resource (the device-dependent kind), else null.
        iTextureResource* texture = nullptr;
    };
    using Entries = std::map<RBS::String, sEntry>;

    // Stores a texture resource under its normalized name and its textures in the texture map.
    void addTexture(const RBS::String& key, std::unique_ptr<iTextureResource> resource);
    // Takes a texture resource's textures out of the texture map, each name only while it still
    // points at this resource's texture (a later file may have taken the name since).
    void removeTextures(const iTextureResource& resource);

    Entries m_entries;
    std::map<RBS::String, iTexture*> m_textures;
    std::map<RBS::String, eResourceType> m_extensions;
    std::map<eResourceType, Factory> m_factories;
    TextureFactory m_textureFactory;
    ImageTextureFactory m_imageTextureFactory;
    cTextureDescriptions m_textureDescriptions;
};
