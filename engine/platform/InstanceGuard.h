#pragma once

#include "engine/base/String.h"
#include "engine/os/InstanceChannel.h"
#include "engine/os/LockFile.h"

#include <string>
#include <vector>

// Lets one copy of the program run at a time, through two locks named after the instance name (lock
// files never removed on Linux, named mutexes on Windows): a machine-wide one in /tmp, and one of
// this account in its runtime folder. A
// copy of another account holding the first refuses this copy with a message; a copy of this
// account holding the second is asked to bring its window forward (over a socket beside that lock),
// and this copy ends without a message. The guard holds its locks until it goes.
class cInstanceGuard
{
public:
    static constexpr const char* kOtherUserMessage = "Sorry, but the game is already running under another user account";

    // The machine-wide lock in /tmp, this account's in os::getRuntimeFolder().
    cInstanceGuard();
    // The folders of both locks (tests use their own).
    cInstanceGuard(const RBS::String& machineFolder, const RBS::String& userFolder);

    // True when this copy may run. With checkOtherUsers, the machine-wide lock is checked first. A
    // lock that cannot be taken at all stops nobody: the copy runs, and a warning naming the lock
    // goes to stderr and is kept for the log (getWarnings).
    bool checkSingleInstance(bool checkOtherUsers);
    // This account's lock is held: no other copy of this account runs.
    bool holdsOwnLock() const { return m_userLock.isHeld(); }
    // The warnings of the check, one line each, for the log once it exists.
    const std::vector<RBS::String>& getWarnings() const { return m_warnings; }
    // True when a later copy asked this one to come forward since the last call.
    bool takeRaiseRequests() { return m_channel.takeKnocks(); }
    // The name the locks are made from (empty until the check).
    const RBS::String& getInstanceName() const { return m_instanceName; }

    // "Velmora-" + the file name of the executable's path, lower-cased; empty when the path has no
    // folder part or no file name.
    static RBS::String makeInstanceName(const RBS::String& executablePath);

private:
    void warnUnavailable(const RBS::String& path);

    RBS::String m_machineFolder;
    RBS::String m_userFolder;
    RBS::String m_instanceName;
    os::cLockFile m_machineLock;
    os::cLockFile m_userLock;
    os::cInstanceChannel m_channel;
    std::vector<RBS::String> m_warnings;
};
