/*
 * Measures the processor clock, system memory and video memory, compares them with the
 * requirements for this kind of machine and warns the player when they fall short. checkHardware
 * runs that whole path and, once a comparison was made, stores a setting that makes later checks
 * stop early. checkDirectX stands apart: it throws when the graphics library is not available.
 */
#include "engine/platform/HardwareCheck.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iSettings.h"
#include "engine/files/Ini.h"
#include "engine/os/GlLibrary.h"
#include "engine/os/MessageBox.h"
#include "engine/os/SystemInfo.h"

namespace {

constexpr const char* kPerformance = "Performance";
constexpr const char* kCheckKey = "check_hardware_requirements";

void logLine(eLogLevel level, const RBS::String& text) { writeLogLine("game", level, text); }

bool readBoolSetting(const iSettings& settings, const char* key, bool fallback)
{
    // The fallback goes in first, so it stands when the setting yields no value.
    bool value = fallback;
    fromString(value, settings.get(kPerformance, key));
    return value;
}

// Kind 1 with a battery gives "HardwareRequirements_NTLaptop".
RBS::String requirementSection(int osKind, bool hasBattery)
{
    return RBS::String("HardwareRequirements_") + (osKind == 2 ? "Vista" : "NT") + (hasBattery ? "Laptop" : "Desktop");
}

uint64_t megabytes(const cIni& ini, const RBS::String& section, const char* key, unsigned fallback)
{
    unsigned value = fallback;
    fromString(value, ini.getValue(section, key));
    // Widening before the shift matters: 4096 MB is 2^32 bytes, which would overflow 32 bits.
    return uint64_t(value) << 20;
}

sHardwareInfo readRequirements(const RBS::String& section)
{
    const cIni ini("config/performance.ini");
    sHardwareInfo required;
    // The clock is in MHz, as queryHardware measures it, while both memory sizes are in bytes.
    required.cpuFrequency = 100;
    fromString(required.cpuFrequency, ini.getValue(section, "cpu_frequency"));
    required.systemMemory = megabytes(ini, section, "system_memory", 512);
    required.videoMemory = megabytes(ini, section, "video_memory", 32);
    return required;
}

void logMeasured(const sHardwareInfo& measured)
{
    logLine(eLogLevel::Notice, "  CPU frequency:        " + toString(measured.cpuFrequency));
    logLine(eLogLevel::Notice, "  system memory size:   " + toString(measured.systemMemory));
    logLine(eLogLevel::Notice, "  video memory size:    " + toString(measured.videoMemory));
}

} // namespace

bool sHardwareInfo::isMetBy(const sHardwareInfo& measured) const
{
    // The object is the requirement and the argument the measurement. All three values must reach
    // it, and an equal value passes.
    return measured.cpuFrequency >= cpuFrequency && measured.systemMemory >= systemMemory &&
           measured.videoMemory >= videoMemory;
}

int getOsKind() { return 1; }

bool queryHardware(sHardwareInfo& out, const sHardwareSource& source)
{
    out.cpuFrequency = os::readProcessorClockMhz(source.systemRoot);
    out.systemMemory = os::readSystemMemory(source.systemRoot);
    out.videoMemory = source.askGraphicsDriver ? os::queryGlVideoMemory() : 0;
    // The driver's figure is read only when the graphics library gave none or was not asked.
    if (out.videoMemory == 0)
        out.videoMemory = os::readDriverVideoMemory(source.systemRoot);
    // Zero stands for a value that could not be read, and a single one makes the whole query fail.
    return out.cpuFrequency != 0 && out.systemMemory != 0 && out.videoMemory != 0;
}

void checkDirectX()
{
    if (!os::isGlLibraryAvailable())
    {
        logLine(eLogLevel::Error, "  no DirectX 9 has been found.\r\n");
        throw Debug::Exception(getLocalizedText("error_dx9_required"));
    }
    logLine(eLogLevel::Notice, "  DirectX 9 or better has been found.\r\n");
}

void checkHardware(const sHardwareSource& source)
{
    const int osKind = getOsKind();
    if (osKind == 0)
    {
        logLine(eLogLevel::Warning, "  Windows 9x has been detected.\r\n");
        return;
    }
    iSettings& settings = *iSettings::getInstance();
    if (!readBoolSetting(settings, kCheckKey, true))
    {
        logLine(eLogLevel::Notice, "  using previously stored values.\r\n");
        return;
    }
    const sHardwareInfo required =
        readRequirements(requirementSection(osKind, os::hasSystemBattery(source.systemRoot)));
    sHardwareInfo measured;
    // Returning without storing the setting leaves the check due again next time.
    if (!queryHardware(measured, source))
    {
        logLine(eLogLevel::Warning, "  can't determine installed hardware: WMI servise is disabled.\r\n");
        return;
    }
    logMeasured(measured);
    if (source.askGraphicsDriver)
        if (const std::string adapter = os::queryGraphicsAdapterName(); !adapter.empty())
            logLine(eLogLevel::Notice, "  video controller:     " + RBS::String::fromUtf8(adapter));
    if (required.isMetBy(measured))
        logLine(eLogLevel::Notice, "  good performance.\r\n");
    else
    {
        logLine(eLogLevel::Notice, "  bad performance.\r\n");
        os::showMessageBox(getLocalizedText("warning_low_performance"), "Warning", os::eMessageBoxIcon::None);
        settings.set(kPerformance, "enable_full_effects", "0");
    }
    // Stored after either verdict, so a player with a weak machine is not warned again while the
    // setting stays "0".
    settings.set(kPerformance, kCheckKey, "0");
}
