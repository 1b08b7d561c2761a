/*
 * Lets one process tell another that it was started, by connecting to a Unix socket at an agreed
 * path. No data is sent: the connection itself is the message. The listener polls for connections
 * without waiting, and its descriptor and path are set and cleared together.
 */
#include "engine/os/InstanceChannel.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace os {

namespace {

// False when the path does not fit a socket address.
bool makeAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    // The terminating zero must fit too: with a 108-byte sun_path the longest path has 107
    // characters.
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int makeSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

} // namespace

cInstanceChannel::~cInstanceChannel() { close(); }

bool cInstanceChannel::listen(const std::string& path)
{
    close();
    sockaddr_un address;
    if (!makeAddress(path, address))
        return false;
    struct stat status;
    // bind fails on an existing name, so an old socket is removed first. Any other kind of file is
    // kept, and bind then fails.
    if (lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode))
        unlink(path.c_str());
    const int fd = makeSocket();
    if (fd < 0)
        return false;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 8) != 0)
    {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

bool cInstanceChannel::takeKnocks()
{
    if (m_fd < 0)
        return false;
    bool knocked = false;
    // The socket is non-blocking, so accept4 fails once the queue is empty and ends the loop.
    // Several waiting knocks give one true.
    for (int fd; (fd = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
    {
        ::close(fd);
        knocked = true;
    }
    return knocked;
}

bool cInstanceChannel::knock(const std::string& path)
{
    sockaddr_un address;
    if (!makeAddress(path, address))
        return false;
    const int fd = makeSocket();
    if (fd < 0)
        return false;
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

void cInstanceChannel::close()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    unlink(m_path.c_str());
    m_fd = -1;
    m_path.clear();
}

} // namespace os
