/*
 * localtime_r fills the caller's own struct, not a buffer shared between threads.
 */
#include "engine/os/LocalTime.h"

namespace os {

std::tm getLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace os
