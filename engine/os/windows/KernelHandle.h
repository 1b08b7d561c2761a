#pragma once

#include <windows.h>

// Kernel object handles carry only 32 significant bits, even in a 64-bit process (the system keeps
// them so for 32-bit processes that share them): the headers' int slots hold them.
namespace os {

inline int handleToInt(HANDLE handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)); }
inline HANDLE intToHandle(int value) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(value)); }

} // namespace os
