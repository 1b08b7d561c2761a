/*
 * Turns code addresses into function, file and line through libbacktrace. The shared state is
 * created once and then reused by each lookup. The raw lookup fills the caller's buffers and never
 * creates the state itself, so prepareStackSymbols must have run before it; describeCodeAddress
 * does both and demangles the name.
 */
#include "engine/os/StackSymbols.h"

#include "engine/os/RawText.h"

#include <atomic>
#include <backtrace.h>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace os {

namespace {

std::atomic<backtrace_state*> g_state{nullptr};

void ignoreError(void*, const char*, int) {}

int takeSourceLine(void* data, uintptr_t, const char* file, int line, const char* function)
{
    auto& out = *static_cast<sRawCodeSource*>(data);
    copyRawText(out.file, sizeof out.file, file);
    copyRawText(out.function, sizeof out.function, function);
    // A line number means nothing without its file, so it is then 0.
    out.line = file ? line : 0;
    // The first answer is the innermost inlined function, where the address really is.
    return 1;
}

void takeSymbol(void* data, uintptr_t, const char* symbol, uintptr_t, uintptr_t)
{
    auto& out = *static_cast<sRawCodeSource*>(data);
    copyRawText(out.function, sizeof out.function, symbol);
}

} // namespace

void prepareStackSymbols()
{
    static std::once_flag once;
    // The 1 asks libbacktrace for a state that several threads may use at once.
    std::call_once(once, [] { g_state = backtrace_create_state(nullptr, 1, ignoreError, nullptr); });
}

void describeCodeAddressRaw(uintptr_t address, sRawCodeSource& out)
{
    out.function[0] = '\0';
    out.file[0] = '\0';
    out.line = 0;
    backtrace_state* state = g_state.load();
    if (!state)
        return;
    backtrace_pcinfo(state, address, takeSourceLine, ignoreError, &out);
    // Code without line information (system libraries) still has its symbol table.
    if (!out.function[0])
        backtrace_syminfo(state, address, takeSymbol, ignoreError, &out);
}

sCodeSource describeCodeAddress(uintptr_t address)
{
    prepareStackSymbols();
    auto raw = std::make_unique<sRawCodeSource>();
    describeCodeAddressRaw(address, *raw);
    return {demangleSymbol(raw->function), raw->file, raw->line};
}

} // namespace os
