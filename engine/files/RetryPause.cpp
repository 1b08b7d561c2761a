/*
 * Pauses between file attempts through one shared replaceable function, sleeping when it is empty;
 * nested scopes each keep the function they displaced, so they must end in reverse order of
 * creation.
 */
#include "engine/files/RetryPause.h"

#include "engine/os/Clock.h"

#include <utility>

namespace {

std::function<void(unsigned)>& currentPause()
{
    static std::function<void(unsigned)> pause;
    return pause;
}

} // namespace

void pauseBeforeRetry(unsigned milliseconds)
{
    if (const auto& pause = currentPause())
        pause(milliseconds);
    else
        os::sleepMs(milliseconds);
}

cScopedRetryPause::cScopedRetryPause(std::function<void(unsigned milliseconds)> pause)
    : m_previous(std::exchange(currentPause(), std::move(pause)))
{}

cScopedRetryPause::~cScopedRetryPause() { currentPause() = std::move(m_previous); }
