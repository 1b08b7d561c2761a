#include "engine/platform/UserDataVersion.h"

#include "engine/base/Exception.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iLogManager.h"
#include "engine/files/Ini.h"
#include "engine/files/ReadWholeFile.h"
#include "engine/files/ReplaceFileAtomically.h"
#include "engine/os/Clock.h"
#include "engine/os/FolderTree.h"

#include <memory>

namespace {

constexpr const char* kShippedVersionFile = "config/version.ini";
constexpr const char* kUserVersionFile = "user:version.ini";
constexpr const char* kScratchVersionFile = "user:version.ini.new";
constexpr int kCopyAttempts = 11;

void logLine(eLogLevel level, const RBS::String& text) { writeLogLine("game", level, text); }

RBS::String readVersion(const char* fileName) { return cIni(fileName).getValue("UserData", "version").toLower(); }

void cleanUp(iFileManager& files)
{
    deleteFolderTree(files.getCommonFolder());
    deleteFolderTree(files.getUserFolder());
    // The rescan makes the user folder again, private to its owner.
    files.rescan();
    copyVersionFile();
}

// One attempt; true when the new file is in place.
bool tryCopyVersionFile(iFileManager& files)
{
    cByteBuffer content;
    const uint32_t size = readWholeFile(kShippedVersionFile, content);
    const auto write = [&](const RBS::String& scratchName) {
        const std::unique_ptr<iFile> scratch(files.open(scratchName, FILE_MODE_WRITE));
        return scratch->write(content.getData(), size) == size && scratch->flush();
    };
    const eReplaceResult result = replaceFileAtomically(files, kScratchVersionFile, kUserVersionFile, write);
    return result == eReplaceResult::Replaced || result == eReplaceResult::NotSynced;
}

} // namespace

void deleteFolderTree(const RBS::String& path) { os::deleteFolderTree(path.toUtf8()); }

void copyVersionFile(unsigned retryDelayMs)
{
    iFileManager& files = *iFileManager::getInstance();
    for (int attempt = 1; attempt <= kCopyAttempts; ++attempt)
    {
        try
        {
            if (tryCopyVersionFile(files))
                return;
        }
        catch (const Debug::Exception&)
        {
            // Logged by the exception itself; the next attempt may succeed.
        }
        if (attempt < kCopyAttempts)
            os::sleepMs(retryDelayMs);
    }
    logLine(eLogLevel::Error, RBS::String("  can't write ") + kUserVersionFile + ", the next start cleans up again.\r\n");
}

void checkUserDataVersion()
{
    iFileManager& files = *iFileManager::getInstance();
    if (!files.exists(kUserVersionFile))
    {
        cleanUp(files);
        logLine(eLogLevel::Warning, "  cannot determine the version of local storage, perform cleanup.\r\n");
        return;
    }
    if (readVersion(kUserVersionFile) != readVersion(kShippedVersionFile))
    {
        cleanUp(files);
        logLine(eLogLevel::Warning, "  local storage is out of date, perform cleanup.\r\n");
        return;
    }
    logLine(eLogLevel::Notice, "  local storage is up-to-date.\r\n");
}
