#include "engine/os/SystemInfo.h"

#include "engine/os/windows/Wmi.h"

#include <windows.h>

#include <charconv>

namespace os {

// Windows answers from the running system: the fixture root the Linux readers take is not used.
bool hasSystemBattery(const std::string&)
{
    SYSTEM_POWER_STATUS status;
    return GetSystemPowerStatus(&status) && status.BatteryFlag != 128 && status.BatteryFlag != 255;
}

// The first processor's top clock (Win32_Processor's MaxClockSpeed).
uint32_t readProcessorClockMhz(const std::string&)
{
    const std::vector<WmiObject> processors = queryWmi(L"Win32_Processor", {L"MaxClockSpeed"});
    if (processors.empty())
        return 0;
    uint32_t mhz = 0;
    const std::string& text = processors.front()[0];
    std::from_chars(text.data(), text.data() + text.size(), mhz);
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
