#pragma once

#include <functional>
#include <string>

// The program's outermost frame. Started with os::kCrashReportOption and a folder, it shows the
// report the crash handler left there and returns 0. Otherwise it installs the crash handler, runs
// the program and reports a Debug::Exception that escapes it (after the program's objects are
// gone): first as a fatal error under the program's name, then as a crash report. Returns 1 after
// a report and 0 after a clean run.
int runWithCrashReporting(int argc, const char* const* argv, const char* programName,
                          const std::function<void()>& runProgram);

// The report of a fault in `folder`; 1 when the folder holds none.
int runCrashReport(const std::string& folder);
