#include "app/Application.h"
#include "engine/base/Exception.h"
#include "engine/platform/RunGame.h"

#include <cstdio>

int main(int argc, char** argv)
{
    cApplication application;
    try
    {
        runGame(argc, argv, application);
    }
    catch (const Debug::Exception& error)
    {
        // The exception has written itself to the log "game".
        std::fprintf(stderr, "settlement: %s\n", error.getMessage().toUtf8().c_str());
        return 1;
    }
    return 0;
}
