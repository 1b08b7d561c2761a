/*
 * Turns SIGTERM and SIGINT into a flag that the program polls, because a handler may do little
 * more than store a lock-free atomic.
 */
#include "engine/os/TerminationSignals.h"

#include <atomic>
#include <csignal>

namespace os {

namespace {

std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

void onTerminationSignal(int) { g_requested.store(true, std::memory_order_relaxed); }

} // namespace

void installTerminationHandler()
{
    struct sigaction action{};
    action.sa_handler = &onTerminationSignal;
    // SA_RESETHAND restores the default action, so a second identical signal ends the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool takeTerminationRequest() { return g_requested.exchange(false, std::memory_order_relaxed); }

void watchSessionEnd(SDL_Window*) {}

} // namespace os
