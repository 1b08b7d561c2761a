#pragma once

#include "engine/base/String.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Debug {

// The one exception type: carries a message, logs it to "game" when made (to stderr while no log
// takes it, unless switched off), and keeps the call sites of the throw for the crash report.
// Nothing else is made for a report until one runs, so a dropped exception leaves nothing behind.
class Exception
{
public:
    static constexpr size_t kMaxCallSites = 25;

    explicit Exception(const RBS::String& message);
    Exception(const Exception& other) = default;
    Exception& operator=(const Exception& other) = default;
    virtual ~Exception() = default;

    const RBS::String& getMessage() const { return m_message; }
    // Innermost first, from the code that made the exception (this constructor is not listed).
    std::span<const uintptr_t> getCallSites() const { return {m_callSites.data(), m_callSiteCount}; }

private:
    RBS::String m_message;
    std::array<uintptr_t, kMaxCallSites> m_callSites{};
    size_t m_callSiteCount = 0;
};

// Off: an exception whose lines the log cannot take writes nothing to stderr (the program reports
// every failure it does not handle itself, once). On by default.
void setUnloggedErrorsToStderr(bool on);

// While one lives, the exceptions made on its thread write nothing, to the log or to stderr: for
// work done ahead on a worker thread, whose failures the main thread repeats in their place.
class UnloggedScope
{
public:
    UnloggedScope();
    ~UnloggedScope();
    UnloggedScope(const UnloggedScope&) = delete;
    UnloggedScope& operator=(const UnloggedScope&) = delete;
};

} // namespace Debug
