#pragma once

#include "engine/base/String.h"
#include "engine/files/ByteBuffer.h"

#include <cstdint>

// Reads the whole file through the file manager into the buffer (resized to the file's size) and
// returns how many bytes were read. The file manager's exceptions pass; without a file manager
// Debug::Exception names the file.
uint32_t readWholeFile(const RBS::String& name, cByteBuffer& buffer);
