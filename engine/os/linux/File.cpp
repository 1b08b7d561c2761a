/*
 * Gives File its reading, writing and positioning on a POSIX descriptor. The methods share m_fd,
 * which open must set first, and m_error, which keeps the last failure's errno until an open
 * succeeds, so a caller may check it once after many calls.
 */
#include "engine/os/File.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

bool File::open(const std::string& path, Mode mode)
{
    // An earlier file is closed even when the new one then fails to open.
    close();
    int flags = O_CLOEXEC;
    switch (mode)
    {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::Write: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    // Without O_APPEND the end is only the starting position, set by the lseek below; after a
    // seek, writes can overwrite older data.
    case Mode::Append: flags |= O_RDWR | O_CREAT; break;
    }
    int fd;
    do
        fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
    {
        m_error = errno;
        return false;
    }
    m_fd = fd;
    if (mode == Mode::Read)
    {
        // A folder opens read-only on Linux but is no file to read.
        struct stat info;
        int error = fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
        if (error != 0)
        {
            close();
            m_error = error;
            return false;
        }
    }
    if (mode == Mode::Append && lseek(fd, 0, SEEK_END) < 0)
    {
        // Saved first, because close() may change errno.
        int error = errno;
        close();
        m_error = error;
        return false;
    }
    m_error = 0;
    return true;
}

void File::close()
{
    if (m_fd >= 0)
    {
        ::close(m_fd);
        m_fd = -1;
    }
}

// Loops until the buffer is full, so a result below `count` means the end of the file or an error;
// only the error sets m_error.
size_t File::read(void* buffer, size_t count)
{
    size_t done = 0;
    while (done < count)
    {
        ssize_t got = ::read(m_fd, static_cast<char*>(buffer) + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            m_error = errno;
            break;
        }
        if (got == 0)
            break;
        done += size_t(got);
    }
    return done;
}

size_t File::write(const void* buffer, size_t count)
{
    size_t done = 0;
    while (done < count)
    {
        ssize_t put = ::write(m_fd, static_cast<const char*>(buffer) + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        // A write that takes nothing sets no errno and could repeat forever, so it counts as EIO.
        if (put <= 0)
        {
            m_error = put < 0 ? errno : EIO;
            break;
        }
        done += size_t(put);
    }
    return done;
}

int64_t File::seek(int64_t offset, Origin origin)
{
    int whence = origin == Origin::Begin ? SEEK_SET : origin == Origin::Current ? SEEK_CUR : SEEK_END;
    off_t position = lseek(m_fd, off_t(offset), whence);
    if (position < 0)
        m_error = errno;
    return position;
}

int64_t File::getSize()
{
    struct stat info;
    if (fstat(m_fd, &info) != 0)
    {
        m_error = errno;
        return -1;
    }
    return info.st_size;
}

// The file position does not move, even when it now lies beyond the end.
bool File::truncate(int64_t length)
{
    int result;
    do
        result = ftruncate(m_fd, off_t(length));
    while (result != 0 && errno == EINTR);
    if (result != 0)
        m_error = errno;
    return result == 0;
}

// fsync returns once the system has passed the data to the device; write alone may leave it in
// memory.
bool File::sync()
{
    if (fsync(m_fd) != 0)
    {
        m_error = errno;
        return false;
    }
    return true;
}

} // namespace os
