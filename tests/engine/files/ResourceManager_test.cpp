/*
 * Tests cResourceManager over fake file, string and log managers: loading by extension, reference
 * counts, typed lookup, texture names, device resets and texture descriptions. The test resources
 * write each step of their life to one shared event list, and the tests compare that list to see
 * what was created, reloaded or destroyed, and in which order. Tests that need textures or fonts
 * to load call registerTestTypes first. Tests of texture descriptions build the manager anew,
 * because it reads the description file during construction.
 */
#include "engine/files/ResourceManager.h"

#include "engine/base/Exception.h"
#include "engine/base/iCurve.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iXml.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/MessageOf.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/engine/files/CurveFileWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using RBS::String;

namespace {

using test::messageOf;

using Events = std::vector<std::string>;

// A resource of a type registered by the test: it records its life in the events.
class TestResource : public iResource
{
public:
    TestResource(const String& name, eResourceType type, Events& events) : m_name(name), m_type(type), m_events(events)
    {
        m_events.push_back("create " + name.toUtf8());
    }
    ~TestResource() override { m_events.push_back("destroy " + m_name.toUtf8()); }
    eResourceType getType() const override { return m_type; }
    const String& getName() const override { return m_name; }
    void reload() override { m_events.push_back("reload " + m_name.toUtf8()); }
    void releaseDevice() override { m_events.push_back("release " + m_name.toUtf8()); }
    void restoreDevice() override { m_events.push_back("restore " + m_name.toUtf8()); }

protected:
    String m_name;
    eResourceType m_type;
    // Not owned. The destructor still writes here, so the list must outlive the resource; in the
    // fixture `events` is declared before `manager` and is therefore destroyed after it.
    Events& m_events;
};

// Stands in for the texture type of the graphics layer: a main texture under the resource's name
// and one sub-texture per name given. The manager never looks inside a texture, so each texture is
// an opaque handle: the address of a byte of the resource.
class TestTextureResource : public iTextureResource
{
public:
    // The inner resource writes the create and destroy events, so a texture shows up in the list
    // like a plain test resource. Names and handles run in parallel: index 0 is the main texture
    // and sub-texture i has index i + 1, hence the one extra handle.
    TestTextureResource(const String& name, const std::vector<std::string>& subTextures, Events& events)
        : m_resource(name, RESOURCE_TYPE_TEXTURE, events), m_handles(subTextures.size() + 1)
    {
        m_names.push_back(name);
        for (const std::string& subTexture : subTextures)
            m_names.push_back(String::fromUtf8(subTexture));
    }
    uint32_t getTextureCount() const override { return uint32_t(m_names.size()); }
    iTexture* getTexture(uint32_t index) const override
    {
        // The pointer is for comparing, not for following. Each index gives a different address,
        // and the addresses stay put because the vector is not resized after construction.
        return reinterpret_cast<iTexture*>(const_cast<char*>(&m_handles[index]));
    }
    const String& getTextureName(uint32_t index) const override { return m_names[index]; }
    // Recorded as a plain reload, which is how a test sees that updateTexture reached the
    // resource.
    void reloadFromImage(const sImage&) override { m_resource.reload(); }
    const String& getName() const override { return m_resource.getName(); }
    void reload() override { m_resource.reload(); }
    void releaseDevice() override { m_resource.releaseDevice(); }
    void restoreDevice() override { m_resource.restoreDevice(); }

private:
    TestResource m_resource;
    std::vector<char> m_handles;
    std::vector<String> m_names;
};

// An image the texture type never looks into here; createTexture and updateTexture only pass it on.
const sImage& opaqueImage()
{
    static const char block = 0;
    return *reinterpret_cast<const sImage*>(&block);
}

// Turns a format into its registered name, so that events and failed checks show `R5G6B5` and not
// a number.
std::string formatName(eTextureLoadFormat format) { return EnumRegistry<eTextureLoadFormat>::get().toName(format).toUtf8(); }

class ResourceManagerTest : public testing::Test
{
protected:
    // Registers the test's texture type and a font-metrics type of test resources.
    void registerTestTypes()
    {
        // The first factory loads from a file, the second makes a texture from an image, and their
        // "load" and "image" events tell which one ran. The manager passes the normalized name, so
        // a test must key `atlases` in lower case with single forward slashes. A file without an
        // entry gets an empty list from operator[], so it has its main texture only.
        manager->registerTextureType(
            [this](const String& name, eTextureLoadFormat format) {
                events.push_back("load " + name.toUtf8() + " " + formatName(format));
                return std::make_unique<TestTextureResource>(name, atlases[name.toUtf8()], events);
            },
            [this](const String& name, const sImage&) {
                events.push_back("image " + name.toUtf8());
                return std::make_unique<TestTextureResource>(name, std::vector<std::string>(), events);
            });
        manager->registerType(RESOURCE_TYPE_FONT_METRICS, [this](const String& name) {
            return std::make_unique<TestResource>(name, RESOURCE_TYPE_FONT_METRICS, events);
        });
    }
    // The events recorded since the last call.
    Events takeEvents() { return std::exchange(events, {}); }
    // Takes the handle straight from the resource, by file and index, so that a test can compare
    // it with what getTexture finds by texture name. The cast relies on the factories above, which
    // make a TestTextureResource for this type.
    iTexture* textureOf(const String& file, uint32_t index)
    {
        return static_cast<iTextureResource&>(manager->getResource(file, RESOURCE_TYPE_TEXTURE)).getTexture(index);
    }

    // The order of these members matters. The fakes must exist before the manager, whose
    // constructor already logs and looks for the description file, and must outlive it, since its
    // destructor logs and destroys resources that write to `events`.
    test::RecordingLogManager logs;
    // Every text is its key with a visible name placeholder, so a test sees whether it was replaced.
    test::EchoStringManager strings;
    test::FakeFileManager files;
    Events events;
    // Sub-texture names by texture file.
    std::map<std::string, std::vector<std::string>> atlases;
    std::unique_ptr<cResourceManager> manager = std::make_unique<cResourceManager>();
};

TEST_F(ResourceManagerTest, ConstructionLogsItsStepsAndRegistersTheSingleton)
{
    const std::vector<std::pair<eLogLevel, std::string>> expected = {
        {eLogLevel::Notice, "  register standard extensions"},
        {eLogLevel::Notice, "  load texture descriptions"},
    };
    // Comparing the whole list also shows that construction writes nothing else to this log.
    EXPECT_EQ(logs.lines("game"), expected);
    EXPECT_EQ(iResourceManager::getInstance(), manager.get());
    // The fixture's manager is still alive here, so the second constructor must throw.
    EXPECT_EQ(messageOf([] { cResourceManager second; }), "Object already exists.");
}

TEST_F(ResourceManagerTest, NamesAreNormalizedOnTheWayIn)
{
    files.setFile("config/sub/game.ini", "[S]\nk = v\n");
    // Capitals, backslashes and doubled separators all fold into one form, `config/sub/game.ini`,
    // which is also the name the resource reports.
    manager->load("Config\\\\Sub//Game.ini");
    iIni* ini = manager->getIni("config/sub/game.ini");
    EXPECT_EQ(ini->getName(), "config/sub/game.ini");
    EXPECT_EQ(ini->getValue("S", "k"), "v");
    EXPECT_EQ(manager->getIni("CONFIG\\SUB\\GAME.INI"), ini);
    // Leading separators are dropped too. If they were kept, this unload would miss the entry and
    // the getter below would still find the ini.
    manager->unload("\\\\config\\sub//game.ini");
    EXPECT_EQ(messageOf([&] { manager->getIni("config/sub/game.ini"); }),
              "error_resource_not_loaded [config/sub/game.ini]");
}

TEST_F(ResourceManagerTest, NamesWithoutARegisteredExtensionLoadNothingAndSayNothing)
{
    // `game.INI` shows that the extension is compared as written, before the name is lowered:
    // `INI` is not the registered `ini`. The dot in `config.d` belongs to a folder and must not
    // give the file a type, and an empty name has to pass without an exception as well.
    const char* const names[] = {"config/game.INI", "pictures/photo.bmp", "config/noextension", "config.d/noextension", ""};
    for (const char* name : names) {
        files.setFile(name, "[S]\n");
        manager->load(name);
        EXPECT_EQ(messageOf([&] { manager->getIni(name); }), "error_resource_not_loaded [" + std::string(name) + "]")
            << name;
    }
    // Silence is the rule for an unknown extension only; a known extension whose type has no
    // factory logs a warning, as a later test checks.
    EXPECT_TRUE(logs.lines("resources").empty());
}

TEST_F(ResourceManagerTest, CountsReferencesAndDeletesOnTheLastUnload)
{
    registerTestTypes();
    // Three loads make one object with three references. Two unloads bring the count to 1 and
    // record nothing, the third brings it to 0 and destroys the object. No file is set up, because
    // the test's factory works from the name alone.
    for (int i = 0; i < 3; ++i)
        manager->load("fonts/Big.rbf");
    EXPECT_EQ(takeEvents(), Events({"create fonts/big.rbf"}));
    manager->unload("fonts/big.rbf");
    manager->unload("FONTS/BIG.RBF");
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(manager->getResource("fonts/big.rbf", RESOURCE_TYPE_FONT_METRICS).getName(), "fonts/big.rbf");
    manager->unload("fonts/big.rbf");
    EXPECT_EQ(takeEvents(), Events({"destroy fonts/big.rbf"}));
    EXPECT_EQ(messageOf([&] { manager->getResource("fonts/big.rbf", RESOURCE_TYPE_FONT_METRICS); }),
              "error_resource_not_loaded [fonts/big.rbf]");
    // Unloading what is not loaded does nothing.
    manager->unload("fonts/big.rbf");
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(ResourceManagerTest, ALoadedFileIsSharedNotReadAgain)
{
    files.setFile("config/game.ini", "[S]\nk = first\n");
    manager->load("config/game.ini");
    // The content changes between the two loads, so the value `first` at the end proves that the
    // second load only added a reference. Reading the file again takes a reload.
    files.setFile("config/game.ini", "[S]\nk = second\n");
    manager->load("config/game.ini");
    EXPECT_EQ(manager->getIni("config/game.ini")->getValue("S", "k"), "first");
}

TEST_F(ResourceManagerTest, TypedGettersThrowForNamesNotLoadedAndForOtherTypes)
{
    registerTestTypes();
    files.setFile("config/game.ini", "[S]\n");
    files.setFile("xml/data.xml", "<root/>");
    manager->load("config/game.ini");
    manager->load("xml/data.xml");
    manager->load("gui/button.png");

    // The message quotes the name as the caller wrote it, capitals included, and not the
    // normalized form.
    const std::string notLoaded = "error_resource_not_loaded [Config/Missing.ini]";
    // The placeholder stays unreplaced here, so this text is the same for every wrong-type case
    // whatever resource was asked for.
    const std::string wrongType = "error_resource_wrong_type [#name#]";
    const struct
    {
        const char* what;
        std::function<void()> action;
        std::string expected;
    } cases[] = {
        {"ini not loaded", [&] { manager->getIni("Config/Missing.ini"); }, notLoaded},
        {"xml not loaded", [&] { manager->getXml("Config/Missing.ini"); }, notLoaded},
        {"set not loaded", [&] { manager->getCurve("Config/Missing.ini", "a"); }, notLoaded},
        {"texture not loaded", [&] { manager->getTexture("Config/Missing.ini"); }, notLoaded},
        {"update not loaded", [&] { manager->updateTexture("Config/Missing.ini", opaqueImage()); }, notLoaded},
        {"ini of xml", [&] { manager->getIni("xml/data.xml"); }, wrongType},
        {"xml of ini", [&] { manager->getXml("config/game.ini"); }, wrongType},
        {"curve of ini", [&] { manager->getCurve("config/game.ini", "a"); }, wrongType},
        {"ini of texture", [&] { manager->getIni("gui/button.png"); }, wrongType},
        {"update of ini", [&] { manager->updateTexture("config/game.ini", opaqueImage()); }, wrongType},
    };
    for (const auto& test : cases)
        EXPECT_EQ(messageOf(test.action), test.expected) << test.what;

    // The throwing calls above must leave the entries as they were: both resources are still
    // found, and under their normalized names.
    EXPECT_EQ(manager->getXml("XML/Data.xml")->getName(), "xml/data.xml");
    EXPECT_EQ(manager->getIni("config/game.ini")->getName(), "config/game.ini");
}

TEST_F(ResourceManagerTest, AFailedLoadStoresNoEntry)
{
    files.setFile("xml/bad.xml", "<root>");
    // Two ways to fail: a file that does not exist, and one that exists but does not parse because
    // its root element is not closed.
    const char* const names[] = {"config/missing.ini", "xml/bad.xml"};
    for (const char* name : names) {
        EXPECT_THROW(manager->load(name), Debug::Exception) << name;
        // Asks for the ini type even for the xml name. The answer must be "not loaded" and not
        // "wrong type", which shows that no entry exists at all.
        EXPECT_EQ(messageOf([&] { manager->getResource(name, RESOURCE_TYPE_INI); }),
                  "error_resource_not_loaded [" + std::string(name) + "]");
    }
    // Once the file is good, it loads with one reference.
    files.setFile("xml/bad.xml", "<root/>");
    manager->load("xml/bad.xml");
    // One unload is enough to remove it, so the failed load above left no reference behind.
    manager->unload("xml/bad.xml");
    EXPECT_THROW(manager->getXml("xml/bad.xml"), Debug::Exception);
}

TEST_F(ResourceManagerTest, ReloadReadsTheFileAgainIntoTheSameObject)
{
    files.setFile("config/game.ini", "[S]\nk = first\n");
    manager->load("config/game.ini");
    iIni* ini = manager->getIni("config/game.ini");
    files.setFile("config/game.ini", "[S]\nk = second\n");
    manager->reload("Config/Game.ini");
    // The address must not change: a caller that keeps the pointer from getIni sees the new
    // content through it after a reload.
    EXPECT_EQ(manager->getIni("config/game.ini"), ini);
    EXPECT_EQ(ini->getValue("S", "k"), "second");
    // This name was never loaded and has no file; a reload of it must still not throw.
    EXPECT_NO_THROW(manager->reload("config/other.ini"));
}

TEST_F(ResourceManagerTest, RegisteringAnExtensionSetsOrReplacesItsType)
{
    files.setFile("data/a.cfg", "[S]\nk = v\n");
    files.setFile("data/b.cfg", "<root a=\"1\"/>");
    manager->registerExtension("cfg", RESOURCE_TYPE_INI);
    manager->load("data/a.cfg");
    EXPECT_EQ(manager->getIni("data/a.cfg")->getValue("S", "k"), "v");
    manager->registerExtension("cfg", RESOURCE_TYPE_XML);
    // A second file is needed to see the new type, because `a.cfg` is already loaded and loading
    // it again would only share the ini.
    manager->load("data/b.cfg");
    EXPECT_EQ(manager->getXml("data/b.cfg")->getAttribute("a"), "1");
}

TEST_F(ResourceManagerTest, AStandardExtensionWhoseTypeIsNotRegisteredLoadsNothing)
{
    // Both files exist, so a missing file cannot be the reason that nothing loads. The reason is
    // that registerTestTypes was not called: the manager knows the extensions `png` and `rbf`, but
    // has no factory for their types.
    files.setFile("gui/button.png", "");
    files.setFile("fonts/big.rbf", "");
    manager->load("gui/button.png");
    manager->load("fonts/big.rbf");
    EXPECT_FALSE(manager->hasTexture("gui/button.png"));
    EXPECT_THROW(manager->getResource("fonts/big.rbf", RESOURCE_TYPE_FONT_METRICS), Debug::Exception);
    const auto& lines = logs.lines("resources");
    // One line for each refused load, in load order, each naming its file.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, eLogLevel::Warning);
    EXPECT_NE(lines[0].second.find("gui/button.png"), std::string::npos);
    EXPECT_NE(lines[1].second.find("fonts/big.rbf"), std::string::npos);
    // Unlike load, which warns and goes on, createTexture throws when there is no texture factory.
    EXPECT_THROW(manager->createTexture("gui/made.png", opaqueImage()), Debug::Exception);
}

TEST_F(ResourceManagerTest, EachTypeRegistersOnce)
{
    registerTestTypes();
    // Its null result does not matter, since registration has to fail on the type alone, before a
    // factory is ever called.
    const auto factory = [](const String&) -> std::unique_ptr<iResource> { return nullptr; };
    // The ini type is taken by the manager itself, the other two by registerTestTypes.
    // registerTextureType claims the texture type for registerType as well, so neither call can
    // register it again.
    EXPECT_THROW(manager->registerType(RESOURCE_TYPE_INI, factory), Debug::Exception);
    EXPECT_THROW(manager->registerType(RESOURCE_TYPE_FONT_METRICS, factory), Debug::Exception);
    EXPECT_THROW(manager->registerType(RESOURCE_TYPE_TEXTURE, factory), Debug::Exception);
    EXPECT_THROW(manager->registerTextureType({}, {}), Debug::Exception);
}

TEST_F(ResourceManagerTest, AResourceOfAnotherTypeThanItsLoaderIsRefused)
{
    // The factory is registered for font metrics but makes a resource that reports the ini type.
    manager->registerType(RESOURCE_TYPE_FONT_METRICS, [this](const String& name) {
        return std::make_unique<TestResource>(name, RESOURCE_TYPE_INI, events);
    });
    EXPECT_THROW(manager->load("fonts/big.rbf"), Debug::Exception);
    // The refused resource is destroyed within the failing load, so nothing leaks and nobody gets
    // to hold it.
    EXPECT_EQ(takeEvents(), Events({"create fonts/big.rbf", "destroy fonts/big.rbf"}));
    // It must not be reachable under the type it reported either.
    EXPECT_THROW(manager->getIni("fonts/big.rbf"), Debug::Exception);

    // A loader that makes nothing.
    const auto otherType = eResourceType(6);
    manager->registerType(otherType, [](const String&) { return std::unique_ptr<iResource>(); });
    manager->registerExtension("none", otherType);
    EXPECT_THROW(manager->load("data/a.none"), Debug::Exception);
}

TEST_F(ResourceManagerTest, TexturesAreFoundByTheirOwnNames)
{
    registerTestTypes();
    atlases["gui/buttons.png"] = {"gui/ok", "gui/cancel"};
    manager->load("GUI/Buttons.png");
    EXPECT_EQ(takeEvents(), Events({"load gui/buttons.png AUTO", "create gui/buttons.png"}));
    const char* const names[] = {"gui/buttons.png", "gui/ok", "gui/cancel"};
    // Index 0 is the file's own name, 1 and 2 are the sub-textures in the order of the `atlases`
    // entry. The lookup by name must give the very handle the resource holds at that index.
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(manager->hasTexture(names[i])) << names[i];
        EXPECT_EQ(manager->getTexture(names[i]), textureOf("gui/buttons.png", i)) << names[i];
    }
    // Texture names are normalized at lookup just like file names.
    EXPECT_EQ(manager->getTexture("Gui\\OK"), textureOf("gui/buttons.png", 1));
    // A name has to match in full; the file's name without its extension is not a texture.
    EXPECT_FALSE(manager->hasTexture("gui/buttons"));
}

TEST_F(ResourceManagerTest, TheLastUnloadOfATextureFileTakesItsNamesOut)
{
    registerTestTypes();
    atlases["gui/x.png"] = {"gui/x1"};
    for (int i = 0; i < 3; ++i)
        manager->load("gui/x.png");
    manager->unload("gui/x.png");
    manager->unload("gui/x.png");
    // Three loads and two unloads leave one reference, so the sub-texture's name must still be
    // there. The next unload takes out the main name and the sub-texture's name together.
    EXPECT_TRUE(manager->hasTexture("gui/x1"));
    manager->unload("gui/x.png");
    EXPECT_FALSE(manager->hasTexture("gui/x.png"));
    EXPECT_FALSE(manager->hasTexture("gui/x1"));
    EXPECT_EQ(messageOf([&] { manager->getTexture("gui/x1"); }), "error_resource_not_loaded [gui/x1]");
}

// A texture name leads to one texture at a time, with no memory of earlier holders. Loading a file
// takes over names that another file had, and unloading a file takes out only the names that still
// lead to its own textures.
TEST_F(ResourceManagerTest, TheLatestTextureOfANameWinsAndUnloadingOthersLeavesIt)
{
    registerTestTypes();
    atlases["gui/a.png"] = {"gui/ok", "gui/only_a"};
    atlases["gui/b.png"] = {"gui/ok"};
    manager->load("gui/a.png");
    manager->load("gui/b.png");
    // Both files have `gui/ok` as their first sub-texture, so the handle at index 1 of `gui/b.png`
    // shows that the later load won.
    EXPECT_EQ(manager->getTexture("gui/ok"), textureOf("gui/b.png", 1));

    // The earlier file lost the name: unloading it leaves the name with the file that took it.
    manager->unload("gui/a.png");
    // `gui/only_a` still led to the unloaded file and goes with it, while `gui/ok` stays.
    EXPECT_FALSE(manager->hasTexture("gui/only_a"));
    EXPECT_EQ(manager->getTexture("gui/ok"), textureOf("gui/b.png", 1));
    manager->unload("gui/b.png");
    EXPECT_FALSE(manager->hasTexture("gui/ok"));

    // Unloading the file that holds the name removes it, though an earlier file had it too.
    manager->load("gui/a.png");
    manager->load("gui/b.png");
    manager->unload("gui/b.png");
    EXPECT_FALSE(manager->hasTexture("gui/ok"));
    // `gui/a.png` is still loaded and keeps its other name; it just does not get `gui/ok` back.
    EXPECT_TRUE(manager->hasTexture("gui/only_a"));
}

TEST_F(ResourceManagerTest, TexturesMadeFromImages)
{
    registerTestTypes();
    manager->createTexture("Gen/Shot.png", opaqueImage());
    // "image" in place of "load" shows that the second factory ran.
    EXPECT_EQ(takeEvents(), Events({"image gen/shot.png", "create gen/shot.png"}));
    EXPECT_TRUE(manager->hasTexture("gen/shot.png"));
    // The clash is found by the normalized name, but the message quotes the name as given.
    EXPECT_EQ(messageOf([&] { manager->createTexture("GEN/Shot.png", opaqueImage()); }),
              "error_resource_already_exists [GEN/Shot.png]");
    manager->updateTexture("gen\\shot.png", opaqueImage());
    // An update goes into the existing resource: there is no create or destroy event, so handles
    // given out before stay valid.
    EXPECT_EQ(takeEvents(), Events({"reload gen/shot.png"}));
    // A created texture starts with one reference, so a single unload destroys it.
    manager->unload("gen/shot.png");
    EXPECT_FALSE(manager->hasTexture("gen/shot.png"));
}

TEST_F(ResourceManagerTest, DeviceResetsReachTheTexturesInNameOrder)
{
    registerTestTypes();
    files.setFile("config/game.ini", "[S]\n");
    // Loaded in the order b, a, so that the expected a, b can come only from sorting by name. The
    // font resource would record release and restore events too; their absence below shows that
    // device resets go to textures alone.
    manager->load("gui/b.png");
    manager->load("gui/a.png");
    manager->load("fonts/big.rbf");
    manager->load("config/game.ini");
    // Drops the events of the loads, so that the check below sees the resets only.
    takeEvents();
    manager->releaseDeviceResources();
    manager->restoreDeviceResources();
    EXPECT_EQ(takeEvents(), Events({"release gui/a.png", "release gui/b.png", "restore gui/a.png", "restore gui/b.png"}));
}

TEST_F(ResourceManagerTest, DestructionDeletesWhatIsLeftInNameOrder)
{
    registerTestTypes();
    manager->load("fonts/b.rbf");
    // A second reference, which must not keep the resource alive when the manager goes, nor make
    // it be destroyed twice.
    manager->load("fonts/b.rbf");
    manager->load("gui/c.png");
    manager->load("fonts/a.rbf");
    takeEvents();
    manager.reset();
    // One sorted order over all types: `fonts/a.rbf` comes first though it was loaded last, and
    // the texture comes after both fonts.
    EXPECT_EQ(takeEvents(), Events({"destroy fonts/a.rbf", "destroy fonts/b.rbf", "destroy gui/c.png"}));
    EXPECT_EQ(logs.lines("game").back(), std::make_pair(eLogLevel::Notice, std::string("  free loaded resources")));
    // The instance pointer has to be cleared, or the next manager could not be built.
    EXPECT_EQ(iResourceManager::getInstance(), nullptr);
}

TEST_F(ResourceManagerTest, TextureDescriptionsChooseTheLoadFormat)
{
    // A group's name is the format of the textures listed under it, and `[Default]` names the
    // format for all textures not listed. The two resolve repeats in opposite ways: for a texture
    // listed twice the first line counts, for the default the last known one. With `R5G6B5` and
    // then `DXT1`, the second is no known format, so `R5G6B5` stays.
    const struct
    {
        const char* what;
        const char* description;   // null: no description file
        // Names in the file and names asked for are both normalized. Blanks around a line are
        // trimmed and a tab inside it counts as a space, so `gui/a`, a tab and `b.png` describe
        // `gui/a b.png`.
        const char* texture;
        // AUTO is the answer when nothing valid applies: no file, a commented line, lines before
        // the first group, an unknown group, or `[default]` in the wrong case.
        eTextureLoadFormat expected;
    } cases[] = {
        {"no file", nullptr, "gui/a.png", TEXTURE_LOAD_FORMAT_AUTO},
        {"default", "[Default]\nR5G6B5\n", "gui/a.png", TEXTURE_LOAD_FORMAT_R5G6B5},
        {"the last default wins", "[Default]\nR5G6B5\nR8G8B8\n", "gui/a.png", TEXTURE_LOAD_FORMAT_R8G8B8},
        {"listed", "[Default]\nR5G6B5\n[A4R4G4B4]\ngui/a.png\n", "gui/a.png", TEXTURE_LOAD_FORMAT_A4R4G4B4},
        {"not listed", "[Default]\nR5G6B5\n[A4R4G4B4]\ngui/a.png\n", "gui/b.png", TEXTURE_LOAD_FORMAT_R5G6B5},
        {"normalized", "[A8R8G8B8]\nGUI\\\\Big.PNG\n", "Gui/big.png", TEXTURE_LOAD_FORMAT_A8R8G8B8},
        {"the first line wins", "[R8G8B8]\ngui/a.png\n[R5G6B5]\ngui/a.png\n", "gui/a.png", TEXTURE_LOAD_FORMAT_R8G8B8},
        {"trimmed", "[R8G8B8]\n\t gui/a.png \t\n", "gui/a.png", TEXTURE_LOAD_FORMAT_R8G8B8},
        {"inner tab", "[R8G8B8]\ngui/a\tb.png\n", "gui/a b.png", TEXTURE_LOAD_FORMAT_R8G8B8},
        {"CR LF", "[Default]\r\nR5G6B5\r\n\r\n[R8G8B8]\r\ngui/a.png\r\n", "gui/a.png", TEXTURE_LOAD_FORMAT_R8G8B8},
        {"CR LF default", "[Default]\r\nR5G6B5\r\n[R8G8B8]\r\ngui/a.png\r\n", "gui/b.png", TEXTURE_LOAD_FORMAT_R5G6B5},
        {"no final line break", "[R8G8B8]\ngui/a.png", "gui/a.png", TEXTURE_LOAD_FORMAT_R8G8B8},
        {"comment", "[R8G8B8]\n// gui/a.png\n", "gui/a.png", TEXTURE_LOAD_FORMAT_AUTO},
        {"before the first group", "R5G6B5\ngui/a.png\n[Default]\n", "gui/a.png", TEXTURE_LOAD_FORMAT_AUTO},
        {"unknown group", "[R5G6B5]\ngui/b.png\n[DXT1]\ngui/a.png\n", "gui/a.png", TEXTURE_LOAD_FORMAT_AUTO},
        {"unknown default", "[Default]\nR5G6B5\nDXT1\n", "gui/a.png", TEXTURE_LOAD_FORMAT_R5G6B5},
        {"group names are exact", "[default]\nR5G6B5\n", "gui/a.png", TEXTURE_LOAD_FORMAT_AUTO},
    };
    for (const auto& test : cases) {
        // The old manager has to go before the new one is built. A bare assignment from
        // make_unique would run the new constructor while the old instance is alive, and that
        // throws.
        manager.reset();
        if (test.description)
            files.setFile("config/texture.description", test.description);
        else
            files.remove("config/texture.description");
        manager = std::make_unique<cResourceManager>();
        // No texture type is registered and no texture file exists: the format comes from the
        // description alone, without a load.
        EXPECT_EQ(formatName(manager->getTextureLoadFormat(test.texture)), formatName(test.expected)) << test.what;
    }
}

TEST_F(ResourceManagerTest, TheDescribedFormatReachesTheTextureLoader)
{
    files.setFile("config/texture.description", "[Default]\nR5G6B5\n[A4R4G4B4]\ngui/a.png\n");
    manager.reset();
    manager = std::make_unique<cResourceManager>();
    // Registrations belong to one manager, so they have to follow the rebuild. Here the first
    // texture is listed under `[A4R4G4B4]`, and the second falls back to the default.
    registerTestTypes();
    manager->load("gui/a.png");
    manager->load("gui/b.png");
    EXPECT_EQ(takeEvents(), Events({"load gui/a.png A4R4G4B4", "create gui/a.png", "load gui/b.png R5G6B5",
                                    "create gui/b.png"}));
}

TEST_F(ResourceManagerTest, ADescribedTextureThatDoesNotExistIsLoggedAndKept)
{
    files.setFile("config/texture.description", "[R8G8B8]\nGui/Missing.png\ngui/present.png\n");
    files.setFile("gui/present.png", "");
    manager.reset();
    manager = std::make_unique<cResourceManager>();
    const std::vector<std::pair<eLogLevel, std::string>> expected = {
        {eLogLevel::Notice, "Cant find described texture: Gui/Missing.png"}};
    // The message quotes the line as it stands in the file, capitals included. The present texture
    // adds no line, as the whole list is compared.
    EXPECT_EQ(logs.lines("resources"), expected);
    // The entry is stored under its normalized name and keeps its format although the file is
    // missing.
    EXPECT_EQ(manager->getTextureLoadFormat("gui/missing.png"), TEXTURE_LOAD_FORMAT_R8G8B8);
    EXPECT_EQ(manager->getTextureLoadFormat("gui/present.png"), TEXTURE_LOAD_FORMAT_R8G8B8);
}

} // namespace

// Curve sets need no registration by the test; the manager brings their type and the `curve`
// extension itself. The ramp runs from (0, 0) to (1, 10), so its value at 1 must be 10.
TEST_F(ResourceManagerTest, CurveSetsLoadByTheirExtensionAndGiveTheirCurves)
{
    test::CurveFolderSpec root;
    cCurve::sDefinition ramp;
    ramp.points = {{Vector2(0, 0), Vector2(), Vector2()}, {Vector2(1, 10), Vector2(), Vector2()}};
    root.curves = {{"Ramp", ramp}};
    files.setFile("anim/Panel.curve", test::CurveFileWriter::binary(root));
    manager->load("Anim/Panel.curve");
    // Case is ignored in the curve's name too: the set stores `Ramp`.
    iCurve* curve = manager->getCurve("anim/panel.curve", "ramp");
    ASSERT_NE(curve, nullptr);
    EXPECT_FLOAT_EQ(curve->getValue(1), 10);
    // A curve missing from a loaded set gives null, whereas a set that is not loaded throws.
    EXPECT_EQ(manager->getCurve("anim/panel.curve", "missing"), nullptr);
}
