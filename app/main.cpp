#include "app/Application.h"
#include "engine/platform/CrashReporting.h"
#include "engine/platform/RunGame.h"

int main(int argc, char** argv)
{
    return runWithCrashReporting(argc, argv, "settlement", [&] {
        cApplication application;
        runGame(argc, argv, application);
    });
}
