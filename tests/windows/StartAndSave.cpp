// One start of the game as far as its store goes, its process ending at a chosen moment of its
// changes to the disk (test::store_kills::startAndSave):
//   start_and_save <game folder> <die at: 0 never> <report file>
// The user folder is under %XDG_DATA_HOME% (os::setDataFolders).
#include "tests/common/RecordingLogManager.h"
#include "tests/common/StoreKills.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    // The log lines stay in this process: the test reads the store, not them.
    test::RecordingLogManager logs;
    return test::store_kills::startAndSave(RBS::String::fromUtf8(argv[1]), std::atoi(argv[2]), argv[3]);
}
