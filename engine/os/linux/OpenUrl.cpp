#include "engine/os/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace os {

bool openUrl(const std::string& address)
{
    if (!isWebAddress(address))
        return false;
    char program[] = "xdg-open";
    std::string argument = address;
    char* const argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener may run as long as the browser does; a thread of its own reaps it.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

} // namespace os
