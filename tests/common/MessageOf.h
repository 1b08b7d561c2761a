#pragma once

#include "engine/base/Exception.h"

#include <functional>
#include <string>

namespace test {

// The message of the Debug::Exception the action throws; "no exception" when it throws none.
inline std::string messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Debug::Exception& e) {
        return e.getMessage().toUtf8();
    }
    return "no exception";
}

} // namespace test
