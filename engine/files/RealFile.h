#pragma once

#include "engine/base/iFile.h"
#include "engine/os/File.h"

// An iFile over one operating-system file.
//  read:   the file must exist; read only.
//  write:  read and write; created, or emptied when it exists.
//  append: read and write; created when missing; the position starts at the end.
// New files get the default permissions (0666 minus the umask).
class cRealFile : public iFile
{
public:
    // Throws Debug::Exception with the localized "error_file_cannot_create" (write, append) or
    // "error_file_cannot_open" (read) text, "#name#" replaced by the path, and the system's reason in
    // brackets (before the text's closing full stop).
    cRealFile(const RBS::String& path, eFileMode mode);

    uint32_t getSize() override;
    // Returns 0xFFFFFFFF, the position unchanged, when the target lies before the beginning.
    uint32_t seek(int32_t offset, int origin) override;
    uint32_t tell() override;
    bool isEof() override;
    // A string whose stored count runs past the end keeps only the bytes that arrived.
    uint32_t readString(RBS::String& out) override;
    uint32_t read(void* buffer, uint32_t count) override;
    // Returns the bytes actually written, header included: fewer than length + 4 on a short write.
    uint32_t writeString(const RBS::String& text) override;
    uint32_t write(const void* buffer, uint32_t count) override;
    bool flush() override;
    bool truncate() override;
    uint32_t getChecksum() override;
    // The error number of the last failed call (errno's values; see os::describeFileError).
    int getError() const { return m_file.getError(); }

private:
    os::File m_file;
};

// A new cRealFile owned by the caller; throws as the constructor does.
iFile* openRealFile(const RBS::String& path, eFileMode mode);
