#include "engine/os/TerminationSignals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(TerminationSignals, EachSignalIsOneRequestTakenOnce)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        os::installTerminationHandler();
        EXPECT_FALSE(os::takeTerminationRequest());
        std::raise(signal);
        EXPECT_TRUE(os::takeTerminationRequest()) << signal;
        EXPECT_FALSE(os::takeTerminationRequest());
    }
    // A handler is taken back after its first signal: a second SIGINT would end the process.
    struct sigaction current{};
    sigaction(SIGINT, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
    sigaction(SIGTERM, nullptr, &current);
    EXPECT_NE(current.sa_handler, SIG_DFL) << "SIGTERM's own handler is still there";
    signal(SIGTERM, SIG_DFL);
}

} // namespace
