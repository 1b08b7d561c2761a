#include "engine/graphics/LogFromCallback.h"

void logFromCallback(eLogLevel level, const char* prefix, const char* message) noexcept
{
    try {
        writeLogLine("game", level, RBS::String(prefix) + RBS::String(message));
    } catch (...) {
    }
}
