/*
 * Turns a fatal signal or an uncaught exception into a crash report. installCrashHandler does the
 * preparing while the process is still healthy; at a fault, handleFault has a record and a dump
 * written to a new temporary folder, runs the program again with the report option on that folder,
 * and lets the signal end the process. An uncaught exception takes the same path: onTerminate
 * keeps its text and aborts. The fault path works from global and static fixed buffers and raw
 * system calls, because the heap may be broken by then.
 */
#include "engine/os/CrashHandler.h"

#include "engine/base/CallStack.h"
#include "engine/base/Exception.h"
#include "engine/os/RawText.h"
#include "engine/os/StackSymbols.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <typeinfo>
#include <ucontext.h>
#include <unistd.h>

extern char** environ;

namespace os {

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT};
constexpr size_t kSignalStackSize = 256 * 1024;
constexpr size_t kMaxReportFrames = 25;
// Larger than the report's limit because the capture starts in the handler's own frames: up to 39
// of them can be skipped and 25 are still left to report.
constexpr size_t kMaxCapturedFrames = 64;

// Filled before any fault; the handler only reads them.
char g_tempTemplate[4096];
char g_stem[256];
char g_userFolder[4096];
// Stays empty unless onTerminate ran, so a plain fault gets a "terminate" line with no text.
char g_terminateText[1024];
// Never cleared, so the first thread to set it is the one that reports.
std::atomic<bool> g_reporting{false};

// Buffered writes to a file with nothing but write(2).
class cRawWriter
{
public:
    explicit cRawWriter(int fd) : m_fd(fd) {}
    // Flushes but does not close: the descriptor stays the caller's, who must let the writer go
    // out of scope before closing it.
    ~cRawWriter() { flush(); }
    cRawWriter(const cRawWriter&) = delete;
    cRawWriter& operator=(const cRawWriter&) = delete;

    cRawWriter& text(const char* value)
    {
        for (; *value; ++value)
            character(*value);
        return *this;
    }
    // The digits come lowest first, so they are gathered and written backwards: 0x1f is stored as
    // 'f', '1' and comes out as "1f". The do-while makes 0 print as "0".
    cRawWriter& hex(uint64_t value)
    {
        char digits[16];
        size_t count = 0;
        do
        {
            digits[count++] = "0123456789abcdef"[value & 15];
            value >>= 4;
        } while (value);
        while (count)
            character(digits[--count]);
        return *this;
    }
    cRawWriter& decimal(int64_t value)
    {
        if (value < 0)
            character('-');
        // Negated as unsigned, since the smallest int64_t has no positive counterpart. Its
        // magnitude, 9223372036854775808, has 19 digits and fits the buffer.
        uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        char digits[20];
        size_t count = 0;
        do
        {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        while (count)
            character(digits[--count]);
        return *this;
    }
    cRawWriter& character(char value)
    {
        if (m_used == sizeof m_buffer)
            flush();
        m_buffer[m_used++] = value;
        return *this;
    }
    // Carries on after a partial write or an interrupting signal. On any other failure the rest is
    // dropped, and the buffer is emptied all the same so that character() has room again.
    void flush()
    {
        size_t done = 0;
        while (done < m_used)
        {
            const ssize_t written = write(m_fd, m_buffer + done, m_used - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                break;
            done += static_cast<size_t>(written);
        }
        m_used = 0;
    }

private:
    int m_fd;
    char m_buffer[4096];
    size_t m_used = 0;
};

// O_EXCL refuses a name that already exists, and mode 0600 keeps the file to its owner. The path
// leaves 104 bytes beyond the 4096 of the folder buffer for the slash and the name.
int createFileIn(const char* folder, const char* name)
{
    char path[4200];
    copyRawText(path, sizeof path, folder);
    const size_t length = std::strlen(path);
    path[length] = '/';
    copyRawText(path + length + 1, sizeof path - length - 1, name);
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

// The module of /proc/self/maps that holds the address, and the address's offset in its file.
struct sModuleOffset
{
    char module[512];
    uint64_t offset;
};

// Leaves the cursor on the first character that is no lower-case hex digit, so the caller can step
// over the separator: "7f10-" gives 0x7f10 and stops at the '-'.
uint64_t parseHex(const char*& cursor)
{
    uint64_t value = 0;
    for (;; ++cursor)
    {
        const char c = *cursor;
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return value;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
}

// Calls visit(line) for each line of /proc/self/maps; stops when it returns true.
template <typename Visit>
void forEachMapsLine(Visit visit)
{
    const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char chunk[4096];
    char line[1024];
    // Kept across reads, because a line may begin in one chunk and end in the next.
    size_t lineLength = 0;
    for (;;)
    {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got; ++i)
        {
            if (chunk[i] != '\n')
            {
                // One byte stays free for the terminator; what a line has beyond 1023 characters
                // is dropped up to its newline.
                if (lineLength + 1 < sizeof line)
                    line[lineLength++] = chunk[i];
                continue;
            }
            line[lineLength] = '\0';
            lineLength = 0;
            if (visit(static_cast<const char*>(line)))
            {
                close(fd);
                return;
            }
        }
    }
    close(fd);
}

bool findModule(uint64_t address, sModuleOffset& out)
{
    bool found = false;
    forEachMapsLine([&](const char* line) {
        const char* cursor = line;
        const uint64_t start = parseHex(cursor);
        ++cursor;
        const uint64_t end = parseHex(cursor);
        // The end address is exclusive: it already belongs to whatever is mapped next.
        if (address < start || address >= end)
            return false;
        cursor += 6; // " rwxp "
        const uint64_t fileOffset = parseHex(cursor);
        // Mappings without a file, such as "[heap]", have no slash and are named "?".
        const char* path = std::strchr(cursor, '/');
        copyRawText(out.module, sizeof out.module, path ? path : "?");
        // For "1000-3000 r-xp 00002000 ..." the address 0x1800 lies 0x800 into the mapping, which
        // begins at 0x2000 in the file, so the offset is 0x2800.
        out.offset = address - start + fileOffset;
        found = true;
        return true;
    });
    return found;
}

// All captured addresses, of which only those from `first` up to but not including `end` are
// reported.
struct sFaultFrames
{
    uintptr_t addresses[kMaxCapturedFrames];
    size_t first;
    size_t end;
};

// The frames from the interrupted one on (the handler's own and the signal trampoline's left out).
void captureFaultFrames(uint64_t instruction, sFaultFrames& out)
{
    const size_t count = Debug::captureCallSites(out.addresses, kMaxCapturedFrames, 0);
    // Holds when the interrupted instruction is not among the captured addresses: the report then
    // starts with the handler's own frames rather than being empty.
    out.first = 0;
    for (size_t i = 0; i < count; ++i)
        if (out.addresses[i] == instruction)
        {
            out.first = i;
            break;
        }
    // With the match at index 5, a capture of 64 frames ends at 30 and one of 20 frames ends at
    // 20.
    out.end = out.first + kMaxReportFrames < count ? out.first + kMaxReportFrames : count;
}

// Writes one "key value" line for each fact, then a line for each frame with address, function,
// file and line parted by tabs. Signal, code and source line are decimal; the addresses and the
// error word are hex without a prefix.
void writeRecord(cRawWriter& out, int signal, const siginfo_t& info, const mcontext_t& machine,
                 const sFaultFrames& frames)
{
    out.text("signal ").decimal(signal).text("\ncode ").decimal(info.si_code);
    out.text("\ninstruction ").hex(static_cast<uint64_t>(machine.gregs[REG_RIP]));
    out.text("\nlocation ").hex(reinterpret_cast<uintptr_t>(info.si_addr));
    out.text("\nstack ").hex(static_cast<uint64_t>(machine.gregs[REG_RSP]));
    out.text("\nerror ").hex(static_cast<uint64_t>(machine.gregs[REG_ERR]));
    out.text("\nterminate ").text(g_terminateText);
    out.text("\nstem ").text(g_stem).text("\nuser ").text(g_userFolder).character('\n');
    // Static to spare the signal stack, and reused for each frame; g_reporting lets only one
    // thread get here.
    static sRawCodeSource source;
    for (size_t i = frames.first; i < frames.end; ++i)
    {
        describeCodeAddressRaw(frames.addresses[i], source);
        out.text("frame ").hex(frames.addresses[i]).character('\t').text(source.function).character('\t');
        out.text(source.file).character('\t').decimal(source.line).character('\n');
    }
}

void writeRegisters(cRawWriter& out, int signal, const mcontext_t& machine)
{
    // The order is that of gregs on x86-64 Linux, as the index picks both name and value: "rip" is
    // entry 16, which is REG_RIP. Moving a name would mislabel registers.
    static const char* const kRegisterNames[] = {"r8",  "r9",     "r10",    "r11", "r12",    "r13",     "r14", "r15",
                                                 "rdi", "rsi",    "rbp",    "rbx", "rdx",    "rax",     "rcx", "rsp",
                                                 "rip", "eflags", "csgsfs", "err", "trapno", "oldmask", "cr2"};
    out.text("Signal: ").decimal(signal).text("\n\nRegisters:\n");
    for (size_t i = 0; i < sizeof kRegisterNames / sizeof *kRegisterNames; ++i)
        out.text(kRegisterNames[i]).text(" = 0x").hex(static_cast<uint64_t>(machine.gregs[i])).character('\n');
    out.character('\n');
}

// Serves both the fault path and writeProcessDump. The maps file is read again for each address,
// which is slow but needs no table of modules in memory.
void writeFramesAndMap(cRawWriter& out, const uintptr_t* addresses, size_t count)
{
    out.text("Frames:\n");
    static sModuleOffset module;
    for (size_t i = 0; i < count; ++i)
    {
        out.text("0x").hex(addresses[i]);
        if (findModule(addresses[i], module))
            out.character(' ').text(module.module).text("+0x").hex(module.offset);
        out.character('\n');
    }
    out.text("\nMemory map:\n");
    forEachMapsLine([&](const char* line) {
        out.text(line).character('\n');
        return false;
    });
}

void runReportProcess(const char* folder)
{
    // Names the running executable whatever the working directory; in the child it still leads to
    // the same program.
    char program[] = "/proc/self/exe";
    char option[64];
    copyRawText(option, sizeof option, kCrashReportOption);
    char* const argv[] = {program, option, const_cast<char*>(folder), nullptr};
    // A bare clone: fork() would run the handlers registered with pthread_atfork.
    const long child = syscall(SYS_clone, SIGCHLD, nullptr, nullptr, nullptr, nullptr);
    if (child == 0)
    {
        execve(program, argv, environ);
        // Reached only when execve fails. _exit skips the exit handlers and stream buffers copied
        // from the crashed process.
        _exit(127);
    }
    if (child < 0)
        return;
    int status = 0;
    pid_t ended = -1;
    do
        ended = waitpid(static_cast<pid_t>(child), &status, 0);
    while (ended < 0 && errno == EINTR);
}

void reportFault(int signal, const siginfo_t& info, const ucontext_t& context)
{
    static char folder[sizeof g_tempTemplate];
    // mkdtemp writes the final name over the pattern's X's, so it gets a copy.
    copyRawText(folder, sizeof folder, g_tempTemplate);
    if (!mkdtemp(folder))
        return;
    static sFaultFrames frames;
    captureFaultFrames(static_cast<uint64_t>(context.uc_mcontext.gregs[REG_RIP]), frames);
    // Either file may fail to open without costing the other; a negative descriptor is just
    // skipped below.
    const int record = createFileIn(folder, kCrashRecordFile);
    const int dump = createFileIn(folder, kCrashDumpFile);
    if (record >= 0)
    {
        cRawWriter out(record);
        writeRecord(out, signal, info, context.uc_mcontext, frames);
    }
    if (dump >= 0)
    {
        cRawWriter out(dump);
        writeRegisters(out, signal, context.uc_mcontext);
        writeFramesAndMap(out, frames.addresses + frames.first, frames.end - frames.first);
    }
    if (record >= 0)
        close(record);
    if (dump >= 0)
        close(dump);
    // Comes after both files are flushed and closed, so the report process finds them complete.
    runReportProcess(folder);
}

void handleFault(int signal, siginfo_t* info, void* context)
{
    // One report per run: a fault in another thread meanwhile just ends the process.
    if (!g_reporting.exchange(true))
        reportFault(signal, *info, *static_cast<const ucontext_t*>(context));
    // The default action must be back before raise, or the signal would enter this handler again
    // instead of ending the process.
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigaction(signal, &defaultAction, nullptr);
    // Delivered when the handler returns (the signal is blocked in it); a fault that comes back
    // when the instruction runs again ends the run all the same.
    raise(signal);
}

[[noreturn]] void onTerminate()
{
    try
    {
        // std::terminate can also be called with no exception in flight; the text then stays
        // empty.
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
    // Raises SIGABRT, one of kFaultSignals, so handleFault writes the report with the text saved
    // above.
    std::abort();
}

std::string tempFolderPattern()
{
    const char* base = std::getenv("TMPDIR");
    // A missing, empty or relative TMPDIR gives way to /tmp, so the folder does not depend on the
    // working directory.
    if (!base || base[0] != '/')
        base = "/tmp";
    return std::string(base) + "/settlement-crash-XXXXXX";
}

} // namespace

// The handlers go in last, once the symbols, the folder pattern and the signal stack they rely on
// are ready.
void installCrashHandler()
{
    prepareStackSymbols();
    copyRawText(g_tempTemplate, sizeof g_tempTemplate, tempFolderPattern().c_str());
    // Covers only the calling thread, since sigaltstack works per thread; another thread needs a
    // cAlternateSignalStack of its own to survive a stack overflow long enough to report it.
    static cAlternateSignalStack mainThreadStack;
    std::set_terminate(onTerminate);
    struct sigaction action = {};
    action.sa_sigaction = handleFault;
    // SA_ONSTACK runs the handler on the alternate stack, as an overflowed one has no room left;
    // SA_SIGINFO passes the fault's details and registers.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // With no further signals blocked, a different fault during reporting enters handleFault
    // again, finds g_reporting set and ends the process.
    sigemptyset(&action.sa_mask);
    for (int signal : kFaultSignals)
        sigaction(signal, &action, nullptr);
}

cAlternateSignalStack::cAlternateSignalStack()
{
    void* memory = mmap(nullptr, kSignalStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kSignalStackSize;
    if (sigaltstack(&stack, nullptr) != 0)
    {
        munmap(memory, kSignalStackSize);
        return;
    }
    // Set only once the stack is in use, so the destructor has nothing to undo after a failure.
    m_memory = memory;
}

cAlternateSignalStack::~cAlternateSignalStack()
{
    if (!m_memory)
        return;
    // Switched off before the memory goes, or a signal in between would run on unmapped pages. It
    // acts on the calling thread, so the object must be destroyed on the thread that made it.
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    munmap(m_memory, kSignalStackSize);
}

void setCrashReportContext(const std::string& stem, const std::string& userFolder)
{
    copyRawText(g_stem, sizeof g_stem, stem.c_str());
    copyRawText(g_userFolder, sizeof g_userFolder, userFolder.c_str());
}

std::string getCrashReportStem() { return g_stem; }

std::string getCrashReportUserFolder() { return g_userFolder; }

bool writeProcessDump(const std::string& path, std::span<const uintptr_t> callSites)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    {
        // The block ends the writer's life, and so flushes it, while the descriptor is still open.
        cRawWriter out(fd);
        writeFramesAndMap(out, callSites.data(), callSites.size());
    }
    return close(fd) == 0;
}

std::string makePrivateTempFolder()
{
    std::string folder = tempFolderPattern();
    // mkdtemp fills in the name within the string itself; an empty result means that no folder was
    // made.
    return mkdtemp(folder.data()) ? folder : std::string();
}

} // namespace os
