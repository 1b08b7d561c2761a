#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/base/iInput.h"

#include <cstdint>
#include <map>
#include <memory>

// Typed codes for development shortcuts. Code registers delegates under upper-case codes ("DR",
// "F01"); while cheats are enabled, typing a code runs its delegates. The typed characters gather
// whether or not cheats are enabled. F11 switches cheats on and off where Debug/enable_debug_features
// is set. Cheats start enabled with the command-line option "-use-cheats" or Debug/debug_cheats; a
// recognised code plays the sound "CHEAT" unless the command line has "-no-cheat-beep".
//
// A code's delegates may register and unregister codes, their own included, and clear every code:
// nothing of the manager is touched after they ran.
class cCheatManager : public Singleton<cCheatManager>
{
public:
    using Cheat = iDelegate0<void>;

    // Reads the options and settings and subscribes to the input's characters and key codes.
    cCheatManager();
    // Unsubscribes from the input and deletes every code's delegates.
    ~cCheatManager() override;
    cCheatManager(const cCheatManager&) = delete;
    cCheatManager& operator=(const cCheatManager&) = delete;

    // Takes the delegate (a null one is ignored) and appends it to the code, upper-cased (ASCII
    // letters). An empty code refuses the delegate, which is deleted.
    void registerCheat(const RBS::String& code, Cheat* delegate);
    // Removes and deletes the code's first delegate equal to the probe; the code goes with its last
    // delegate. The probe is deleted in every case.
    void unregisterCheat(const RBS::String& code, Cheat* probe);
    // Makes the manager the input's receiver of typed characters (again).
    void listenCharInput();
    // F11 toggles.
    void onControl(eControl code);
    // With Debug/enable_debug_features: cheats on or off, with the sound "CHEAT" whatever the
    // command line says. Otherwise nothing.
    void toggle();
    // Appends the character (ASCII a-z upper-cased) to the typed buffer and matches it.
    void onChar(int character);
    // While enabled: runs the code the buffer spells, or keeps the buffer while a code begins with
    // it, or else starts again from its last character.
    void match();
    // Deletes every code and its delegates.
    void clearCheats();

    bool isEnabled() const { return m_enabled; }
    bool hasCheat(const RBS::String& code) const { return m_codes.count(code.toUpper()) != 0; }
    // The characters kept for matching.
    const RBS::String& getTypedBuffer() const { return m_typed; }
    // The buffer keeps at least this many of the last characters (one more than the longest code
    // when that is longer), so that codes shorter than it registered while cheats are off still
    // match as if every character had been kept.
    static constexpr uint32_t kKeptCharacters = 64;

private:
    struct sCodeOrder
    {
        bool operator()(const RBS::String& a, const RBS::String& b) const { return RBS::String::lengthLess(a, b); }
    };
    using CheatList = DelegateList<Cheat>;
    // What the input is told about the manager.
    using ControlDelegate = MethodDelegate1<cCheatManager, void, eControl>;
    using CharDelegate = MethodDelegate1<cCheatManager, void, int>;

    // Drops characters from the front once the buffer is longer than kKeptCharacters and than any
    // code can use.
    void boundTypedBuffer();
    // The buffer's last character alone.
    void keepLastCharacter();
    void playCheatSound();

    bool m_enabled = false;
    bool m_beep = true;
    RBS::String m_typed;
    // Characters were dropped from the front of the buffer: it can neither spell nor begin a code.
    bool m_typedTruncated = false;
    // Shorter codes first, equal lengths in code-unit order.
    std::map<RBS::String, std::unique_ptr<CheatList>, sCodeOrder> m_codes;
};
