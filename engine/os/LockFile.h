#pragma once

#include <string>

namespace os {

// A lock that one process holds at a time, which tells a copy of the program whether the holder is
// its own account or another one; it goes when the holder closes it or ends. On Linux an flock on a
// file that is never unlinked and that records the holder's uid; on Windows a named mutex named
// after the file's name: machine-wide ("Global\\") for a mode that lets every account in, of this
// session ("Local\\") otherwise, another account's refusing this one access.
class cLockFile
{
public:
    enum class eResult
    {
        Acquired,
        // Held by a process of this account, or by one whose uid is not readable (yet).
        HeldBySameUser,
        HeldByOtherUser,
        // The file cannot be opened, or is not a regular file: nobody's lock can be seen there.
        Unavailable,
    };

    cLockFile() = default;
    ~cLockFile() { release(); }
    cLockFile(const cLockFile&) = delete;
    cLockFile& operator=(const cLockFile&) = delete;

    // Takes the lock of the file at the path without waiting. An existing file is opened without
    // O_CREAT (the system refuses O_CREAT on another account's file in a shared sticky folder such
    // as /tmp), never through a symbolic link; a missing one is created with the given mode, the
    // umask left out, so that a shared lock can be taken and recorded by every account.
    eResult acquire(const std::string& path, unsigned mode);
    bool isHeld() const { return m_fd >= 0; }
    void release();

private:
    int m_fd = -1;
};

} // namespace os
