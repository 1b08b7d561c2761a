#pragma once

#include "engine/base/iInput.h"
#include "engine/os/ScanCode.h"

#include <span>

// One named key: its control code, its display name and the scan codes that report it (the second
// one Unknown where a single key reports it).
struct sKeyInfo
{
    eControl code;
    const char* name;
    os::eScanCode scanCode;
    os::eScanCode otherScanCode;
};

// The 78 named keys, codes 1 to 78 in order. Every other key reports code 0.
std::span<const sKeyInfo> getKeyTable();
