/*
 * Wraps the operating-system layer for callers that hold engine strings, converting paths to UTF-8
 * on the way in and back on the way out. Folder getters return paths ending in "/", so callers can
 * append names directly. Copying reports failure through its result, while creating folders stops
 * silently, leaving the caller to notice when it opens a file there.
 */
#include "engine/files/FileSystem.h"

#include "engine/files/ByteBuffer.h"
#include "engine/files/RealFile.h"
#include "engine/os/PosixFileSystem.h"

#include <algorithm>
#include <memory>

bool isAbsolutePath(const RBS::String& path) { return os::isAbsolutePath(path); }

bool fileExists(const RBS::String& path)
{
    return os::pathExists(path.toUtf8());
}

bool isDirectory(const RBS::String& path)
{
    return os::isDirectory(path.toUtf8());
}

bool deleteFile(const RBS::String& path)
{
    return os::deleteFile(path.toUtf8());
}

bool renameFile(const RBS::String& from, const RBS::String& to)
{
    return os::renameFile(from.toUtf8(), to.toUtf8());
}

bool copyFile(const RBS::String& from, const RBS::String& to)
{
    try
    {
        // Opened before the target is deleted: if this throws, the old target is still in place.
        std::unique_ptr<iFile> source(openRealFile(from, FILE_MODE_READ));
        deleteFile(to);
        std::unique_ptr<iFile> target(openRealFile(to, FILE_MODE_WRITE));
        cByteBuffer buffer(4096);
        uint32_t left = source->getSize();
        while (left > 0)
        {
            // The last block is cut to what is left: with a 4096-byte buffer, 10000 bytes go as
            // 4096, 4096 and 1808.
            const uint32_t block = std::min<uint32_t>(left, buffer.getSize());
            // A short read or write would leave a truncated copy: report it rather than succeed.
            if (source->read(buffer.getData(), block) != block || target->write(buffer.getData(), block) != block)
                return false;
            left -= block;
        }
        return true;
    }
    catch (...)
    {
        // Exceptions from opening, reading or writing end here, so callers need to check only the
        // result.
        return false;
    }
}

RBS::String getModuleFolder()
{
    RBS::String folder = RBS::String::fromUtf8(os::getExecutableFolder());
    return folder.endsWith("/") ? folder : folder + "/";
}

RBS::String getSpecialFolder(int kind)
{
    os::SpecialFolder folder = os::SpecialFolder::CommonData;
    switch (kind)
    {
    case 1: folder = os::SpecialFolder::UserData; break;
    case 2: folder = os::SpecialFolder::Documents; break;
    case 3: folder = os::SpecialFolder::Desktop; break;
    // Any other kind, 0 included, keeps the common data folder set above.
    default: break;
    }
    const RBS::String path = RBS::String::fromUtf8(os::getSpecialFolderPath(folder));
    return path.endsWith("/") ? path : path + "/";
}

void createFolders(const RBS::String& path)
{
    // "\\" as "/", a "/" at the end so that the last component counts.
    std::string given = (path + "/").toUtf8();
    std::replace(given.begin(), given.end(), '\\', '/');
    const size_t root = os::getRootLength(given);
    // A path without a root is relative, and nothing is created for it.
    if (root == 0)
        return;
    // The root as it is (a share starts with "//"), then one "/" for every run of them.
    std::string folders = given.substr(0, root);
    for (size_t i = root; i < given.size(); ++i)
    {
        if (given[i] != '/' || folders.back() != '/')
            folders += given[i];
    }
    // Visits each parent before its child, starting after the root: "/a//b" has become "/a/b/",
    // which gives "/a" and then "/a/b".
    for (size_t slash = folders.find('/', root); slash != std::string::npos; slash = folders.find('/', slash + 1))
    {
        const std::string prefix = folders.substr(0, slash);
        // Only a failed creation ends the walk, as the deeper folders would have no parent.
        if (!os::pathExists(prefix) && os::createDirectory(prefix) == os::CreateResult::Failed)
            return;
    }
}
