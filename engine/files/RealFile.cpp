/*
 * Puts the engine's file interface on top of one operating-system file. The constructor either
 * opens the file or throws, so the other methods run only on an object whose file was opened. They
 * share one file position: reads and writes move it, truncate cuts the file there, and getChecksum
 * moves it and then puts it back. Strings are stored as a four-byte little-endian count followed
 * by that many UTF-8 bytes.
 */
#include "engine/files/RealFile.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/LittleEndian.h"
#include "engine/os/FileError.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

cRealFile::cRealFile(const RBS::String& path, eFileMode mode)
{
    // Selects only the error text; append counts as writing because it creates a missing file.
    const bool writing = mode == FILE_MODE_WRITE || mode == FILE_MODE_APPEND;
    const os::File::Mode osMode = mode == FILE_MODE_WRITE    ? os::File::Mode::Write
                                  : mode == FILE_MODE_APPEND ? os::File::Mode::Append
                                                             : os::File::Mode::Read;
    if (!m_file.open(path.toUtf8(), osMode))
    {
        const char* key = writing ? "error_file_cannot_create" : "error_file_cannot_open";
        std::string text = getLocalizedText(key).replace("#name#", path).toUtf8();
        // The system's reason, in brackets before a closing full stop.
        const bool stop = !text.empty() && text.back() == '.';
        // The full stop is taken off and put back after the bracket, so "Cannot open a.txt."
        // becomes "Cannot open a.txt (reason)."
        if (stop)
            text.pop_back();
        text += " (" + os::describeFileError(m_file.getError()) + ")" + (stop ? "." : "");
        throw Debug::Exception(RBS::String::fromUtf8(text));
    }
}

uint32_t cRealFile::getSize()
{
    const int64_t size = m_file.getSize();
    return size < 0 ? 0 : uint32_t(size);
}

uint32_t cRealFile::seek(int32_t offset, int origin)
{
    // The origin indexes kOrigins (0 begin, 1 current, 2 end), so any other value must be refused
    // before the lookup.
    if (origin < 0 || origin > 2)
        return 0xFFFFFFFFu;
    static const os::File::Origin kOrigins[] = {os::File::Origin::Begin, os::File::Origin::Current, os::File::Origin::End};
    return uint32_t(m_file.seek(offset, kOrigins[origin]));
}

uint32_t cRealFile::tell()
{
    return uint32_t(m_file.tell());
}

bool cRealFile::isEof()
{
    return m_file.tell() == m_file.getSize();
}

uint32_t cRealFile::readString(RBS::String& out)
{
    out.clear();
    uint8_t header[4];
    if (m_file.read(header, 4) < 4)
        return 0;
    const uint32_t count = readLittleEndian32(header);
    // Never allocate more than the file still holds: a damaged count must not ask for gigabytes.
    const int64_t position = m_file.tell();
    const int64_t size = m_file.getSize();
    const uint64_t left = position >= 0 && size > position ? uint64_t(size - position) : 0;
    // With a stored count of 1000 and 20 bytes left, 20 are read and the result is 24, header
    // included.
    const size_t wanted = size_t(std::min<uint64_t>(count, left));
    try
    {
        std::string bytes(wanted, '\0');
        const size_t got = m_file.read(bytes.data(), wanted);
        out = RBS::String::fromUtf8(bytes.data(), uint32_t(got));
        return uint32_t(got) + 4;
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
}

uint32_t cRealFile::read(void* buffer, uint32_t count)
{
    return uint32_t(m_file.read(buffer, count));
}

uint32_t cRealFile::writeString(const RBS::String& text)
{
    const std::string utf8 = text.toUtf8();
    const uint32_t length = uint32_t(utf8.size());
    // The count goes out low byte first, as readString expects: a length of 300 gives the bytes
    // 44, 1, 0, 0.
    std::string record = {char(length), char(length >> 8), char(length >> 16), char(length >> 24)};
    record += utf8;
    return uint32_t(m_file.write(record.data(), record.size()));
}

uint32_t cRealFile::write(const void* buffer, uint32_t count)
{
    return uint32_t(m_file.write(buffer, count));
}

bool cRealFile::flush()
{
    return m_file.sync();
}

bool cRealFile::truncate()
{
    const int64_t position = m_file.tell();
    return position >= 0 && m_file.truncate(position);
}

uint32_t cRealFile::getChecksum()
{
    const int64_t position = m_file.tell();
    const uint32_t size = getSize();
    if (position < 0 || size == 0)
        return 0;
    m_file.seek(0, os::File::Origin::Begin);
    // Read in blocks (a multiple of 4 bytes) rather than the whole file at once; the last
    // partial word is padded with zero bytes.
    uint8_t block[16384];
    // The checksum is the XOR of the file's little-endian 32-bit words: the bytes 1, 0, 0, 0, 2
    // give 1 ^ 2 = 3.
    uint32_t checksum = 0;
    uint32_t left = size;
    while (left > 0)
    {
        const uint32_t wanted = std::min<uint32_t>(left, sizeof block);
        const size_t got = m_file.read(block, wanted);
        // Rounds up to whole words, so 5 bytes become 8. The block size is a multiple of 4, so the
        // padding cannot run past its end.
        const size_t padded = (got + 3) & ~size_t(3);
        std::memset(block + got, 0, padded - got);
        for (size_t i = 0; i < padded; i += 4)
            checksum ^= readLittleEndian32(block + i);
        if (got < wanted)
            break;
        left -= wanted;
    }
    m_file.seek(position, os::File::Origin::Begin);
    return checksum;
}

iFile* openRealFile(const RBS::String& path, eFileMode mode)
{
    return new cRealFile(path, mode);
}
