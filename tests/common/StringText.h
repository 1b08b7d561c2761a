#pragma once

#include "engine/base/String.h"

#include <string>

namespace test {

// The engine's string of UTF-8 bytes, and its UTF-8 bytes.
inline RBS::String str(const std::string& text) { return RBS::String::fromUtf8(text); }
inline std::string utf8(const RBS::String& text) { return text.toUtf8(); }

} // namespace test
