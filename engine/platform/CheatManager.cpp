/*
 * Gathers typed characters in one buffer and runs the delegates of the code it spells. The input
 * calls onChar for a character, which appends it, bounds the buffer and then matches it against
 * the codes. While cheats are off, match returns at once and the buffer just gathers up to its
 * bound. The map's order by length serves the bounding, which needs the longest code.
 */
#include "engine/platform/CheatManager.h"

#include "engine/base/iPlatform.h"
#include "engine/base/iSettings.h"
#include "engine/sound/SoundPlayer.h"

#include <algorithm>

namespace {

constexpr const char* kCheatSound = "CHEAT";

bool hasCommandLineOption(const char* option)
{
    const iPlatform* platform = iPlatform::getInstance();
    return platform && platform->hasCommandLineOption(option);
}

} // namespace

cCheatManager::cCheatManager()
    : m_enabled(hasCommandLineOption("-use-cheats") || readBoolSetting("Debug", "debug_cheats")),
      m_beep(!hasCommandLineOption("-no-cheat-beep"))
{
    listenCharInput();
    if (iInput* input = iInput::getInstance())
        input->addAnyControlListener(new ControlDelegate(this, &cCheatManager::onControl));
}

cCheatManager::~cCheatManager()
{
    if (iInput* input = iInput::getInstance())
    {
        // The input finds the listener to remove through an equal delegate, so object and method
        // must be the ones given when it was added.
        input->removeAnyControlListener(new ControlDelegate(this, &cCheatManager::onControl));
        input->removeCharListener(new CharDelegate(this, &cCheatManager::onChar));
    }
    clearCheats();
}

void cCheatManager::registerCheat(const RBS::String& code, Cheat* delegate)
{
    if (code.isEmpty())
    {
        delete delegate;
        return;
    }
    std::unique_ptr<CheatList>& list = m_codes[code.toUpper()];
    if (!list)
        list = std::make_unique<CheatList>();
    list->add(delegate);
}

void cCheatManager::unregisterCheat(const RBS::String& code, Cheat* probe)
{
    // An empty code takes the same exit as an unknown one, so the probe is deleted in one place.
    const auto found = code.isEmpty() ? m_codes.end() : m_codes.find(code.toUpper());
    if (found == m_codes.end())
    {
        delete probe;
        return;
    }
    found->second->remove(probe);
    if (found->second->isEmpty())
        m_codes.erase(found);
}

void cCheatManager::listenCharInput()
{
    if (iInput* input = iInput::getInstance())
        input->addCharListener(new CharDelegate(this, &cCheatManager::onChar));
}

void cCheatManager::onControl(eControl code)
{
    if (code == eControl::F11)
        toggle();
}

void cCheatManager::toggle()
{
    if (!readBoolSetting("Debug", "enable_debug_features"))
        return;
    m_enabled = !m_enabled;
    playCheatSound();
}

void cCheatManager::onChar(int character)
{
    m_typed += RBS::toUpperUnit(uint32_t(character));
    boundTypedBuffer();
    match();
}

void cCheatManager::match()
{
    if (!m_enabled)
        return;
    // The lost front characters rule out a match, so matching restarts from the last character,
    // just as it would with the whole buffer.
    if (m_typedTruncated)
        keepLastCharacter();
    // Takes at most two passes. With "DR" and "F01" registered, "DF" fits neither, so "F" is kept
    // and the second pass waits for "F01"; after "DX" the second pass finds nothing for "X" and
    // empties the buffer.
    for (;;)
    {
        bool codeMayFollow = false;
        for (auto& [code, cheats] : m_codes)
        {
            if (code == m_typed)
            {
                if (m_beep)
                    playCheatSound();
                // Emptied before the delegates run, because the manager may not be touched
                // afterwards.
                m_typed.clear();
                // The delegates may delete the list and the manager's codes: nothing is touched after.
                cheats->fire();
                return;
            }
            codeMayFollow = codeMayFollow || code.startsWith(m_typed);
        }
        if (codeMayFollow)
            return;
        if (m_typed.length() < 2)
        {
            m_typed.clear();
            return;
        }
        keepLastCharacter();
    }
}

void cCheatManager::clearCheats()
{
    // Taken out first: a delegate's destructor may register or unregister codes.
    const auto codes = std::move(m_codes);
    // A moved-from map is valid but not surely empty. This makes it so before the local map
    // destroys the delegates at the end of the scope.
    m_codes.clear();
}

void cCheatManager::boundTypedBuffer()
{
    // A buffer longer than every code can neither spell nor begin one. Codes registered later may be
    // longer than today's: a short code set does not shorten the buffer below kKeptCharacters.
    const uint32_t longest = m_codes.empty() ? 0 : m_codes.rbegin()->first.length();
    // A longest code of 3 characters gives max(4, 64) = 64, one of 70 gives max(71, 64) = 71.
    const uint32_t kept = std::max(longest + 1, kKeptCharacters);
    if (m_typed.length() <= kept)
        return;
    m_typed.erase(0, m_typed.length() - kept);
    m_typedTruncated = true;
}

void cCheatManager::keepLastCharacter()
{
    // Needs a buffer of at least one character, as length() - 1 would wrap on an empty one; both
    // calls in match ensure that.
    m_typed.erase(0, m_typed.length() - 1);
    m_typedTruncated = false;
}

void cCheatManager::playCheatSound()
{
    if (cSoundPlayer* player = cSoundPlayer::getInstance())
        player->play(kCheatSound);
}
