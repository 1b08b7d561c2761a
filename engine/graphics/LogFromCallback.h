#pragma once

#include "engine/base/iLogManager.h"

// Writes prefix + message to the log "game" from inside a C library's callback, where no
// exception may escape: a line that cannot be written is dropped.
void logFromCallback(eLogLevel level, const char* prefix, const char* message) noexcept;
