#pragma once

#include "engine/base/String.h"

#include <cstdint>

// The pack key unmasks the pack archives: the mask is the MD5 digest of the key's UTF-8 bytes.
// The key is a secret of the installation: nothing logs or shows it. It is set once at start-up,
// before the file manager exists; without a key the program runs on loose files only.

constexpr uint32_t kPackMaskSize = 16;

// The file that holds the key, in the folder that holds the data folder.
constexpr const char* kPackKeyFileName = "pack.key";

// Sets the process-wide pack mask from the key; an empty key leaves no key set.
void setPackKey(const RBS::String& key);
bool hasPackKey();
// The mask bytes; all zero while no key is set.
const uint8_t* getPackMask();
// Sets the key from the text of kPackKeyFileName in the folder (a path ending in "/"), one final
// line break dropped. A missing, unreadable, empty or oversized file leaves no key set. Returns
// hasPackKey().
bool loadPackKey(const RBS::String& folder);
