#include "app/Application.h"
#include "engine/base/Exception.h"
#include "engine/platform/RunGame.h"
#include "engine/platform/StartFailure.h"

int main(int argc, char** argv)
{
    cApplication application;
    try
    {
        runGame(argc, argv, application);
    }
    catch (const Debug::Exception& error)
    {
        // The exception has written itself to the log "game" when there is one.
        reportFatalError("settlement", error.getMessage());
        return 1;
    }
    return 0;
}
