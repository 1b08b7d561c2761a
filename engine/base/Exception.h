#pragma once

#include "engine/base/String.h"

namespace Debug {

class ErrorReporter;

// The one exception type: carries a message, logs it to "game" when made (to stderr while no log
// takes it, unless switched off).
class Exception
{
public:
    explicit Exception(const RBS::String& message);
    Exception(const Exception& other) = default;
    Exception& operator=(const Exception& other) = default;
    virtual ~Exception() = default;

    const RBS::String& getMessage() const { return m_message; }
    ErrorReporter* getReporter() const { return m_reporter; }

private:
    RBS::String m_message;
    ErrorReporter* m_reporter = nullptr;
};

// Off: an exception whose lines the log cannot take writes nothing to stderr (the program reports
// every failure it does not handle itself, once). On by default.
void setUnloggedErrorsToStderr(bool on);

} // namespace Debug
