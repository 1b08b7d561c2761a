#pragma once

#include <cstddef>

namespace os {

// Copies the text (none when null) into a buffer of `capacity` bytes, cut to fit and always ended
// by a NUL. Signal-safe: it neither allocates nor calls the library.
inline void copyRawText(char* target, size_t capacity, const char* text)
{
    size_t length = 0;
    if (text)
        for (; text[length] && length + 1 < capacity; ++length)
            target[length] = text[length];
    target[length] = '\0';
}

} // namespace os
