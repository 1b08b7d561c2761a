/*
 * Turns a code address into a function name, source file and line through DbgHelp.
 * prepareStackSymbols sets up the symbol handler once; describeCodeAddressRaw relies on that
 * having happened and otherwise leaves its output empty, while describeCodeAddress prepares it
 * itself and demangles the name.
 */
#include "engine/os/StackSymbols.h"

#include "engine/os/RawText.h"

#include <windows.h>

#include <dbghelp.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace os {

namespace {

std::atomic<bool> g_prepared{false};

} // namespace

void prepareStackSymbols()
{
    if (g_prepared.exchange(true))
        return;
    SymSetOptions(SYMOPT_UNDNAME | SYMOPT_LOAD_LINES | SYMOPT_DEFERRED_LOADS | SYMOPT_FAIL_CRITICAL_ERRORS);
    SymInitialize(GetCurrentProcess(), nullptr, TRUE);
}

// DbgHelp is not thread-safe; a report is made by one thread at a time.
void describeCodeAddressRaw(uintptr_t address, sRawCodeSource& out)
{
    out.function[0] = '\0';
    out.file[0] = '\0';
    out.line = 0;
    if (!g_prepared.load())
        return;
    // SYMBOL_INFO ends in the first character of the name, so the 512 bytes after it make room for
    // the 511 characters allowed below.
    alignas(SYMBOL_INFO) static char buffer[sizeof(SYMBOL_INFO) + 512];
    auto* symbol = reinterpret_cast<SYMBOL_INFO*>(buffer);
    symbol->SizeOfStruct = sizeof(SYMBOL_INFO);
    symbol->MaxNameLen = 511;
    DWORD64 displacement = 0;
    if (SymFromAddr(GetCurrentProcess(), address, &displacement, symbol))
        copyRawText(out.function, sizeof out.function, symbol->Name);
    // Name and line are looked up separately, so an address may get one without the other.
    IMAGEHLP_LINE64 line{};
    line.SizeOfStruct = sizeof line;
    DWORD column = 0;
    if (SymGetLineFromAddr64(GetCurrentProcess(), address, &column, &line))
    {
        copyRawText(out.file, sizeof out.file, line.FileName);
        out.line = static_cast<int>(line.LineNumber);
    }
}

sCodeSource describeCodeAddress(uintptr_t address)
{
    prepareStackSymbols();
    auto raw = std::make_unique<sRawCodeSource>();
    describeCodeAddressRaw(address, *raw);
    return {demangleSymbol(raw->function), raw->file, raw->line};
}

} // namespace os
