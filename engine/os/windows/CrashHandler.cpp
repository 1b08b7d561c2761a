/*
 * Turns a crash into a record file and a dump file in a new temporary folder, then starts this
 * same program again to report on them. Processor faults come through the unhandled-exception
 * filter and aborts through SIGABRT; std::terminate stores the exception's text first and then
 * aborts. These paths meet in reportFault, and g_reporting lets one of them through per run. The
 * stem, user folder and terminate text wait in fixed static buffers, so setCrashReportContext has
 * to run before a crash for its values to appear.
 */
#include "engine/os/CrashHandler.h"

#include "engine/base/Exception.h"
#include "engine/os/PosixFileSystem.h"
#include "engine/os/RawText.h"
#include "engine/os/StackSymbols.h"
#include "engine/os/windows/WideText.h"

#include <windows.h>

#include <dbghelp.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>

namespace os {

namespace {

constexpr size_t kMaxReportFrames = 25;
// What the C runtime's abort() reports as its exception code.
constexpr DWORD kAbortCode = 0x40000015;
// Room left on the stack for the handler after the stack ran over.
constexpr ULONG kStackGuarantee = 64 * 1024;

char g_stem[256];
char g_userFolder[4096];
char g_terminateText[1024];
std::atomic<bool> g_reporting{false};

// Buffered writes into a file handle; nothing is allocated.
class cRawWriter
{
public:
    explicit cRawWriter(HANDLE file) : m_file(file) {}
    ~cRawWriter() { flush(); }
    cRawWriter(const cRawWriter&) = delete;
    cRawWriter& operator=(const cRawWriter&) = delete;

    cRawWriter& text(const char* value)
    {
        for (; *value; ++value)
            character(*value);
        return *this;
    }
    cRawWriter& hex(uint64_t value)
    {
        // Sixteen digits hold the largest 64-bit value, and the last byte is for the terminator.
        char digits[17];
        std::snprintf(digits, sizeof digits, "%llx", static_cast<unsigned long long>(value));
        return text(digits);
    }
    cRawWriter& decimal(int64_t value)
    {
        // The longest value, -9223372036854775808, takes 20 characters and a terminator.
        char digits[24];
        std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
        return text(digits);
    }
    cRawWriter& character(char value)
    {
        // Emptying a full buffer before storing keeps m_used from passing the buffer's end.
        if (m_used == sizeof m_buffer)
            flush();
        m_buffer[m_used++] = value;
        return *this;
    }
    void flush()
    {
        DWORD written = 0;
        if (m_used)
            WriteFile(m_file, m_buffer, static_cast<DWORD>(m_used), &written, nullptr);
        // Reset even when WriteFile fails: those bytes are dropped and later text still gets its
        // chance.
        m_used = 0;
    }

private:
    HANDLE m_file;
    char m_buffer[4096];
    size_t m_used = 0;
};

HANDLE createFileIn(const std::wstring& folder, const char* name)
{
    const std::wstring path = folder + L"\\" + widen(name);
    // CREATE_NEW refuses a name that already exists. The share mode of 0 keeps other processes out
    // until the handle is closed, so it must be closed before the report process starts.
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

struct sFaultFrames
{
    uintptr_t addresses[kMaxReportFrames];
    size_t count;
};

// The frames from the faulting one outwards, walked from the fault's registers.
void walkFaultFrames(const CONTEXT& fault, sFaultFrames& out)
{
    // StackWalk64 changes the context as it steps outwards, so it gets a copy and the registers
    // written to the dump stay those of the fault. Being static, the copy takes no room on a stack
    // that may just have run over.
    static CONTEXT context;
    context = fault;
    STACKFRAME64 frame{};
    frame.AddrPC.Offset = context.Rip;
    frame.AddrPC.Mode = AddrModeFlat;
    frame.AddrFrame.Offset = context.Rbp;
    frame.AddrFrame.Mode = AddrModeFlat;
    frame.AddrStack.Offset = context.Rsp;
    frame.AddrStack.Mode = AddrModeFlat;
    out.count = 0;
    // The walk ends at a full array, a step that fails or a zero program counter; count tells how
    // many addresses are valid.
    while (out.count < kMaxReportFrames &&
           StackWalk64(IMAGE_FILE_MACHINE_AMD64, GetCurrentProcess(), GetCurrentThread(), &frame, &context, nullptr,
                       SymFunctionTableAccess64, SymGetModuleBase64, nullptr) &&
           frame.AddrPC.Offset != 0)
    {
        // Call sites rather than return addresses, except for the faulting instruction itself.
        out.addresses[out.count] = out.count == 0 ? frame.AddrPC.Offset : frame.AddrPC.Offset - 1;
        ++out.count;
    }
}

// The module holding the address: its path and the address's offset in it.
bool findModule(uintptr_t address, char (&module)[512], uint64_t& offset)
{
    HMODULE handle = nullptr;
    // The first flag makes the call take the pointer as an address inside a module instead of a
    // name. The second leaves the reference count alone, so no FreeLibrary is owed.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(address), &handle))
        return false;
    wchar_t path[512];
    const DWORD length = GetModuleFileNameW(handle, path, 512);
    copyRawText(module, sizeof module, narrow(path, length).c_str());
    // A module handle is its load address. For example, address 0x7ff612345678 in a module loaded
    // at 0x7ff612340000 gives offset 0x5678, which stays the same wherever the module is loaded.
    offset = address - reinterpret_cast<uintptr_t>(handle);
    return true;
}

// Serves both reportFault and writeProcessDump. An address that no module holds is written alone,
// without a path and offset.
void writeFrames(cRawWriter& out, const uintptr_t* addresses, size_t count)
{
    out.text("Frames:\n");
    static char module[512];
    for (size_t i = 0; i < count; ++i)
    {
        uint64_t offset = 0;
        out.text("0x").hex(addresses[i]);
        if (findModule(addresses[i], module, offset))
            out.character(' ').text(module).text("+0x").hex(offset);
        out.character('\n');
    }
}

void writeRegisters(cRawWriter& out, DWORD code, const CONTEXT& context)
{
    const struct
    {
        const char* name;
        DWORD64 value;
    } registers[] = {{"rax", context.Rax}, {"rbx", context.Rbx},      {"rcx", context.Rcx}, {"rdx", context.Rdx},
                     {"rsi", context.Rsi}, {"rdi", context.Rdi},      {"rbp", context.Rbp}, {"rsp", context.Rsp},
                     {"r8", context.R8},   {"r9", context.R9},        {"r10", context.R10}, {"r11", context.R11},
                     {"r12", context.R12}, {"r13", context.R13},      {"r14", context.R14}, {"r15", context.R15},
                     {"rip", context.Rip}, {"eflags", context.EFlags}};
    out.text("Exception: 0x").hex(code).text("\n\nRegisters:\n");
    for (const auto& item : registers)
        out.text(item.name).text(" = 0x").hex(item.value).character('\n');
    out.character('\n');
}

std::wstring makeTempFolder()
{
    wchar_t base[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, base);
    for (unsigned attempt = 0; attempt < 100; ++attempt)
    {
        wchar_t name[64];
        std::swprintf(name, 64, L"settlement-crash-%lu-%lu-%u", GetCurrentProcessId(), GetTickCount(), attempt);
        // GetTempPathW ends its path with a backslash, so the name follows directly.
        const std::wstring folder = std::wstring(base) + name;
        // Creating fails when the folder exists, so a returned folder is new and belongs to this
        // call. The attempt number changes the name for the next try; after 100 failures the
        // result is empty.
        if (CreateDirectoryW(folder.c_str(), nullptr))
            return folder;
    }
    return {};
}

void runReportProcess(const std::wstring& folder)
{
    wchar_t program[MAX_PATH * 2];
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH * 2);
    if (length == 0)
        return;
    // Both paths stand in quotes, so a space in the program's or the folder's path does not split
    // the argument.
    std::wstring command =
        L"\"" + std::wstring(program, length) + L"\" " + widen(kCrashReportOption) + L" \"" + folder + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, which is why it gets the string's own buffer
    // and not a constant.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return;
    // The crashed process stays until the report process has ended; only then do the callers let
    // it go.
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The record's operation in the processor's page-fault bits the report reads: write 2, execution 16.
uint64_t pageFaultBits(const EXCEPTION_RECORD& record)
{
    // A record without parameters, such as the one onAbort builds, has no operation to translate.
    if (record.NumberParameters < 1)
        return 0;
    // The first parameter of an access violation is 0 for a read, 1 for a write and 8 for
    // execution, so a read gives 0 here.
    return record.ExceptionInformation[0] == 1 ? 0x2 : (record.ExceptionInformation[0] == 8 ? 0x10 : 0);
}

void reportFault(const EXCEPTION_RECORD& record, const CONTEXT& context)
{
    const std::wstring folder = makeTempFolder();
    if (folder.empty())
        return;
    static sFaultFrames frames;
    walkFaultFrames(context, frames);
    // For these two codes the second parameter is the address that was touched, hence the check
    // for at least two parameters before it is read below.
    const bool isMemory = record.NumberParameters >= 2 && (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION ||
                                                           record.ExceptionCode == EXCEPTION_IN_PAGE_ERROR);
    const HANDLE recordFile = createFileIn(folder, kCrashRecordFile);
    if (recordFile != INVALID_HANDLE_VALUE)
    {
        cRawWriter out(recordFile);
        // The code is written as a signed number: 0xC0000005 becomes -1073741819. getFaultName
        // casts it back to DWORD before comparing.
        out.text("signal ").decimal(static_cast<int>(record.ExceptionCode));
        // isMemoryFault tests this value for being above 0.
        out.text("\ncode ").decimal(isMemory ? 1 : 0);
        out.text("\ninstruction ").hex(context.Rip);
        out.text("\nlocation ").hex(isMemory ? record.ExceptionInformation[1] : 0);
        out.text("\nstack ").hex(context.Rsp);
        out.text("\nerror ").hex(pageFaultBits(record));
        out.text("\nterminate ").text(g_terminateText);
        out.text("\nstem ").text(g_stem).text("\nuser ").text(g_userFolder).character('\n');
        static sRawCodeSource source;
        for (size_t i = 0; i < frames.count; ++i)
        {
            describeCodeAddressRaw(frames.addresses[i], source);
            // Tabs separate the fields, since function names and file paths may contain spaces.
            out.text("frame ").hex(frames.addresses[i]).character('\t').text(source.function).character('\t');
            out.text(source.file).character('\t').decimal(source.line).character('\n');
        }
        // The writer outlives the handle in this block, so it is flushed first; its destructor
        // then finds an empty buffer and writes nothing.
        out.flush();
        CloseHandle(recordFile);
    }
    // Written independently of the record: if one file cannot be created, the other is still
    // tried.
    const HANDLE dumpFile = createFileIn(folder, kCrashDumpFile);
    if (dumpFile != INVALID_HANDLE_VALUE)
    {
        cRawWriter out(dumpFile);
        writeRegisters(out, record.ExceptionCode, context);
        writeFrames(out, frames.addresses, frames.count);
        out.flush();
        CloseHandle(dumpFile);
    }
    // Started last, when both files are complete and their handles closed.
    runReportProcess(folder);
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* exception)
{
    // One report per run: a fault in another thread meanwhile just ends the process.
    if (!g_reporting.exchange(true))
        reportFault(*exception->ExceptionRecord, *exception->ContextRecord);
    // Ends the process without handing the exception on to the system's own error reporting.
    return EXCEPTION_EXECUTE_HANDLER;
}

// abort() (std::terminate ends there) raises no exception of the processor: its report is made
// from here, with the registers of this call.
void onAbort(int)
{
    static CONTEXT context;
    RtlCaptureContext(&context);
    EXCEPTION_RECORD record{};
    // With NumberParameters left at 0, reportFault treats this as no memory fault and writes
    // location 0.
    record.ExceptionCode = kAbortCode;
    if (!g_reporting.exchange(true))
        reportFault(record, context);
    // Ends the process at once with 3, the exit code abort() itself gives, and never returns into
    // abort().
    TerminateProcess(GetCurrentProcess(), 3);
}

[[noreturn]] void onTerminate()
{
    try
    {
        // Rethrowing lets the catch clauses sort the exception by type. std::terminate can also
        // run with no exception in flight; the text then stays empty.
        if (std::current_exception())
            std::rethrow_exception(std::current_exception());
    }
    catch (const Debug::Exception& error)
    {
        copyRawText(g_terminateText, sizeof g_terminateText, error.getMessage().toUtf8().c_str());
    }
    catch (const std::exception& error)
    {
        copyRawText(g_terminateText, sizeof g_terminateText, error.what());
    }
    catch (...)
    {
        copyRawText(g_terminateText, sizeof g_terminateText, "unknown exception");
    }
    // Raises SIGABRT, so onAbort runs next and reportFault writes the text stored above.
    std::abort();
}

} // namespace

void installCrashHandler()
{
    prepareStackSymbols();
    // The constructor acts on the calling thread, so this function belongs on the main thread.
    // Being static, the object is built on the first call only.
    static cAlternateSignalStack mainThreadStack;
    // No dialog of the system's own: the report is ours.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    std::set_terminate(onTerminate);
    std::signal(SIGABRT, onAbort);
    SetUnhandledExceptionFilter(onUnhandledException);
}

// Windows runs the handler on the faulting thread's stack: it keeps room for it there.
cAlternateSignalStack::cAlternateSignalStack()
{
    // A variable because the call writes the previous guarantee back into it. The setting holds
    // for the calling thread alone, so another thread needs an object constructed on that thread.
    ULONG size = kStackGuarantee;
    SetThreadStackGuarantee(&size);
}

cAlternateSignalStack::~cAlternateSignalStack() = default;

void setCrashReportContext(const std::string& stem, const std::string& userFolder)
{
    copyRawText(g_stem, sizeof g_stem, stem.c_str());
    copyRawText(g_userFolder, sizeof g_userFolder, userFolder.c_str());
}

std::string getCrashReportStem() { return g_stem; }

std::string getCrashReportUserFolder() { return g_userFolder; }

bool writeProcessDump(const std::string& path, std::span<const uintptr_t> callSites)
{
    const HANDLE file =
        CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    {
        // The inner block ends the writer before CloseHandle, so its destructor flushes into a
        // handle that is still open.
        cRawWriter out(file);
        writeFrames(out, callSites.data(), callSites.size());
    }
    return CloseHandle(file) != 0;
}

std::string makePrivateTempFolder() { return narrowPath(makeTempFolder()); }

const char* getFaultName(const sCrashRecord& fault)
{
    switch (static_cast<DWORD>(fault.signal))
    {
    case EXCEPTION_ACCESS_VIOLATION:
        // Touching memory near the stack pointer is a sign of a stack that ran out, even when the
        // system reports a plain access violation.
        return isNearStackPointer(fault) ? "Stack Overflow" : "Access Violation";
    case EXCEPTION_STACK_OVERFLOW:
        return "Stack Overflow";
    case EXCEPTION_DATATYPE_MISALIGNMENT:
        return "Datatype Misalignment";
    case EXCEPTION_IN_PAGE_ERROR:
        return "Page Error";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        return "Illegal Instruction";
    case EXCEPTION_PRIV_INSTRUCTION:
        return "Private Instruction";
    case EXCEPTION_BREAKPOINT:
        return "Debug Breakpoint";
    case EXCEPTION_SINGLE_STEP:
        return "Debug Single Step";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return "Integer Divide By Zero";
    case EXCEPTION_INT_OVERFLOW:
        return "Integer Overflow";
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
        return "Float Divide By Zero";
    case EXCEPTION_FLT_OVERFLOW:
        return "Float Overflow";
    case EXCEPTION_FLT_UNDERFLOW:
        return "Float Underflow";
    case EXCEPTION_FLT_INEXACT_RESULT:
        return "Float Inexact Result";
    case EXCEPTION_FLT_INVALID_OPERATION:
        return "Float Invalid Operation";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
        return "Array Bounds Exceeded";
    default:
        return "Undefined Exception";
    }
}

bool isMemoryFault(const sCrashRecord& fault) { return fault.code > 0; }

} // namespace os
