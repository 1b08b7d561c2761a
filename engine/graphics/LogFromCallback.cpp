#include "engine/graphics/LogFromCallback.h"

namespace {

// Depth of cQuietDecoding on this thread, and whether a line was held back within it.
thread_local int t_quietDepth = 0;
thread_local bool t_spoke = false;

} // namespace

void writeDecoderLine(eLogLevel level, const RBS::String& text)
{
    if (t_quietDepth > 0)
        t_spoke = true;
    else
        writeLogLine("game", level, text);
}

void logFromCallback(eLogLevel level, const char* prefix, const char* message) noexcept
{
    try
    {
        writeDecoderLine(level, RBS::String(prefix) + RBS::String(message));
    }
    catch (...)
    {}
}

cQuietDecoding::cQuietDecoding()
{
    if (t_quietDepth++ == 0)
        t_spoke = false;
}

cQuietDecoding::~cQuietDecoding() { --t_quietDepth; }

bool cQuietDecoding::hasSpoken() const { return t_spoke; }
