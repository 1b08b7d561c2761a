#pragma once

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iTexture.h"
#include "engine/files/CurveSet.h"
#include "engine/files/FontMetrics.h"
#include "engine/files/Ini.h"
#include "engine/files/Xml.h"
#include "tests/common/PngSize.h"
#include "tests/common/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A texture of a logical size with no pixels behind it.
class FakeTexture : public iTexture
{
public:
    FakeTexture(const RBS::String& name, float width, float height) : m_name(name)
    {
        m_region.logicalWidth = unsigned(width);
        m_region.logicalHeight = unsigned(height);
        m_region.size = m_region.logicalSize = Vector2(width, height);
    }
    const RBS::String& getName() const override { return m_name; }
    const sTextureRegion& getRegion() const override { return m_region; }
    iTextureData* getTextureData() const override { return nullptr; }

private:
    RBS::String m_name;
    sTextureRegion m_region;
};

// Resources held in memory: ini and XML documents and curve sets parsed from text, font metrics
// parsed from ".rbf" bytes and textures of a size, by exact name.
// What was not added is not loaded: its getter throws the resource manager's not-loaded error,
// unless a data folder was named (readMissingFrom) whose file of that name is read then.
// load and unload only count, by name; getTexture counts its fetches. Each reload adds its name to
// the journal when one is given, which other fakes may share to show the order of their calls.
class FakeResourceManager : public iResourceManager
{
public:
    FakeResourceManager() = default;
    explicit FakeResourceManager(std::vector<std::string>* journal) : m_journal(journal) {}

    void addIni(const std::string& name, const std::string& text)
    {
        auto ini = std::make_unique<cIni>(RBS::String::fromUtf8(name), false);
        ini->parse(text.data(), uint32_t(text.size()));
        m_inis[name] = std::move(ini);
    }
    void addFontMetrics(const std::string& name, const std::string& bytes)
    {
        auto metrics = std::make_unique<cFontMetrics>(RBS::String::fromUtf8(name), false);
        metrics->parse(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()));
        m_fontMetrics[name] = std::move(metrics);
    }
    void removeIni(const std::string& name) { m_inis.erase(name); }
    void addXml(const std::string& name, const std::string& text)
    {
        auto xml = std::make_unique<cXml>(RBS::String::fromUtf8(name), false);
        xml->parse(text.data(), uint32_t(text.size()));
        m_xmls[name] = std::move(xml);
    }
    FakeTexture* addTexture(const std::string& name, float width, float height)
    {
        auto& texture = m_textures[name];
        texture = std::make_unique<FakeTexture>(RBS::String::fromUtf8(name), width, height);
        return texture.get();
    }

    // From now on a resource not added is read from the folder when it holds the file: inis, XML
    // documents, curve sets and font metrics, and textures of the size their PNG header gives.
    void readMissingFrom(const std::filesystem::path& folder) { m_folder = folder; }

    iTexture* getTexture(const RBS::String& name) override
    {
        ++textureFetches[name.toUtf8()];
        readMissingTexture(name);
        return find(m_textures, name);
    }
    // A curve set parsed from the text of a curve file.
    void addCurveSet(const std::string& name, const std::string& text)
    {
        auto set = std::make_unique<cCurveSet>(RBS::String::fromUtf8(name), false);
        set->parse(text.data(), uint32_t(text.size()));
        m_curveSets[name] = std::move(set);
    }

    iIni* getIni(const RBS::String& name) override
    {
        if (std::string bytes; readMissing(m_inis, name, bytes))
            addIni(name.toUtf8(), bytes);
        return find(m_inis, name);
    }
    bool hasTexture(const RBS::String& name) override
    {
        readMissingTexture(name);
        return m_textures.count(name.toUtf8()) != 0;
    }
    void load(const RBS::String& name) override { ++references[name.toUtf8()]; }
    void unload(const RBS::String& name) override { --references[name.toUtf8()]; }

    iFontMetrics* getFontMetrics(const RBS::String& name) override
    {
        if (std::string bytes; readMissing(m_fontMetrics, name, bytes))
            addFontMetrics(name.toUtf8(), bytes);
        return find(m_fontMetrics, name);
    }
    iXml* getXml(const RBS::String& name) override
    {
        if (std::string bytes; readMissing(m_xmls, name, bytes))
            addXml(name.toUtf8(), bytes);
        return find(m_xmls, name);
    }
    iCurve* getCurve(const RBS::String& name, const RBS::String& key) override
    {
        if (std::string bytes; readMissing(m_curveSets, name, bytes))
            addCurveSet(name.toUtf8(), bytes);
        return find(m_curveSets, name)->getCurve(key);
    }
    void registerExtension(const RBS::String&, eResourceType) override {}
    void reload(const RBS::String& name) override
    {
        if (m_journal)
            m_journal->push_back(name.toUtf8());
    }
    void createTexture(const RBS::String& name, const sImage&) override { addTexture(name.toUtf8(), 0, 0); }
    void updateTexture(const RBS::String&, const sImage&) override {}
    void releaseDeviceResources() override {}
    void restoreDeviceResources() override {}

    // By name.
    std::map<std::string, int> references;
    std::map<std::string, int> textureFetches;

private:
    static Debug::Exception notLoaded(const RBS::String& name)
    {
        return Debug::Exception(getLocalizedText("error_resource_not_loaded").replace("#name#", name));
    }
    // True, with the file's bytes, when the map lacks the name and the data folder has its file.
    template <class T>
    bool readMissing(const std::map<std::string, std::unique_ptr<T>>& map, const RBS::String& name,
                     std::string& bytes) const
    {
        const std::string key = name.toUtf8();
        if (m_folder.empty() || map.count(key) || !std::filesystem::is_regular_file(m_folder / key))
            return false;
        bytes = test::readFile(m_folder / key);
        return true;
    }
    void readMissingTexture(const RBS::String& name)
    {
        if (std::string bytes; readMissing(m_textures, name, bytes))
            if (const auto [width, height] = pngSize(bytes); width > 0)
                addTexture(name.toUtf8(), float(width), float(height));
    }
    template <class T>
    T* find(const std::map<std::string, std::unique_ptr<T>>& map, const RBS::String& name)
    {
        const auto found = map.find(name.toUtf8());
        if (found == map.end())
            throw notLoaded(name);
        return found->second.get();
    }

    std::vector<std::string>* m_journal = nullptr;
    std::filesystem::path m_folder;
    std::map<std::string, std::unique_ptr<cIni>> m_inis;
    std::map<std::string, std::unique_ptr<cFontMetrics>> m_fontMetrics;
    std::map<std::string, std::unique_ptr<cXml>> m_xmls;
    std::map<std::string, std::unique_ptr<FakeTexture>> m_textures;
    std::map<std::string, std::unique_ptr<cCurveSet>> m_curveSets;
};

} // namespace test
