/*
 * Gives byte access to one file through a C runtime descriptor laid over a Windows handle. open
 * makes both, and the other methods work on the descriptor it leaves in m_fd, which is -1 while
 * nothing is open. Failures show in the return value, with an errno code in m_error; only open
 * resets that code here, so it means something only after a failed or short call.
 */
#include "engine/os/File.h"

#include "engine/os/windows/SystemError.h"
#include "engine/os/windows/WideText.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <io.h>

namespace os {

bool File::open(const std::string& path, Mode mode)
{
    close();
    m_error = 0;
    const bool writes = mode != Mode::Read;
    const DWORD access = writes ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    // Write empties an existing file; Append keeps its contents and creates it when missing.
    const DWORD creation = mode == Mode::Read ? OPEN_EXISTING : (mode == Mode::Write ? CREATE_ALWAYS : OPEN_ALWAYS);
    // Others may read and write as they could on Linux; a file open here is not moved or deleted.
    const HANDLE handle = CreateFileW(widen(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        m_error = errnoOfSystemError(GetLastError());
        return false;
    }
    // Once this succeeds the descriptor owns the handle and _close releases both, so CloseHandle
    // belongs only to the failure path.
    m_fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | (writes ? 0 : _O_RDONLY));
    if (m_fd < 0)
    {
        m_error = errno;
        CloseHandle(handle);
        return false;
    }
    // Append sets only the starting position; a later seek moves where writes land.
    if (mode == Mode::Append && _lseeki64(m_fd, 0, SEEK_END) < 0)
    {
        m_error = errno;
        close();
        return false;
    }
    return true;
}

void File::close()
{
    if (m_fd >= 0)
        _close(m_fd);
    m_fd = -1;
}

size_t File::read(void* buffer, size_t count)
{
    size_t done = 0;
    while (done < count)
    {
        // _read reports its count as an int, so each piece stays at 1 GiB: a 3 GiB request takes
        // at least three calls.
        const size_t chunk = std::min<size_t>(count - done, 1u << 30);
        const int got = _read(m_fd, static_cast<char*>(buffer) + done, static_cast<unsigned>(chunk));
        if (got < 0)
        {
            m_error = errno;
            break;
        }
        // End of file gives a short count and leaves m_error alone.
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

size_t File::write(const void* buffer, size_t count)
{
    size_t done = 0;
    while (done < count)
    {
        const size_t chunk = std::min<size_t>(count - done, 1u << 30);
        const int written = _write(m_fd, static_cast<const char*>(buffer) + done, static_cast<unsigned>(chunk));
        if (written <= 0)
        {
            // Zero bytes written sets no errno, so it is reported as a full disk; stopping here
            // also prevents an endless loop.
            m_error = written < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(written);
    }
    return done;
}

int64_t File::seek(int64_t offset, Origin origin)
{
    const int whence = origin == Origin::Begin ? SEEK_SET : (origin == Origin::Current ? SEEK_CUR : SEEK_END);
    const int64_t position = _lseeki64(m_fd, offset, whence);
    if (position < 0)
        m_error = errno;
    return position < 0 ? -1 : position;
}

int64_t File::getSize()
{
    const int64_t size = _filelengthi64(m_fd);
    if (size < 0)
        m_error = errno;
    return size;
}

bool File::truncate(int64_t length)
{
    // _chsize_s returns the error code itself, and a longer length extends the file with zeros.
    const int error = _chsize_s(m_fd, length);
    if (error != 0)
        m_error = error;
    return error == 0;
}

bool File::sync()
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(m_fd));
    if (handle == INVALID_HANDLE_VALUE || !FlushFileBuffers(handle))
    {
        m_error = errnoOfSystemError(GetLastError());
        return false;
    }
    return true;
}

} // namespace os
