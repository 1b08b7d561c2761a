#pragma once

#include <string>

namespace os {

// How a later copy of the program asks the running one to come forward: on Linux the running copy
// listens on a Unix socket in a folder of its own account, a later copy connects and hangs up at
// once; on Windows the running copy holds a named event of its session that a later copy sets.
class cInstanceChannel
{
public:
    cInstanceChannel() = default;
    // Stops listening and removes the socket file.
    ~cInstanceChannel();
    cInstanceChannel(const cInstanceChannel&) = delete;
    cInstanceChannel& operator=(const cInstanceChannel&) = delete;

    // Listens at the path; a socket file left there by an earlier run is replaced, anything else
    // there is left alone. False when the socket cannot be made (a path too long for a socket
    // address among the reasons).
    bool listen(const std::string& path);
    // True when at least one later copy connected since the last call. Never waits.
    bool takeKnocks();
    // Connects to the socket at the path and hangs up. Never waits; false when nobody listens.
    static bool knock(const std::string& path);

private:
    void close();

    int m_fd = -1;
    std::string m_path;
};

} // namespace os
