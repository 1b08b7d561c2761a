#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Readers of the kernel's /proc and /sys files. Each takes the folder the files are found under:
// "" for the running system, a fixture tree in tests. A value that cannot be read is 0.
namespace os {

// The file's bytes (proc files report no size, so it is read to its end); kernel files are small,
// so one over a mebibyte is cut there. Empty when unreadable.
std::string readSmallFile(const std::string& path);

// True when a power supply of type "Battery" exists (root/sys/class/power_supply/*/type) that is
// not a device's own (scope "Device": a wireless mouse, a keyboard).
bool hasSystemBattery(const std::string& root);
// The processor's top clock in MHz: cpu0's cpuinfo_max_freq, else the highest "cpu MHz" of
// /proc/cpuinfo.
uint32_t readProcessorClockMhz(const std::string& root);
// MemTotal of /proc/meminfo, in bytes.
uint64_t readSystemMemory(const std::string& root);
// The video memory an amdgpu card reports (mem_info_vram_total of the first card that has one),
// in bytes.
uint64_t readDriverVideoMemory(const std::string& root);

// The parsers behind the readers, safe on any text.
// The text without the blanks and tabs at both ends and the line breaks at its end.
std::string_view trimBlanks(std::string_view text);
// The highest "cpu MHz" value, rounded to whole MHz.
uint32_t parseTopCpuMhz(std::string_view cpuinfo);
// MemTotal in bytes; 0 when absent, malformed or too large.
uint64_t parseMemTotalBytes(std::string_view meminfo);
// A sysfs number: decimal digits, optionally followed by one line break; 0 otherwise.
uint64_t parseSysfsNumber(std::string_view text);

} // namespace os
