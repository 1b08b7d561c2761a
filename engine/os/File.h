#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace os {

// One owned operating-system file descriptor. Failures leave the error number in getError().
class File
{
public:
    enum class Mode
    {
        Read,   // existing file, read only; a folder does not open
        Write,  // read and write, created or truncated
        Append, // read and write, created when missing, positioned at the end
    };

    File() = default;
    ~File() { close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // New files get 0666 minus the umask. Returns false (and keeps errno) when the file cannot be opened.
    bool open(const std::string& path, Mode mode);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    int getError() const { return m_error; }

    // Reads until count bytes arrived, the end of the file or an error; returns the bytes read.
    size_t read(void* buffer, size_t count);
    // Writes until every byte is written or an error stops it; returns the bytes written.
    size_t write(const void* buffer, size_t count);
    enum class Origin
    {
        Begin,
        Current,
        End,
    };
    // Returns the new position, or -1 when it would fall before the beginning or the seek fails.
    int64_t seek(int64_t offset, Origin origin);
    int64_t tell() { return seek(0, Origin::Current); }
    // The size in bytes, or -1.
    int64_t getSize();
    bool truncate(int64_t length);
    bool sync();

private:
    int m_fd = -1;
    int m_error = 0;
};

} // namespace os
