/*
 * Loads resources by file name and hands them out by name and type. The extension selects a type
 * and the type selects a factory; the result is kept in m_entries under its normalized path with a
 * reference count. Texture resources also publish their textures in m_textures, a second index of
 * plain pointers that has to be kept in step with the entries. Factories must be registered before
 * the first load that needs them.
 */
#include "engine/files/ResourceManager.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Path.h"
#include "engine/base/iFontMetrics.h"
#include "engine/base/iLogManager.h"
#include "engine/files/CurveSet.h"
#include "engine/files/Ini.h"
#include "engine/files/Xml.h"

namespace {

Debug::Exception notLoaded(const RBS::String& name)
{
    return Debug::Exception(getLocalizedText("error_resource_not_loaded").replace("#name#", name));
}

Debug::Exception wrongType() { return Debug::Exception(getLocalizedText("error_resource_wrong_type")); }

void logNotice(const char* text) { writeLogLine("game", eLogLevel::Notice, text); }

} // namespace

cResourceManager::cResourceManager()
{
    logNotice("  register standard extensions");
    // An extension only names a type. The factories for textures and font metrics are not
    // registered here, so loading a png or rbf file needs them to be registered from outside
    // first.
    registerExtension("png", RESOURCE_TYPE_TEXTURE);
    registerExtension("jpg", RESOURCE_TYPE_TEXTURE);
    registerExtension("jpeg", RESOURCE_TYPE_TEXTURE);
    registerExtension("rbf", RESOURCE_TYPE_FONT_METRICS);
    registerExtension("ini", RESOURCE_TYPE_INI);
    registerExtension("xml", RESOURCE_TYPE_XML);
    registerExtension("curve", RESOURCE_TYPE_CURVE_SET);
    registerType<cIni>(RESOURCE_TYPE_INI);
    registerType<cXml>(RESOURCE_TYPE_XML);
    registerType<cCurveSet>(RESOURCE_TYPE_CURVE_SET);

    logNotice("  load texture descriptions");
    m_textureDescriptions.read("config/texture.description");
}

cResourceManager::~cResourceManager()
{
    logNotice("  free loaded resources");
    // The index goes first because its pointers come from the resources destroyed below.
    m_textures.clear();
    for (auto& [name, entry] : m_entries)
        entry.resource.reset();
    m_entries.clear();
}

void cResourceManager::registerType(eResourceType type, Factory factory)
{
    // Textures have factories of their own that also take the load format or an image. Refusing
    // the type here means m_factories never holds an entry for it.
    if (type == RESOURCE_TYPE_TEXTURE)
        throw Debug::Exception("Texture resources register through registerTextureType.");
    if (!m_factories.emplace(type, std::move(factory)).second)
        throw Debug::Exception(RBS::format("Resource type %1% is registered already.", int(type)));
}

void cResourceManager::registerTextureType(TextureFactory fromFile, ImageTextureFactory fromImage)
{
    if (m_textureFactory)
        throw Debug::Exception("The texture type is registered already.");
    m_textureFactory = std::move(fromFile);
    m_imageTextureFactory = std::move(fromImage);
}

iResource& cResourceManager::getResource(const RBS::String& name, eResourceType type) const
{
    const auto found = m_entries.find(normalizePath(name));
    if (found == m_entries.end())
        throw notLoaded(name);
    iResource& resource = *found->second.resource;
    // This check is what lets getXml, getIni and getCurve use static_cast without a test of their
    // own.
    if (resource.getType() != type)
        throw wrongType();
    return resource;
}

eTextureLoadFormat cResourceManager::getTextureLoadFormat(const RBS::String& name) const
{
    return m_textureDescriptions.getFormat(normalizePath(name));
}

iTexture* cResourceManager::getTexture(const RBS::String& name)
{
    // Searches the texture index, not the entries, because one resource can supply several
    // textures under names of its own. Those names are stored as the resource reports them, so
    // they must already be in normalized form to be found here.
    const auto found = m_textures.find(normalizePath(name));
    if (found == m_textures.end())
        throw notLoaded(name);
    return found->second;
}

iFontMetrics* cResourceManager::getFontMetrics(const RBS::String& name)
{
    // The font-metrics type registers from outside, so its class is not known here.
    iFontMetrics* metrics = dynamic_cast<iFontMetrics*>(&getResource(name, RESOURCE_TYPE_FONT_METRICS));
    if (!metrics)
        throw wrongType();
    return metrics;
}

iXml* cResourceManager::getXml(const RBS::String& name)
{
    return &static_cast<cXml&>(getResource(name, RESOURCE_TYPE_XML));
}

iIni* cResourceManager::getIni(const RBS::String& name)
{
    return &static_cast<cIni&>(getResource(name, RESOURCE_TYPE_INI));
}

iCurve* cResourceManager::getCurve(const RBS::String& curveSetName, const RBS::String& curveName)
{
    return static_cast<cCurveSet&>(getResource(curveSetName, RESOURCE_TYPE_CURVE_SET)).getCurve(curveName);
}

void cResourceManager::registerExtension(const RBS::String& extension, eResourceType type)
{
    // A later registration of the same extension replaces the earlier one.
    m_extensions[extension] = type;
}

void cResourceManager::load(const RBS::String& name)
{
    if (name.isEmpty())
        return;
    // An empty name or an unregistered extension is ignored without a log line, whereas a known
    // type without a factory is logged as a warning below.
    const auto extension = m_extensions.find(getPathExtension(name));
    if (extension == m_extensions.end())
        return;
    const RBS::String key = normalizePath(name);
    // A repeated load only raises the count; the file is not read again. Each such load needs its
    // own unload before the resource goes.
    if (const auto found = m_entries.find(key); found != m_entries.end()) {
        ++found->second.refCount;
        return;
    }
    const eResourceType type = extension->second;
    if (type == RESOURCE_TYPE_TEXTURE && m_textureFactory) {
        addTexture(key, m_textureFactory(key, m_textureDescriptions.getFormat(key)));
        return;
    }
    const auto factory = m_factories.find(type);
    // A texture gets this far only when no texture factory is registered.
    if (type == RESOURCE_TYPE_TEXTURE || factory == m_factories.end()) {
        writeLogLine("resources", eLogLevel::Warning,
                     RBS::format("No loader for resource type %1%: %2%", int(type), name));
        return;
    }
    sEntry entry;
    entry.resource = factory->second(key);
    // The typed getters cast by type: a resource must be of the type it was made for.
    if (!entry.resource || entry.resource->getType() != type)
        throw Debug::Exception(RBS::format("The loader of resource type %1% made no resource of it: %2%", int(type), name));
    // Stored only after the factory and the type check have succeeded, so an exception leaves no
    // half-made entry behind.
    m_entries.emplace(key, std::move(entry));
}

void cResourceManager::unload(const RBS::String& name)
{
    const auto found = m_entries.find(normalizePath(name));
    if (found == m_entries.end())
        return;
    sEntry& entry = found->second;
    if (entry.refCount > 1) {
        --entry.refCount;
        return;
    }
    // Must come before the erase: removeTextures asks the resource for its names and pointers, and
    // the erase destroys it.
    if (entry.texture)
        removeTextures(*entry.texture);
    m_entries.erase(found);
}

void cResourceManager::reload(const RBS::String& name)
{
    const auto found = m_entries.find(normalizePath(name));
    // The resource object stays the same and m_textures is not rebuilt, so pointers to the
    // resource remain valid.
    if (found != m_entries.end())
        found->second.resource->reload();
}

void cResourceManager::createTexture(const RBS::String& name, const sImage& image)
{
    const RBS::String key = normalizePath(name);
    // Unlike load, an existing name is an error here and does not raise the reference count;
    // updateTexture is the way to change an existing texture.
    if (m_entries.contains(key))
        throw Debug::Exception(getLocalizedText("error_resource_already_exists").replace("#name#", name));
    if (!m_imageTextureFactory)
        throw Debug::Exception("No texture type is registered.");
    addTexture(key, m_imageTextureFactory(key, image));
}

void cResourceManager::updateTexture(const RBS::String& name, const sImage& image)
{
    const auto found = m_entries.find(normalizePath(name));
    if (found == m_entries.end())
        throw notLoaded(name);
    // The texture pointer is set only by addTexture, so null marks an entry of another type.
    if (!found->second.texture)
        throw wrongType();
    found->second.texture->reloadFromImage(image);
}

bool cResourceManager::hasTexture(const RBS::String& name)
{
    return m_textures.contains(normalizePath(name));
}

void cResourceManager::releaseDeviceResources()
{
    for (auto& [name, entry] : m_entries)
        if (entry.texture)
            entry.texture->releaseDevice();
}

void cResourceManager::restoreDeviceResources()
{
    for (auto& [name, entry] : m_entries)
        if (entry.texture)
            entry.texture->restoreDevice();
}

void cResourceManager::addTexture(const RBS::String& key, std::unique_ptr<iTextureResource> resource)
{
    if (!resource)
        throw Debug::Exception("The texture loader made no resource: " + key);
    // Taken before the move below empties the pointer. The object itself does not move, so the
    // reference stays valid while the entry exists.
    iTextureResource& texture = *resource;
    sEntry entry;
    entry.resource = std::move(resource);
    entry.texture = &texture;
    m_entries.emplace(key, std::move(entry));
    // The latest loaded texture of a name wins.
    for (uint32_t i = 0; i < texture.getTextureCount(); ++i)
        m_textures.insert_or_assign(texture.getTextureName(i), texture.getTexture(i));
}

void cResourceManager::removeTextures(const iTextureResource& resource)
{
    for (uint32_t i = 0; i < resource.getTextureCount(); ++i) {
        const auto found = m_textures.find(resource.getTextureName(i));
        // Erases a name only while it still leads to this resource's texture. If files A and B
        // both supply "x" and B was loaded later, unloading A leaves B's "x" in place.
        if (found != m_textures.end() && found->second == resource.getTexture(i))
            m_textures.erase(found);
    }
}
