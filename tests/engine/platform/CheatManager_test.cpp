/*
 * Types characters and F11 through the input driver into a real cheat manager and checks which
 * handlers ran, how often the cheat sound played and whether cheats are on. The fixture first
 * readies the sound and the player; a test then writes its settings, makes the manager, registers
 * codes and types. Handlers append their names to one shared list, so the list also shows the
 * order in which they ran.
 */
#include "engine/platform/CheatManager.h"
#include "engine/sound/ExtendedSound.h"
#include "engine/sound/SoundPlayer.h"
#include "tests/common/InputDriver.h"
#include "tests/engine/sound/PlayerFixture.h"

#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A cheat's delegate target: notes its name, then runs its action.
struct sHandler
{
    std::vector<std::string>* fired;
    std::string name;
    std::function<void()> action;
    void run()
    {
        // The name is noted before the action runs, so a handler that unregisters itself or clears
        // all codes still appears in the list.
        fired->push_back(name);
        if (action)
            action();
    }
};

// The cheat manager on the real input and sound player, with the sound "CHEAT" a long tone whose
// playing instances count its plays.
class CheatManagerTest : public test::PlayerTest
{
protected:
    CheatManagerTest()
    {
        // The tone and its ini must be in place before loadSounds reads them. With a long tone and
        // room for 100 instances, earlier plays are still there when a test counts them.
        putTone("sounds/cheat.wav", 2.5f);
        files.setFile("config/audio/sounds.ini", "[CHEAT]\npath1 = sounds/cheat.wav\nvolume = 100\nmax_inst = 100\n");
        start();
        player = std::make_unique<cSoundPlayer>();
        player->loadSounds("config/audio/sounds.ini");
    }

    void makeManager() { cheats = std::make_unique<cCheatManager>(); }
    // A delegate of the handler named, registered under the code.
    sHandler& add(const std::string& code, const std::string& name, std::function<void()> action = {})
    {
        // A list keeps its elements in place as it grows. The delegates hold the handler's address
        // and tests keep references to it, so a vector would not do.
        sHandler& handler = handlers.emplace_back(sHandler{&fired, name, std::move(action)});
        cheats->registerCheat(RBS::String::fromUtf8(code), delegateOf(handler));
        return handler;
    }
    // Makes a new delegate at each call, so unregistering passes another object than the
    // registered one and the manager has to match them by target.
    static iDelegate0<void>* delegateOf(sHandler& handler)
    {
        return new MethodDelegate0<sHandler, void>(&handler, &sHandler::run);
    }
    // Typed characters, with '^' for a press of F11; one input frame each.
    void type(const std::string& keys)
    {
        for (const char key : keys)
        {
            if (key == '^')
            {
                // The press gets a frame of its own before the release; the frame after the branch
                // then takes the release.
                input.pressKey(os::eScanCode::F11);
                input.frame();
                input.releaseKey(os::eScanCode::F11);
            }
            else
                input.type(std::string(1, key));
            input.frame();
        }
    }
    size_t cheatSounds() const { return player->getEffect("CHEAT")->getInstances().size(); }

    test::InputDriver input;
    std::unique_ptr<cSoundPlayer> player;
    // Declared after the input and the player, so it is destroyed while the input it listens to
    // still exists.
    std::unique_ptr<cCheatManager> cheats;
    std::list<sHandler> handlers;
    std::vector<std::string> fired;
};

TEST_F(CheatManagerTest, TypedCodesFireAsTheSettingsAndOptionsSay)
{
    struct sCase
    {
        const char* what;
        bool debugFeatures;
        bool debugCheats;
        std::set<std::string> options;
        std::vector<std::string> codes;
        std::string keys;
        std::vector<std::string> fired;
        size_t sounds;
        bool enabledAfter;
    };
    // In "D^R" the D typed while cheats are off is kept, F11 switches them on and R completes DR:
    // one handler, two sounds. The two sounds of "^^DR" are both F11's, and cheats end up off.
    // With "-no-cheat-beep" DR is silent and the one sound is F11's. In "1212" the code 1 fires
    // before 12 can be completed.
    const sCase cases[] = {
        {"a stray letter first", false, true, {}, {"DO", "DR"}, "XDR", {"DR"}, 1, true},
        {"the code's letters not in a row", false, true, {}, {"DO", "DR"}, "DXR", {}, 0, true},
        {"cheats off", false, false, {}, {"DR"}, "DR", {}, 0, false},
        {"typed while off, then F11", true, false, {}, {"DR"}, "D^R", {"DR"}, 2, true},
        {"F11 without debug features", false, false, {}, {"DR"}, "^DR", {}, 0, false},
        {"F11 twice", true, false, {}, {"DR"}, "^^DR", {}, 2, false},
        {"on by the command line", false, false, {"-use-cheats"}, {"DR"}, "DR", {"DR"}, 1, true},
        {"no beep for codes", true, true, {"-no-cheat-beep"}, {"DR"}, "DR^", {"DR"}, 1, false},
        {"lower case registered and typed", false, true, {}, {"dr"}, "dr", {"dr"}, 1, true},
        {"a prefix fires at once", false, true, {}, {"12", "1"}, "1212", {"1", "1"}, 2, true},
        {"typing goes on after a code", false, true, {}, {"DO", "DR"}, "DRDDO", {"DR", "DO"}, 2, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        settings.set("Debug", "enable_debug_features", c.debugFeatures ? "1" : "0");
        settings.set("Debug", "debug_cheats", c.debugCheats ? "1" : "0");
        platform.options = c.options;
        // Instances left by the previous row would be counted in this one, so they are stopped and
        // the update lets them go.
        player->stopAll();
        manager->update();
        makeManager();
        fired.clear();
        for (const std::string& code : c.codes)
            add(code, code);
        type(c.keys);
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(cheatSounds(), c.sounds);
        EXPECT_EQ(cheats->isEnabled(), c.enabledAfter);
        // Without this the next makeManager would build a second manager while the old one still
        // exists on the same input.
        cheats.reset();
    }
}

TEST_F(CheatManagerTest, DelegatesOfOneCodeRunInOrderAndTheCodeLivesWhileOneIsLeft)
{
    settings.set("Debug", "debug_cheats", "1");
    makeManager();
    sHandler& first = add("C1", "first");
    add("C1", "second");
    type("C1");
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));

    fired.clear();
    // Lower case and a new delegate still find the first handler; the second keeps the code alive.
    cheats->unregisterCheat("c1", delegateOf(first));
    EXPECT_TRUE(cheats->hasCheat("C1"));
    type("C1");
    EXPECT_EQ(fired, std::vector<std::string>{"second"});

    cheats->unregisterCheat("C1", delegateOf(handlers.back()));
    EXPECT_FALSE(cheats->hasCheat("C1"));
    // Probes of codes that do not exist, and an empty code, change nothing.
    cheats->unregisterCheat("C1", delegateOf(first));
    cheats->unregisterCheat("", delegateOf(first));
    cheats->registerCheat("", delegateOf(first));
    fired.clear();
    type("C1");
    EXPECT_TRUE(fired.empty());
}

TEST_F(CheatManagerTest, AHandlerMayUnregisterItsOwnCodeOrClearEveryCode)
{
    settings.set("Debug", "debug_cheats", "1");
    makeManager();
    sHandler* once = nullptr;
    // The lambda captures the pointer by reference: it is null while add runs and points to the
    // handler once the code fires.
    once = &add("ONCE", "once", [this, &once] { cheats->unregisterCheat("ONCE", delegateOf(*once)); });
    sHandler& afterOnce = add("ONCE", "after once");
    add("WIPE", "wipe", [this] { cheats->clearCheats(); });
    // Clearing the codes during a firing cuts off the delegates behind it, whereas "after once"
    // still runs after an unregistering.
    add("WIPE", "never");
    add("DR", "dr");

    type("ONCE");
    EXPECT_EQ(fired, (std::vector<std::string>{"once", "after once"}));
    fired.clear();
    type("ONCE");
    EXPECT_EQ(fired, std::vector<std::string>{"after once"});

    // The last delegate of a code takes the code with it while the code fires.
    cheats->unregisterCheat("ONCE", delegateOf(afterOnce));
    EXPECT_FALSE(cheats->hasCheat("ONCE"));
    sHandler* alone = nullptr;
    alone = &add("ALONE", "alone", [this, &alone] { cheats->unregisterCheat("ALONE", delegateOf(*alone)); });
    fired.clear();
    type("ALONE");
    EXPECT_EQ(fired, std::vector<std::string>{"alone"});
    EXPECT_FALSE(cheats->hasCheat("ALONE"));

    fired.clear();
    type("WIPEDR");
    EXPECT_EQ(fired, std::vector<std::string>{"wipe"});
    EXPECT_FALSE(cheats->hasCheat("DR"));
}

TEST_F(CheatManagerTest, CharactersTypedWhileOffAreBoundedAndMatchAsIfAllWereKept)
{
    settings.set("Debug", "enable_debug_features", "1");
    makeManager();
    add("DR", "dr");
    for (int i = 0; i < 2000; ++i)
        cheats->onChar('x');
    type("AB");
    EXPECT_EQ(cheats->getTypedBuffer().length(), cCheatManager::kKeptCharacters);
    // The kept letters and C would spell a code registered now, but the whole typing does not.
    add("XABC", "xabc");
    type("^C");
    EXPECT_TRUE(fired.empty());
    type("DR");
    EXPECT_EQ(fired, std::vector<std::string>{"dr"});
}

TEST_F(CheatManagerTest, ACodeRegisteredAfterTheTypingMatchesWhatWasTypedWhileOff)
{
    settings.set("Debug", "enable_debug_features", "1");
    makeManager();
    // AA is kept although no code exists yet. After F11 the C completes AAC from the oldest kept
    // letter, so the shorter code C does not fire.
    type("AA");
    add("C", "c");
    add("AAC", "aac");
    type("^C");
    EXPECT_EQ(fired, std::vector<std::string>{"aac"});
}

TEST_F(CheatManagerTest, ANewCharListenerTakesTheCharactersUntilTheManagerListensAgain)
{
    settings.set("Debug", "debug_cheats", "1");
    makeManager();
    add("DR", "dr");
    std::string typedElsewhere;
    struct sBox
    {
        std::string* text;
        void onChar(int c) { *text += char(c); }
    } box{&typedElsewhere};
    // The new listener replaces the manager's instead of joining it, until listenCharInput puts
    // the manager's back.
    input.input().addCharListener(new MethodDelegate1<sBox, void, int>(&box, &sBox::onChar));
    type("DR");
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(typedElsewhere, "DR");
    cheats->listenCharInput();
    type("DR");
    EXPECT_EQ(fired, std::vector<std::string>{"dr"});
}

TEST_F(CheatManagerTest, TheManagerLeavesTheInputWhenItGoes)
{
    settings.set("Debug", "debug_cheats", "1");
    makeManager();
    EXPECT_TRUE(input.input().hasCharListeners());
    cheats.reset();
    EXPECT_FALSE(input.input().hasCharListeners());
    // Keys and characters reach nothing that is gone.
    type("^DR");
}

} // namespace
