/*
 * Hands back errno, which the next failing call may overwrite, so read it first.
 */
#include "engine/os/FileError.h"

#include <cerrno>

namespace os {

int getLastFileError() { return errno; }

} // namespace os
