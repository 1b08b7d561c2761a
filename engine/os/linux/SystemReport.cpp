/*
 * Collects kernel, processor, distribution, OpenGL and sound details as plain text and writes them
 * to one file in a single pass. The Linux figures come from uname and from files under /proc and
 * /etc, while the sound text is handed in by the caller. A failed uname leaves its part empty and
 * the report goes on.
 */
#include "engine/os/SystemReport.h"

#include "engine/os/GlLibrary.h"
#include "engine/os/SystemInfo.h"

#include <fstream>
#include <sstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace os {

namespace {

std::string describeKernel()
{
    utsname name{};
    if (uname(&name) != 0)
        return {};
    return std::string("Kernel: ") + name.sysname + " " + name.release + " " + name.version +
           "\nMachine: " + name.machine + "\n";
}

std::string describeProcessor()
{
    std::istringstream cpuinfo(readSmallFile("/proc/cpuinfo"));
    std::string model;
    int processors = 0;
    for (std::string line; std::getline(cpuinfo, line);)
    {
        // Every logical processor has its own "processor" line, while only the first "model name"
        // is kept.
        if (line.rfind("processor", 0) == 0)
            ++processors;
        else if (model.empty() && line.rfind("model name", 0) == 0)
            model = line.substr(line.find(':') + 1);
    }
    return "Processor:" + model + "\nProcessors: " + std::to_string(processors) +
           "\nClock: " + std::to_string(readProcessorClockMhz("")) +
           " MHz\nMemory: " + std::to_string(readSystemMemory("") >> 20) + " MB\n";
}

} // namespace

bool writeSystemReport(const std::string& path, const std::string& soundDriver)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "System\n"
         << describeKernel() << describeProcessor() << "\nDistribution\n"
         << readSmallFile("/etc/os-release") << "\nOpenGL\n"
         << describeGlDriver() << "\nOpenAL\n"
         << soundDriver;
    // Closing flushes the buffer, so good() also covers a late write error.
    file.close();
    return file.good();
}

std::string getComputerName()
{
    char name[256] = {};
    // The zeroed last byte stays out of reach, so the name is terminated.
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return std::string(name).substr(0, 15);
}

} // namespace os
