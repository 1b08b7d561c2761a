#include "engine/os/OpenUrl.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace os {

namespace {

bool startsWithIgnoringCase(const std::string& text, const char* prefix, size_t length)
{
    return text.size() > length && strncasecmp(text.c_str(), prefix, length) == 0;
}

} // namespace

bool isWebAddress(const std::string& address)
{
    if (!startsWithIgnoringCase(address, "http://", 7) && !startsWithIgnoringCase(address, "https://", 8))
        return false;
    for (const char c : address)
        if (static_cast<unsigned char>(c) < 33 || c == 127)
            return false;
    return true;
}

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
