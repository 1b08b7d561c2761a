#pragma once

#include "engine/base/Format.h"
#include "engine/base/String.h"

#include <span>

// The English texts of the messages that can come before the string table exists (file and pack
// errors), for getLocalizedText (setFallbackTexts).
std::span<const sFallbackText> getStartupTexts();

// The text with every control character (and every one of U+007F to U+009F) written as \xNN, so
// that bytes of a damaged file cannot reach a terminal as they are.
RBS::String makePrintable(const RBS::String& text);

// Reports a failure that ended the program: one line "<program>: <text>" on stderr, the text made
// printable, and a message box with it unless message boxes are off (or none can be shown).
void reportFatalError(const char* program, const RBS::String& text);
