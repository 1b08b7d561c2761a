#include "engine/os/LockFile.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

// O_NONBLOCK keeps a FIFO planted under the name from blocking the open.
constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

// Opens the existing file for reading and writing, else for reading only (its uid then cannot be
// recorded, but the lock still works); creates it when missing. -1 when none of this works.
int openLockFile(const std::string& path, unsigned mode)
{
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        int fd = open(path.c_str(), O_RDWR | kOpenFlags);
        if (fd < 0 && errno == EACCES)
            fd = open(path.c_str(), O_RDONLY | kOpenFlags);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, mode_t(mode));
        if (fd >= 0)
        {
            fchmod(fd, mode_t(mode));
            return fd;
        }
        if (errno != EEXIST) // another process created it just now: open that one
            return -1;
    }
    return -1;
}

void recordOwner(int fd)
{
    const std::string text = std::to_string(getuid()) + "\n";
    if (ftruncate(fd, 0) == 0)
    {
        [[maybe_unused]] const ssize_t written = pwrite(fd, text.data(), text.size(), 0);
    }
}

// The uid recorded in the file, if it holds one.
bool readOwner(int fd, uid_t& owner)
{
    char text[32];
    const ssize_t length = pread(fd, text, sizeof(text), 0);
    if (length <= 0)
        return false;
    unsigned long value = 0;
    const std::from_chars_result result = std::from_chars(text, text + length, value);
    if (result.ec != std::errc() || result.ptr == text || (result.ptr != text + length && *result.ptr != '\n'))
        return false;
    owner = uid_t(value);
    return uid_t(value) == value;
}

} // namespace

cLockFile::eResult cLockFile::acquire(const std::string& path, unsigned mode)
{
    release();
    const int fd = openLockFile(path, mode);
    if (fd < 0)
        return eResult::Unavailable;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        close(fd);
        return eResult::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
    {
        recordOwner(fd);
        m_fd = fd;
        return eResult::Acquired;
    }
    if (errno != EWOULDBLOCK)
    {
        close(fd);
        return eResult::Unavailable;
    }
    uid_t owner = 0;
    const bool otherUser = readOwner(fd, owner) && owner != getuid();
    close(fd);
    return otherUser ? eResult::HeldByOtherUser : eResult::HeldBySameUser;
}

void cLockFile::release()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

} // namespace os
