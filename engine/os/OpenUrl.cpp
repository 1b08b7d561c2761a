/*
 * Accepts an address only if it has a web scheme, something after it and no control characters or
 * spaces.
 */
#include "engine/os/OpenUrl.h"

namespace os {

namespace {

bool startsWithIgnoringCase(const std::string& text, const char* prefix, size_t length)
{
    if (text.size() <= length)
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        // Only the text is lowered, so the prefix must be given in lower case.
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool isWebAddress(const std::string& address)
{
    if (!startsWithIgnoringCase(address, "http://", 7) && !startsWithIgnoringCase(address, "https://", 8))
        return false;
    // Without the cast, UTF-8 bytes from 128 up would be negative where char is signed, and
    // refused.
    for (const char c : address)
        if (static_cast<unsigned char>(c) < 33 || c == 127)
            return false;
    return true;
}

} // namespace os
