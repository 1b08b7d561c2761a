/*
 * Decides at start-up whether this copy may run. checkSingleInstance builds one name from the
 * executable's path, tries the machine-wide lock if asked to, then the account's own. The copy
 * that gets the account's lock listens on the socket beside it; a later copy knocks on that socket
 * and gives up.
 */
#include "engine/platform/InstanceGuard.h"

#include "engine/base/iLogManager.h"
#include "engine/files/FileSystem.h"
#include "engine/os/MessageBox.h"
#include "engine/os/PosixFileSystem.h"
#include "engine/os/RuntimeFolder.h"

namespace {

// Anyone may take the machine-wide lock and record themselves in it; this account's is its own.
constexpr unsigned kMachineLockMode = 0666;
constexpr unsigned kUserLockMode = 0600;

} // namespace

cInstanceGuard::cInstanceGuard() : cInstanceGuard("/tmp", RBS::String::fromUtf8(os::getRuntimeFolder())) {}

cInstanceGuard::cInstanceGuard(const RBS::String& machineFolder, const RBS::String& userFolder)
    : m_machineFolder(machineFolder), m_userFolder(userFolder)
{
}

RBS::String cInstanceGuard::makeInstanceName(const RBS::String& executablePath)
{
    // "/opt/play/Game.bin" has its last slash at 9, so the text from 10 on gives
    // "Velmora-game.bin"; "Game.bin" and "/opt/play/" give an empty name.
    const uint32_t slash = executablePath.rfind(RBS::String::Unit('/'));
    if (slash == RBS::String::npos || slash + 1 == executablePath.length())
        return RBS::String();
    return "Velmora-" + executablePath.substr(slash + 1).toLower();
}

bool cInstanceGuard::checkSingleInstance(bool checkOtherUsers)
{
    m_instanceName = makeInstanceName(RBS::String::fromUtf8(os::getExecutablePath()));
    // Without a name neither lock is tried: the copy runs, and holdsOwnLock stays false.
    if (m_instanceName.isEmpty())
        return true;

    if (checkOtherUsers)
    {
        const RBS::String path = m_machineFolder + "/" + m_instanceName + ".lock";
        switch (m_machineLock.acquire(path.toUtf8(), kMachineLockMode))
        {
        case os::cLockFile::eResult::HeldByOtherUser:
            os::showMessageBox(kOtherUserMessage, "Error", os::eMessageBoxIcon::Error);
            return false;
        case os::cLockFile::eResult::Unavailable: warnUnavailable(path); break;
        case os::cLockFile::eResult::Acquired:
        // A copy of the same account is not refused here: the account's lock below decides, and
        // that path also knocks.
        case os::cLockFile::eResult::HeldBySameUser: break;
        }
    }

    createFolders(m_userFolder);
    const RBS::String userPath = m_userFolder + "/lc_" + m_instanceName;
    const std::string socketPath = (userPath + ".sock").toUtf8();
    switch (m_userLock.acquire((userPath + ".lock").toUtf8(), kUserLockMode))
    {
    // Listening starts only with the lock held, so a later copy that fails to get it knocks
    // instead of listening on the same path.
    case os::cLockFile::eResult::Acquired: m_channel.listen(socketPath); return true;
    case os::cLockFile::eResult::HeldBySameUser:
    case os::cLockFile::eResult::HeldByOtherUser: os::cInstanceChannel::knock(socketPath); return false;
    case os::cLockFile::eResult::Unavailable: warnUnavailable(userPath + ".lock"); break;
    }
    return true;
}

void cInstanceGuard::warnUnavailable(const RBS::String& path)
{
    // Kept as well as printed, because the check runs before cPlatform creates the log manager;
    // its constructor writes the kept lines to the log.
    m_warnings.push_back("The lock file \"" + path +
                         "\" cannot be taken (it must be a file this account may open): another copy of the "
                         "game may run at the same time.");
    writeStderrLogLine("game", eLogLevel::Warning, m_warnings.back());
}
