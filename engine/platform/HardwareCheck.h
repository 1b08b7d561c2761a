#pragma once

#include <cstdint>
#include <string>

// Processor clock, installed memory and video memory: one record holds the requirements, one the
// measured values.
struct sHardwareInfo
{
    uint32_t cpuFrequency = 0; // MHz
    uint64_t systemMemory = 0; // bytes
    uint64_t videoMemory = 0;  // bytes

    // True when each measured value is at least the required one.
    bool isMetBy(const sHardwareInfo& measured) const;
};

// Where queryHardware looks: the folder the /proc and /sys files are under ("" for the running
// system) and whether the X server's OpenGL driver is asked for the video memory first.
struct sHardwareSource
{
    std::string systemRoot;
    bool askGraphicsDriver = true;
};

// The kind of system for the requirement sections: always 1 ("NT") here.
int getOsKind();

// Fills the measured values; false when any of them cannot be found (the video memory of a driver
// that reports none among them).
bool queryHardware(sHardwareInfo& out, const sHardwareSource& source = {});

// Stops the start-up with the "error_dx9_required" text when the OpenGL library is missing.
void checkDirectX();

// Compares the machine with the minimum of its class in config/performance.ini, once: a weak
// machine gets a warning box and Performance/enable_full_effects "0"; afterwards
// Performance/check_hardware_requirements is "0". Lines go to the log "game".
void checkHardware(const sHardwareSource& source = {});
