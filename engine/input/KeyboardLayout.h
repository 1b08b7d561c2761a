#pragma once

#include "engine/base/String.h"
#include "engine/os/KeyboardLayouts.h"

#include <cstdint>
#include <map>

// The input language of config/language.ini (section "COMMON", key "input_language": a language
// tag of the table, in any case): its keyboard layout is loaded and kept active while a text field
// takes typed characters, and unloaded at the end when loading it added it. Lines go to "game".
class cKeyboardLayout
{
public:
    // Fills the table and applies the configured language; an empty or unknown one leaves the
    // system's layout. Needs the resource manager.
    cKeyboardLayout();
    // Unloads the layout when loading it added it to the installed ones.
    ~cKeyboardLayout();
    cKeyboardLayout(const cKeyboardLayout&) = delete;
    cKeyboardLayout& operator=(const cKeyboardLayout&) = delete;

    // Switches back to the chosen layout when the player switched away from it.
    void activate();

    // The language id of a tag (lower case); 0 for a tag the table does not hold.
    uint32_t getLanguageId(const RBS::String& tag) const;
    size_t getLanguageCount() const { return m_languageIds.size(); }

private:
    void fillLanguageIds();
    // The configured tag, lower-cased; empty when none is set.
    static RBS::String readInputLanguage();
    void applyLanguage(const RBS::String& tag);

    os::KeyboardLayout m_layout = 0;
    bool m_loadedByUs = false;
    std::map<RBS::String, uint32_t> m_languageIds;
};
