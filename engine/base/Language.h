#pragma once

#include "engine/base/String.h"

// The current language code. The platform keeps it (iPlatform::setLanguages / getLanguage); the file
// manager and the string table reach it through these functions, which also work before the
// platform exists (and in tests without one) by keeping the code here meanwhile.
namespace Language {

// The first comma-separated piece of the list (all of it when it has no comma), trimmed of code
// units 32 and below.
RBS::String firstOf(const RBS::String& list);
// Hands the list to the platform when one exists, else keeps its first piece here.
void setLanguages(const RBS::String& list);
// The platform's language when one exists, else the one kept here.
RBS::String getLanguage();
// The language whose texts the string tables read: the current one, English ("en") while there is
// none.
RBS::String getTextLanguage();

} // namespace Language
