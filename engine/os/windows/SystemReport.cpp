/*
 * Writes a text report of the system, the OpenGL driver and the sound driver, and gives the
 * computer's name. describeSystem collects the Windows version, processor count, clock and memory;
 * the version is left out when the system library does not answer.
 */
#include "engine/os/SystemReport.h"

#include "engine/os/GlLibrary.h"
#include "engine/os/NativePath.h"
#include "engine/os/SystemInfo.h"
#include "engine/os/windows/WideText.h"

#include <windows.h>

#include <fstream>

namespace os {

namespace {

std::string describeSystem()
{
    // GetVersionEx answers the version the program says it was made for; the system library's own
    // version is the real one.
    std::string text = "System: Windows";
    using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    if (const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll"))
        if (const auto getVersion =
                reinterpret_cast<GetVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion"))))
        {
            OSVERSIONINFOW version{};
            version.dwOSVersionInfoSize = sizeof version;
            // RtlGetVersion returns a status, where zero means success, not a BOOL.
            if (getVersion(&version) == 0)
            {
                text += ' ';
                text += std::to_string(version.dwMajorVersion);
                text += '.';
                text += std::to_string(version.dwMinorVersion);
                text += " build ";
                text += std::to_string(version.dwBuildNumber);
            }
        }
    SYSTEM_INFO info;
    GetNativeSystemInfo(&info);
    text += "\nProcessors: ";
    text += std::to_string(info.dwNumberOfProcessors);
    text += "\nClock: ";
    text += std::to_string(readProcessorClockMhz(""));
    text += " MHz\nMemory: ";
    // A shift by 20 turns bytes into megabytes: 8589934592 becomes 8192.
    text += std::to_string(readSystemMemory("") >> 20);
    text += " MB\n";
    return text;
}

} // namespace

bool writeSystemReport(const std::string& path, const std::string& soundDriver)
{
    std::ofstream file(toNativePath(path), std::ios::binary | std::ios::trunc);
    file << "System\n" << describeSystem() << "\nOpenGL\n" << describeGlDriver() << "\nOpenAL\n" << soundDriver;
    // Closing flushes what is still buffered, so good() also reports a failed last write; a file
    // that never opened fails here too.
    file.close();
    return file.good();
}

std::string getComputerName()
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(name, &length))
        return {};
    // The call has set length to the characters written without the terminator; the limit of 15
    // counts UTF-8 bytes.
    return narrow(name, length).substr(0, 15);
}

} // namespace os
