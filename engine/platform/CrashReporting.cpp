/*
 * Chooses by the command line between showing a stored crash report and running the program under
 * the crash handler.
 */
#include "engine/platform/CrashReporting.h"

#include "engine/os/CrashHandler.h"
#include "engine/platform/ErrorReporter.h"

#include <cstring>

int runCrashReport(const std::string& folder)
{
    const std::optional<os::sCrashRecord> fault = os::readCrashRecord(folder);
    if (!fault)
        return 1;
    Debug::ErrorReporter reporter(*fault, folder);
    reporter.run();
    return 0;
}

int runWithCrashReporting(int argc, const char* const* argv, const std::function<int()>& runProgram)
{
    // Checked before the handler is installed, so the reporting process runs without it. The
    // program name, option and folder make argc 3.
    if (argc == 3 && std::strcmp(argv[1], os::kCrashReportOption) == 0)
        return runCrashReport(argv[2]);
    os::installCrashHandler();
    try
    {
        return runProgram();
    }
    catch (const Debug::Exception& error)
    {
        Debug::reportException(error);
        return 1;
    }
}
