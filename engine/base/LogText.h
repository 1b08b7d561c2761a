#pragma once

#include "engine/base/String.h"

#include <string>

// A log line's text as written: its own line ends (a trailing run of CR and LF) stay, and every other
// control character (C0, DEL, C1) shows as "\xNN", so that data quoted in a line (a damaged key, a
// file name) can neither break the line nor put control bytes into the log or onto a terminal.

// The bytes of a log file: each unit cut to its low 8 bits; a byte that is a control character is
// written as "\xNN" of that byte.
std::string toLogBytes(const RBS::String& text);
// UTF-8 for stderr; a control character is written as "\xNN" of its code point.
std::string toLogUtf8(const RBS::String& text);
