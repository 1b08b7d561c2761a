#pragma once

#include "engine/base/String.h"

// A damaged file of the program's own is kept under its name + ".corrupt", a name no save writes;
// when that name is taken by an earlier copy, under ".corrupt2", ".corrupt3" and so on, so that no
// copy replaces another. The first of these names that no file holds.
RBS::String getAsideName(const RBS::String& fileName);

// Renames the file to its aside name through the file manager, which `aside` receives; false
// without a file manager or when the rename fails.
bool moveAside(const RBS::String& fileName, RBS::String& aside);
