// One start of the game as far as its store goes, its process ending at a chosen moment of its
// changes to the disk (test::store_kills::startAndSave):
//   start_and_save <game folder> <die at: 0 never> <report file> <data folder>
// The user folder is under <data folder> (os::setDataFolders).
#include "engine/os/PosixFileSystem.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/StoreKills.h"
#include "tests/windows/WindowsTest.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    os::setDataFolders(test::utf8Argument(4));
    // The log lines stay in this process: the test reads the store, not them.
    test::RecordingLogManager logs;
    return test::store_kills::startAndSave(RBS::String::fromUtf8(argv[1]), std::atoi(argv[2]), argv[3]);
}
