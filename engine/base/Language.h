#pragma once

#include "engine/base/String.h"

// The current language code. The file manager and the string table read it before the platform
// exists; the platform keeps it through these functions.
namespace Language {

// Stores the first comma-separated piece of the list, trimmed.
void setLanguages(const RBS::String& list);
RBS::String getLanguage();

} // namespace Language
