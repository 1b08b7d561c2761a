#pragma once

#include "engine/base/String.h"

#include <cstddef>
#include <vector>

namespace os {

enum class eMessageBoxIcon
{
    Error,
    Warning,
    Information,
    None,
};

// Set to anything but "" or "0", this environment variable makes every message box non-interactive.
constexpr const char* kNoMessageBoxesVariable = "SETTLEMENT_NO_MESSAGE_BOXES";

// Shows a modal box with the text, the caption, the icon and an OK button, and waits for it. While
// message boxes are non-interactive, or when no box can be shown (no display), nothing waits: the
// caption and the text go to the log "game" as one line (stderr while no log exists), at level ERROR,
// WARNING or NOTICE by the icon (NOTICE without one).
void showMessageBox(const RBS::String& text, const RBS::String& caption, eMessageBoxIcon icon);
// Shows the box as showMessageBox does and waits for it; false, with nothing written anywhere,
// while message boxes are non-interactive or when no box can be shown.
bool tryShowMessageBox(const RBS::String& text, const RBS::String& caption, eMessageBoxIcon icon);
// As showMessageBox, with the buttons given (left to right); returns the index of the one pressed.
// Return presses defaultButton, Escape escapeButton. While boxes are non-interactive, or when none
// can be shown, nothing is written anywhere and the answer is defaultButton.
size_t askMessageBox(const RBS::String& text, const RBS::String& caption, eMessageBoxIcon icon,
                     const std::vector<RBS::String>& buttons, size_t defaultButton, size_t escapeButton);
// Turns the non-interactive mode on (false) or off (true); the environment variable overrides off.
void setMessageBoxesInteractive(bool interactive);
bool areMessageBoxesInteractive();

} // namespace os
