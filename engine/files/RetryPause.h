#pragma once

#include <functional>

// Files another program holds for a moment (an antivirus, a sync client, a backup) are tried again:
// up to kFileAttempts attempts, kRetryDelayMs apart.
constexpr int kFileAttempts = 11;
constexpr unsigned kRetryDelayMs = 250;

// The pause before the next attempt: os::sleepMs, or the function of the newest live
// cScopedRetryPause.
void pauseBeforeRetry(unsigned milliseconds);

// Puts a function in the place of the pause while it lives (a test's fake clock). Main thread only.
class cScopedRetryPause
{
public:
    explicit cScopedRetryPause(std::function<void(unsigned milliseconds)> pause);
    ~cScopedRetryPause();
    cScopedRetryPause(const cScopedRetryPause&) = delete;
    cScopedRetryPause& operator=(const cScopedRetryPause&) = delete;

private:
    std::function<void(unsigned)> m_previous;
};
