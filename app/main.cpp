/*
 * Creates the application and runs the game, both inside the callback given to crash reporting.
 */
#include "app/Application.h"
#include "engine/platform/CrashReporting.h"
#include "engine/platform/RunGame.h"

int main(int argc, char** argv)
{
    return runWithCrashReporting(argc, argv, [&] {
        cApplication application;
        return runGame(argc, argv, application, "settlement");
    });
}
