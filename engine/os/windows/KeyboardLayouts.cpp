/*
 * Counts, loads, switches and unloads Windows keyboard layouts, passing their handles around as
 * KeyboardLayout values; a null layout is ignored.
 */
#include "engine/os/KeyboardLayouts.h"

#include "engine/os/windows/WideText.h"

#include <windows.h>

namespace os {

// With no buffer the call returns the number of layouts.
int countKeyboardLayouts() { return GetKeyboardLayoutList(0, nullptr); }

KeyboardLayout loadKeyboardLayout(const std::string& name)
{
    // KLF_ACTIVATE also makes the layout current at once.
    return reinterpret_cast<KeyboardLayout>(LoadKeyboardLayoutW(widen(name).c_str(), KLF_ACTIVATE));
}

KeyboardLayout getCurrentKeyboardLayout() { return reinterpret_cast<KeyboardLayout>(GetKeyboardLayout(0)); }

void activateKeyboardLayout(KeyboardLayout layout)
{
    if (layout)
        ActivateKeyboardLayout(reinterpret_cast<HKL>(layout), 0);
}

void unloadKeyboardLayout(KeyboardLayout layout)
{
    if (layout)
        UnloadKeyboardLayout(reinterpret_cast<HKL>(layout));
}

} // namespace os
