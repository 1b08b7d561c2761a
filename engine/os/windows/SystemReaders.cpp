#include "engine/os/SystemInfo.h"

#include <windows.h>

namespace os {

// Windows answers from the running system: the fixture root the Linux readers take is not used.
bool hasSystemBattery(const std::string&)
{
    SYSTEM_POWER_STATUS status;
    return GetSystemPowerStatus(&status) && status.BatteryFlag != 128 && status.BatteryFlag != 255;
}

uint32_t readProcessorClockMhz(const std::string&)
{
    DWORD mhz = 0;
    DWORD size = sizeof mhz;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", L"~MHz",
                     RRF_RT_REG_DWORD, nullptr, &mhz, &size) != ERROR_SUCCESS)
        return 0;
    return mhz;
}

uint64_t readSystemMemory(const std::string&)
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

uint64_t readDriverVideoMemory(const std::string&) { return 0; }

} // namespace os
