#pragma once

#include "engine/base/String.h"

// The end of a warning for an ini value read where a web address belongs that is none: the value
// as read, quoted, and the likely cause: "//" outside quotes starts a comment in an ini file, so an
// unquoted "https://..." reads as "https:".
RBS::String notAWebAddress(const RBS::String& read);
