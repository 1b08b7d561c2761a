// A program that fails on request, behind the same outermost frame as the game:
//   crashing_program write-protected <data folder>   writes to a page that allows no access
//   crashing_program exception <data folder>         lets a Debug::Exception escape
// Its user folder is <data folder>/user, its report stem "Tales__Part_2".
#include "engine/base/Exception.h"
#include "engine/os/CrashHandler.h"
#include "engine/os/PosixFileSystem.h"
#include "engine/platform/CrashReporting.h"
#include "tests/windows/WindowsTest.h"

#include <windows.h>

#include <cstring>

namespace {

__attribute__((noinline)) void writeToProtectedPage()
{
    auto* page = static_cast<volatile char*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS));
    page[16] = 1;
}

} // namespace

int main(int argc, char** argv)
{
    return runWithCrashReporting(argc, argv, [&]() -> int {
        if (argc > 2)
            os::setDataFolders(test::utf8Argument(2));
        os::setCrashReportContext("Tales__Part_2", os::getSpecialFolderPath(os::SpecialFolder::UserData) + "/user");
        if (argc > 1 && std::strcmp(argv[1], "write-protected") == 0)
            writeToProtectedPage();
        throw Debug::Exception("Can't read a goal type.");
    });
}
