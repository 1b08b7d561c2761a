#include "engine/platform/UserDataVersion.h"

#include "engine/base/Exception.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iLogManager.h"
#include "engine/files/Ini.h"
#include "engine/files/ReadWholeFile.h"
#include "engine/files/ReplaceFileAtomically.h"
#include "engine/os/Clock.h"
#include "engine/os/FolderTree.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr const char* kShippedVersionFile = "config/version.ini";
constexpr const char* kUserVersionFile = "user:version.ini";
constexpr const char* kScratchVersionFile = "user:version.ini.new";
constexpr int kCopyAttempts = 11;
// The folder of each cleaned-up folder that keeps what earlier versions left there.
constexpr const char* kSetAsideFolder = "set-aside";
// The old version's name when the user folder's version cannot be told.
constexpr const char* kUnknownVersion = "unknown";
// The longest old version kept in a set-aside folder's name.
constexpr size_t kLongestVersionName = 40;
const char* const kStoreFiles[] = {"data.plsv", "temp_data.plsv"};

void logLine(eLogLevel level, const RBS::String& text) { writeLogLine("game", level, text); }

RBS::String readVersion(const char* fileName) { return cIni(fileName).getValue("UserData", "version"); }

// The user folder's version as written; empty when the file is missing or cannot be read (the reason
// logged by the file manager or the ini reader).
RBS::String readUserVersion(iFileManager& files, bool& readable)
{
    readable = false;
    if (!files.exists(kUserVersionFile))
        return RBS::String();
    try
    {
        RBS::String version = readVersion(kUserVersionFile);
        readable = true;
        return version;
    }
    catch (const Debug::Exception&)
    {
        return RBS::String();
    }
}

// "2026-12-16-1.0.0": the date and the old version as a safe file name.
std::string setAsideName(const std::tm& today, const RBS::String& oldVersion)
{
    std::string version = oldVersion.toUtf8().substr(0, kLongestVersionName);
    for (char& c : version)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '+' && c != '-' && c != '_')
            c = '_';
    char date[32] = "";
    std::strftime(date, sizeof(date), "%Y-%m-%d", &today);
    return std::string(date) + "-" + (version.empty() ? kUnknownVersion : version);
}

bool holdsStore(const os::sSetAside& moved)
{
    for (const char* store : kStoreFiles)
        if (std::find(moved.names.begin(), moved.names.end(), store) != moved.names.end())
            return true;
    return false;
}

// Sets aside what the user and the common folder hold (the user folder first: it holds the players'
// store, also where both are one folder), then writes the shipped version file.
sUserDataSetAside cleanUp(iFileManager& files, const std::tm& today, const RBS::String& oldVersion)
{
    const std::string name = setAsideName(today, oldVersion);
    const os::sSetAside user = os::setFolderAside(files.getUserFolder().toUtf8(), kSetAsideFolder, name);
    const os::sSetAside common = os::setFolderAside(files.getCommonFolder().toUtf8(), kSetAsideFolder, name);
    for (const os::sSetAside* moved : {&user, &common})
        if (!moved->folder.empty())
            logLine(eLogLevel::Warning, RBS::String("  what was there has been set aside in ") +
                                            RBS::String::fromUtf8(moved->folder) + ".\r\n");
    // The file index forgets what moved; a user folder that was a link is made again, private.
    files.rescan();
    copyVersionFile();
    sUserDataSetAside setAside;
    if (!user.folder.empty())
        setAside.folder = RBS::String::fromUtf8(kSetAsideFolder + user.folder.substr(user.folder.rfind('/')));
    setAside.holdsStore = holdsStore(user);
    return setAside;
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

sUserDataSetAside checkUserDataVersion(const std::tm& today)
{
    iFileManager& files = *iFileManager::getInstance();
    bool readable = false;
    const RBS::String userVersion = readUserVersion(files, readable);
    if (!readable)
    {
        const sUserDataSetAside setAside = cleanUp(files, today, userVersion);
        logLine(eLogLevel::Warning, "  cannot determine the version of local storage, perform cleanup.\r\n");
        return setAside;
    }
    if (userVersion.toLower() != readVersion(kShippedVersionFile).toLower())
    {
        const sUserDataSetAside setAside = cleanUp(files, today, userVersion);
        logLine(eLogLevel::Warning, "  local storage is out of date, perform cleanup.\r\n");
        return setAside;
    }
    logLine(eLogLevel::Notice, "  local storage is up-to-date.\r\n");
    return {};
}
