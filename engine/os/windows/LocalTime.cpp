/*
 * Gives the current time broken down in the system's local time zone.
 */
#include "engine/os/LocalTime.h"

namespace os {

std::tm getLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    return local;
}

} // namespace os
