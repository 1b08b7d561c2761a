// A program that fails on request, behind the same outermost frame as the game:
//   crashing_program write-protected   writes to a page that allows no access
//   crashing_program exception         lets a Debug::Exception escape
// Its user folder is $HOME/user, its report stem "Tales__Part_2".
#include "engine/base/Exception.h"
#include "engine/os/CrashHandler.h"
#include "engine/platform/CrashReporting.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>

namespace {

void writeToProtectedPage()
{
    auto* page = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    page[16] = 1;
}

} // namespace

int main(int argc, char** argv)
{
    return runWithCrashReporting(argc, argv, [&]() -> int {
        os::setCrashReportContext("Tales__Part_2", std::string(std::getenv("HOME")) + "/user");
        if (argc > 1 && std::strcmp(argv[1], "write-protected") == 0)
            writeToProtectedPage();
        throw Debug::Exception("Can't read a goal type.");
    });
}
