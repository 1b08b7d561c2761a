#pragma once

#include "engine/base/Exception.h"
#include "engine/base/iLogManager.h"

// The decoders' line to the log "game". On a thread inside a cQuietDecoding it is only noted.
void writeDecoderLine(eLogLevel level, const RBS::String& text);

// Writes prefix + message as a decoder's line from inside a C library's callback, where no
// exception may escape: a line that cannot be written is dropped.
void logFromCallback(eLogLevel level, const char* prefix, const char* message) noexcept;

// While one lives on a thread, the decoders there write nothing: their log lines are noted, not
// written, and their exceptions are not logged. For a decode done ahead on a worker, which the
// main thread repeats in its place whenever it failed or had something to say.
class cQuietDecoding
{
public:
    cQuietDecoding();
    ~cQuietDecoding();
    cQuietDecoding(const cQuietDecoding&) = delete;
    cQuietDecoding& operator=(const cQuietDecoding&) = delete;

    // A decoder wanted to write a line since the scope began.
    bool hasSpoken() const;

private:
    Debug::UnloggedScope m_unlogged;
};
