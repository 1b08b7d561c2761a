/*
 * Checks how Game::ObjectLoader indexes ini files and turns level elements into objects. Its
 * constructor builds the index of rules sections and enemy names, so files have to be added before
 * start() or before a loader is made directly. createObject() then reads the element and the ini
 * resource it names, picks a creator by type and loads the object; a type that isn't played gives
 * null, and a failure is thrown as an error text. The later tests count live controls to show that
 * failed or discarded objects leave nothing behind.
 */
#include "game/objects/ObjectLoader.h"

#include "game/objects/AnimatedObject.h"
#include "game/objects/Decor.h"
#include "game/objects/Hut.h"
#include "game/world/Makers.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/FakeIni.h"
#include "tests/common/MessageOf.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// The loader over the rules and enemy files the test adds, in a world without objects.
class Loader : public test::WorldFixture
{
protected:
    // The world and, with it, the loader.
    void start() { openWorld(test::kThreeNodes); }
    // Looks for the whole line, level word included, so a change in the wording of a log text
    // shows up here.
    bool logged(const std::string& line)
    {
        const std::vector<std::string> lines = logs.texts("game");
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(Loader, IndexesOnlyTheObjectsRulesFiles)
{
    // Files count when they lie directly in the objects directory, start with "objects_" and end
    // in ".ini". The others each break one of these rules: the prefix, the ending, the directory
    // or the case of the letters.
    addIniFile("config/game/objects/objects_main.ini", "[HUT]\n[WELL]\n");
    addIniFile("config/game/objects/objects_more.ini", "[MARKET]\n");
    addIniFile("config/game/objects/common.ini", "[COMMON]\n");
    addIniFile("config/game/objects/objects_old.txt", "[OLD]\n");
    addIniFile("config/game/objects/deeper/objects_deep.ini", "[DEEP]\n");
    // Listed case-blind, compared as stored: neither is a rules file.
    addIniFile("config/game/objects/objects_caps.INI", "[CAPS]\n");
    addIniFile("config/game/objects/Objects_upper.ini", "[UPPER]\n");
    start();
    EXPECT_EQ(loader->findObjectIni("HUT"), resources.getIni("config/game/objects/objects_main.ini"));
    EXPECT_EQ(loader->findObjectIni("MARKET"), resources.getIni("config/game/objects/objects_more.ini"));
    // The lookup is exact as well: "hut" doesn't find [HUT], and an empty name finds nothing
    // instead of failing.
    for (const char* absent : {"COMMON", "OLD", "DEEP", "CAPS", "UPPER", "hut", ""})
        EXPECT_EQ(loader->findObjectIni(absent), nullptr) << absent;
}

TEST_F(Loader, ASectionInTwoRulesFilesStopsTheLevelBeforeAnyObject)
{
    addIniFile("config/game/objects/objects_a.ini", "[HUT]\n");
    addIniFile("config/game/objects/objects_b.ini", "[WELL]\n[HUT]\n");
    // The count is taken before the failing constructor and compared after it, which shows that
    // indexing creates no control before it gives up.
    const size_t controls = tree.getLiveControlCount();
    // The loader is made directly and not through start(), because the index is built in its
    // constructor and the error is what the test is after. The exception names the section; the
    // two files that clash are found in the log.
    EXPECT_EQ(test::messageOf([] { Game::ObjectLoader indexed; }),
              "The section [HUT] is defined several times in 'object_*.ini' files.");
    EXPECT_EQ(tree.getLiveControlCount(), controls);
    EXPECT_TRUE(logged("ERROR 'config/game/objects/objects_a.ini' and 'config/game/objects/objects_b.ini' both "
                       "define the section [HUT]."));
}

TEST_F(Loader, FindsEnemiesByTheirNameAndRefusesATwin)
{
    // An enemy is found by the name inside its file and not by the file's own name: "destroyer"
    // comes from brute.ini. The ending is compared with its case here too, which leaves out
    // loud.INI.
    addIniFile("config/game/enemies/thief.ini", "[OBJECT]\nname = thief\n");
    addIniFile("config/game/enemies/brute.ini", "[OBJECT]\nname = destroyer\n");
    addIniFile("config/game/enemies/notes.txt", "[OBJECT]\nname = notes\n");
    addIniFile("config/game/enemies/loud.INI", "[OBJECT]\nname = loud\n");
    start();
    EXPECT_EQ(loader->findEnemyIni("destroyer"), resources.getIni("config/game/enemies/brute.ini"));
    EXPECT_EQ(loader->findEnemyIni("notes"), nullptr);
    EXPECT_EQ(loader->findEnemyIni("loud"), nullptr);
    closeWorld();
    // The index isn't refreshed by a file added later, so the twin is noticed by the next loader
    // that is built. Both files say "thief", although their file names differ.
    addIniFile("config/game/enemies/thief_2.ini", "[OBJECT]\nname = thief\n");
    EXPECT_EQ(test::messageOf([] { Game::ObjectLoader indexed; }),
              "The enemy name 'thief' is defined in several ini files.");
}

TEST_F(Loader, ThePlayingTypesAreMadeAndTheOthersSkipped)
{
    start();
    // Opening the world may log as well. Clearing the lines here makes the later count of one line
    // stand for the objects created below.
    logs.lines("game").clear();
    resources.addIni("decor.ini", "[OBJECT]\ntype = decor\n");
    resources.addIni("figure.ini", "[OBJECT]\ntype = character\n");
    resources.addIni("empty.ini", "[OBJECT]\n");
    resources.addIni("castle.ini", "[OBJECT]\ntype = castle\n");
    resources.addIni("trader.ini", "[OBJECT]\ntype = npc_trader\nname = TRADER\n");
    resources.addIni("flag.ini", "[OBJECT]\ntype = animated\nname = FLAG\n[PICTURE]\n");

    // An element without an ini attribute becomes a decor. The type "decor" in an ini file, tried
    // next, is skipped instead.
    Game::Object* decor = loader->createObject(*element("<d name=\"Stone\"/>"));
    ASSERT_NE(decor, nullptr);
    EXPECT_EQ(decor->getType(), OBJECT_TYPE_DECOR);
    // All four give null without an exception, so the caller has to expect null for an object left
    // out on purpose. The type no one knows, "castle", is the one that earns a warning; a
    // character and a missing type are passed over silently.
    for (const char* ini : {"decor.ini", "figure.ini", "empty.ini", "castle.ini"})
        EXPECT_EQ(loader->createObject(*element(std::string("<d ini=\"") + ini + "\"/>")), nullptr) << ini;
    EXPECT_TRUE(logged("WARNING 'castle.ini': the object type 'castle' is unknown; the object is skipped."));
    EXPECT_EQ(logs.texts("game").size(), 1u) << "the other types go without a word";

    // A kind whose creator row is gone.
    loader->setCreator(OBJECT_TYPE_NPC_TRADER, nullptr);
    EXPECT_EQ(test::messageOf([&] { loader->createObject(*element("<d ini=\"trader.ini\"/>")); }),
              "The object kind 'npc_trader' of 'trader.ini' can't be created yet.");
    // A file of that path is not read: the name is a resource's.
    files.setFile("levels/01/hut.ini", "[OBJECT]\ntype = animated\n");
    EXPECT_EQ(test::messageOf([&] { loader->createObject(*element("<d ini=\"levels/01/hut.ini\"/>")); }),
              "The resource 'levels/01/hut.ini' is not loaded.");

    // No rules section for an animated object: it loads without rules.
    Game::Object* flag = loader->createObject(*element("<d ini=\"flag.ini\" name=\"Flag\"/>"));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getType(), OBJECT_TYPE_ANIMATED);
    EXPECT_EQ(flag->getName().toUtf8(), "Flag");
}

TEST(ObjectLoader, TheTypeIsParsedTrimmedWithNoneAsItsDefault)
{
    // Blanks, tabs and line ends are cut at both ends but not inside the word, and upper case
    // isn't folded. A text that matches no type gives the same result as an empty one, so this
    // function doesn't tell the two apart.
    const struct
    {
        const char* text;
        eObjectType type;
    } cases[] = {
        {" decor ", OBJECT_TYPE_DECOR},     {"\tanimated\r\n", OBJECT_TYPE_ANIMATED},
        {"scroller", OBJECT_TYPE_SCROLLER}, {"", OBJECT_TYPE_NONE},
        {"  ", OBJECT_TYPE_NONE},           {"Decor", OBJECT_TYPE_NONE},
        {"de cor", OBJECT_TYPE_NONE},
    };
    for (const auto& c : cases)
    {
        test::FakeIni ini;
        ini.set("OBJECT", "type", c.text);
        EXPECT_EQ(Game::ObjectLoader::parseObjectType(ini), c.type) << '"' << c.text << '"';
    }
}

TEST_F(Loader, AnObjectThatFailsToLoadIsDeleted)
{
    start();
    resources.addIni("flag.ini", "[OBJECT]\ntype = animated\n[PICTURE]\npicture = no_such_picture\n");
    // A file of that name exists, so the error proves that the picture is sought among the loaded
    // resources and not on disk.
    files.setFile("no_such_picture", "");
    const size_t controls = tree.getLiveControlCount();
    EXPECT_EQ(test::messageOf([&] { loader->createObject(*element("<d ini=\"flag.ini\"/>")); }),
              "The resource 'no_such_picture' is not loaded.");
    EXPECT_EQ(test::messageOf([&] { loader->createObject(*element("<d picture=\"no_such_picture\"/>")); }),
              "The resource 'no_such_picture' is not loaded.");
    // Deleted controls are released by the flush and not at once, so the count is compared after
    // it. The missing cheat "DO" tells the same story: it stays registered as long as one object
    // lives.
    UI::flushDeletedControls();
    EXPECT_EQ(tree.getLiveControlCount(), controls);
    EXPECT_FALSE(cheats->hasCheat("DO"));
}

// Rules of a hut of two residents, a sawmill and a ship, each with one bad value when asked.
std::string kindRules(bool bad)
{
    // Each section keeps its other values valid, so with bad set the load of a kind can fail at
    // one place: "2x" is no whole count, "soon" no time, and 0 is a count but not one above 0.
    return std::string("[HOUSE]\nmax_level = 1\nneed_time = 5\nneed_worker = 1\nchar_number = ") + (bad ? "2x" : "2") +
           "\n[SAWMILL]\nmax_level = 1\nneed_time = 5\nwork_time = " + (bad ? "soon" : "10") +
           "\n[SHIP]\nwork_time = 2\ngives_product = " + (bad ? "0" : "4") + "\n";
}

// The loader over huts, factories and ships in a world without objects; residents are fakes.
class LoaderOfKinds : public test::BuildingFixture
{
protected:
    // Swaps the maker of residents for one that returns fakes, so huts can be loaded without real
    // characters. The maker is shared by the whole program and not held by the fixture, hence the
    // saved copy.
    LoaderOfKinds()
    {
        resources.addIni("worker_figure.ini", "[COMMON]\nlogic = worker\n");
        resources.addIni("hut.ini", "[OBJECT]\ntype = hut\nname = HOUSE\n[COMMON]\ncharacter_ini = worker_figure.ini\n"
                                    "[CHARACTER_MARKS]\npicture_inside = mark_in\npicture_outside = mark_out\n");
        // The first resident to enter asks for a mark picture that is not loaded.
        resources.addIni("hut_bad_mark.ini", "[OBJECT]\ntype = hut\nname = HOUSE\n[COMMON]\n"
                                             "character_ini = worker_figure.ini\n"
                                             "[CHARACTER_MARKS]\npicture_inside = no_such_mark\n");
        resources.addIni("mill.ini", "[OBJECT]\ntype = factory\nname = SAWMILL\n");
        resources.addIni("config/game/effects/factory.ini", "[SKILL]\nmax_particles = 8\ncurve_file = objects.curve\n");
        resources.addIni("ship.ini", "[OBJECT]\ntype = ship\nname = SHIP\n");
        // The old maker has to be saved before the next statement overwrites it, or the destructor
        // would put the fake back.
        m_savedMaker = Game::Makers::get().resident;
        Game::Makers::get().resident = [](Game::Hut& home, const RBS::String&) {
            auto* figure = new test::FakeCharacter("Resident", home.getHousedKind(), home.getDoorNode());
            figure->init();
            // The callback holds the hut by reference, so a figure must not enter its home once
            // the hut is deleted.
            figure->onEnterHome = [&home](test::FakeCharacter& self) { home.characterEntered(self); };
            return figure;
        };
    }
    // Without this, tests that run later in the same process would go on getting fake residents.
    ~LoaderOfKinds() override { Game::Makers::get().resident = m_savedMaker; }

    void start(bool badRules)
    {
        addIniFile("config/game/objects/objects_kinds.ini", kindRules(badRules));
        openLevel("");
    }

private:
    std::function<Game::iCharacter*(Game::Hut&, const RBS::String&)> m_savedMaker;
};

TEST_F(LoaderOfKinds, AHutGoneBeforeTheWorldTookItTakesTheResidentsItMadeAlong)
{
    const struct
    {
        const char* ini;
        const char* error;
    } cases[] = {
        // The load fails once the first resident is in the world.
        {"hut_bad_mark.ini", "The resource 'no_such_mark' is not loaded."},
        // The load succeeds with two residents; the hut is deleted instead of joining the world.
        {"hut.ini", "no exception"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ini);
        start(false);
        // Taken after start(), so that the controls of the open level belong to both counts and
        // the difference is what the hut left behind.
        const size_t controls = tree.getLiveControlCount();
        const auto hut = element(std::string("<hut ini=\"") + c.ini +
                                 "\" name=\"Home\" position=\"200,200\" build_nodes=\"1\" door_node=\"2\"/>");
        EXPECT_EQ(test::messageOf([&] {
                      Game::Object* made = loader->createObject(*hut);
                      // Reached by the good hut alone, as the other one throws in the line before.
                      // The two workers follow from char_number = 2, and they are in the world
                      // although the hut isn't.
                      EXPECT_EQ(world->getCharacterCount(CHARACTER_WORKER), 2u);
                      UI::deleteControl(made);
                  }),
                  c.error);
        // The hut and its residents leave through deferred deletion, so the counts are valid after
        // the flush. No worker may remain, or it would have a home that no longer exists.
        UI::flushDeletedControls();
        EXPECT_EQ(tree.getLiveControlCount(), controls);
        EXPECT_TRUE(world->getObjects().empty());
        EXPECT_EQ(world->getCharacterCount(CHARACTER_WORKER), 0u);
        closeWorld();
    }
}

TEST_F(LoaderOfKinds, ABadRulesValueIsALoadErrorNamingTheObject)
{
    const struct
    {
        const char* element;
        const char* error;
    } cases[] = {
        {"<hut ini=\"hut.ini\" name=\"Hut 3\" build_nodes=\"1\" door_node=\"2\"/>",
         "The object \"Hut 3\" has thrown an error:\n"
         "The value '2x' of \"char_number\" in the section [HOUSE] is not a count."},
        {"<factory ini=\"mill.ini\" name=\"Mill\" build_nodes=\"1\" obstacle=\"Logs\"/>",
         "The object \"Mill\" has thrown an error:\n"
         "The value 'soon' of \"work_time\" in the section [SAWMILL] is not a time."},
        {"<ship ini=\"ship.ini\" name=\"Cog\" product=\"Goods\" pier=\"Pier\"/>",
         "The object \"Cog\" has thrown an error:\n"
         "The value '0' of \"gives_product\" in the section [SHIP] is not a count above 0."},
    };
    // One world serves all three cases, since a failed load leaves the loader usable. The errors
    // carry the names of the elements, so an object has to know its name by the time its rules are
    // read.
    start(true);
    for (const auto& c : cases)
        EXPECT_EQ(test::messageOf([&] { loader->createObject(*element(c.element)); }), c.error) << c.element;
}

} // namespace
