#pragma once

#include "engine/files/FileManager.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace test {

// A file manager on real files whose process dies at a chosen moment of its changes to the disk, as
// a game killed then would. Every change is a moment before it starts: opening a file to write, a
// write, a truncation, a flush, a removal, a rename. A write and a rename have a second moment, half
// done: half of the bytes written; the target removed and the source not yet moved in (a replace
// that takes two steps, as some systems make it). At moment `dieAt` (counted from 1; 0 never) the
// process ends at once with kKilledStatus.
class DyingFileManager : public cFileManager
{
public:
    static constexpr int kKilledStatus = 70;

    DyingFileManager(const RBS::String& dataFolderName, const RBS::String& packExtension,
                     const RBS::String& moduleFolder, int dieAt)
        : cFileManager(dataFolderName, packExtension, moduleFolder), m_dieAt(dieAt)
    {}

    iFile* open(const RBS::String& name, eFileMode mode) override
    {
        if (mode == FILE_MODE_READ)
            return cFileManager::open(name, mode);
        reach();
        return new DyingFile(std::unique_ptr<iFile>(cFileManager::open(name, mode)), *this);
    }
    void remove(const RBS::String& name) override
    {
        reach();
        cFileManager::remove(name);
    }
    bool rename(const RBS::String& from, const RBS::String& to) override
    {
        reach();
        if (dies())
        {
            cFileManager::remove(to);
            die();
        }
        return cFileManager::rename(from, to);
    }

private:
    class DyingFile : public iFile
    {
    public:
        DyingFile(std::unique_ptr<iFile> file, DyingFileManager& files) : m_file(std::move(file)), m_files(files) {}
        uint32_t getSize() override { return m_file->getSize(); }
        uint32_t seek(int32_t offset, int origin) override { return m_file->seek(offset, origin); }
        uint32_t tell() override { return m_file->tell(); }
        bool isEof() override { return m_file->isEof(); }
        uint32_t readString(RBS::String& out) override { return m_file->readString(out); }
        uint32_t read(void* buffer, uint32_t count) override { return m_file->read(buffer, count); }
        uint32_t writeString(const RBS::String& text) override
        {
            m_files.reach();
            return m_file->writeString(text);
        }
        uint32_t write(const void* buffer, uint32_t count) override
        {
            m_files.reach();
            if (m_files.dies())
            {
                m_file->write(buffer, count / 2);
                die();
            }
            return m_file->write(buffer, count);
        }
        bool flush() override
        {
            m_files.reach();
            return m_file->flush();
        }
        bool truncate() override
        {
            m_files.reach();
            return m_file->truncate();
        }
        uint32_t getChecksum() override { return m_file->getChecksum(); }

    private:
        std::unique_ptr<iFile> m_file;
        DyingFileManager& m_files;
    };

    [[noreturn]] static void die() { std::_Exit(kKilledStatus); }
    // The next moment; the process ends when it is the chosen one.
    void reach()
    {
        if (dies())
            die();
    }
    // Counts a moment; true when it is the chosen one.
    bool dies() { return ++m_moment == m_dieAt; }

    const int m_dieAt;
    int m_moment = 0;
};

} // namespace test
