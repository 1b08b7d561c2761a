#pragma once

#include <functional>
#include <string>

// The program's outermost frame. Started with os::kCrashReportOption and a folder, it shows the
// report the crash handler left there and returns 0. Otherwise it installs the crash handler and
// returns what the program returns; a Debug::Exception that escapes the program (a failed start
// does not: the program reports that itself) becomes a crash report once the program's objects
// are gone, and the result is 1.
int runWithCrashReporting(int argc, const char* const* argv, const std::function<int()>& runProgram);

// The report of a fault in `folder`; 1 when the folder holds none.
int runCrashReport(const std::string& folder);
