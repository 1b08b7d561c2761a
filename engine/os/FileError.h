#pragma once

#include <string>

namespace os {

// The error number (errno's values) the calling thread's last failed file call left; on Windows the
// system's error code turned into one. Read it straight after the call: later calls may change it.
int getLastFileError();

// Why a file call failed, in a few words a player understands ("the disk is full").
std::string describeFileError(int error);

} // namespace os
