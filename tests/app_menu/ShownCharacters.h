#pragma once

#include "engine/ui/Text.h"

#include <string>

namespace test {

// The characters a text lays out, tags applied.
inline std::string shownCharacters(const UI::cText& text)
{
    std::string shown;
    for (const UI::cText::sToken& token : text.getTokens())
        shown += char(token.code);
    return shown;
}

} // namespace test
