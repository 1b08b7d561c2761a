#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace os {

// The program started with this option and a report folder shows the report of a fault the crash
// handler caught in another run (its parent), which waits for it.
constexpr const char* kCrashReportOption = "--crash-report";
// The files the handler leaves in a report folder.
constexpr const char* kCrashRecordFile = "fault.txt";
constexpr const char* kCrashDumpFile = "fault.dmp";

struct sCrashFrame
{
    uint64_t address = 0; // the call site (the faulting instruction for the innermost frame)
    std::string function; // mangled, as the symbol table has it; empty when unknown
    std::string file;
    int line = 0;
};

// A fault as the handler saw it.
struct sCrashRecord
{
    int signal = 0;           // the signal; on Windows the exception code
    int code = 0;             // si_code; on Windows what the exception says of it
    uint64_t instruction = 0; // where it happened
    uint64_t location = 0;    // si_addr: the address touched
    uint64_t stackPointer = 0;
    uint64_t errorCode = 0;    // the processor's page-fault error code
    std::string terminateText; // what std::terminate knew of the exception that ended the run
    std::string stem;          // see setCrashReportContext
    std::string userFolder;
    std::vector<sCrashFrame> frames;
};

// Catches SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP and SIGABRT (std::terminate ends in the last) on
// an alternate stack. The handler does only signal-safe work: it writes the record and a dump
// (registers, frames as module and offset, memory map) into a private temporary folder, runs this
// program with kCrashReportOption and that folder, waits for it, then takes the default action.
void installCrashHandler();

// The signal stack of the thread that makes it, while it lives (each thread needs its own).
class cAlternateSignalStack
{
public:
    cAlternateSignalStack();
    ~cAlternateSignalStack();
    cAlternateSignalStack(const cAlternateSignalStack&) = delete;
    cAlternateSignalStack& operator=(const cAlternateSignalStack&) = delete;

private:
    void* m_memory = nullptr;
};

// What a report needs from the running game that a signal handler cannot ask for: the report
// files' name stem and the user folder whose files go into the archive. Copied into fixed buffers.
void setCrashReportContext(const std::string& stem, const std::string& userFolder);
std::string getCrashReportStem();
std::string getCrashReportUserFolder();

// Nothing when the folder holds no readable record.
std::optional<sCrashRecord> readCrashRecord(const std::string& folder);

// The fault's name as a report gives it ("Access Violation", "Integer Divide By Zero", ...).
const char* getFaultName(const sCrashRecord& fault);
// A memory fault of the processor: its report names the operation and the address touched.
bool isMemoryFault(const sCrashRecord& fault);
// The address touched lies within reach of the stack pointer (the stack ran over).
bool isNearStackPointer(const sCrashRecord& fault);

// The frames (as module and offset) and the memory map of this process, for an exception's report.
bool writeProcessDump(const std::string& path, std::span<const uintptr_t> callSites);

// A new folder only its owner may use under $TMPDIR (else /tmp); "" when none could be made.
std::string makePrivateTempFolder();

} // namespace os
