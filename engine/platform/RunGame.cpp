#include "engine/platform/RunGame.h"

#include "engine/base/Exception.h"
#include "engine/files/FileSystem.h"
#include "engine/files/PackKey.h"
#include "engine/os/TerminationSignals.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/InstanceGuard.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StartFailure.h"
#include "engine/platform/iApplication.h"
#include "engine/ui/ControlTree.h"

#include <memory>
#include <optional>

namespace {

// The run behind the single-instance guard. A Debug::Exception of the start-up (the engine and the
// application's root control) ends it with the exception's message; a later one passes on.
std::optional<RBS::String> runGuarded(int argc, const char* const* argv, iApplication& application)
{
    cInstanceGuard guard;
    if (!guard.checkSingleInstance(true))
        return std::nullopt;
    std::unique_ptr<cPlatform> platform;
    try
    {
        const sDataFolder dataFolder = findDataFolder(getModuleFolder());
        loadPackKey(dataFolder.keyFolder);
        platform = std::make_unique<cPlatform>(argc, argv, application, &guard, dataFolder);
        application.createGeneralLoop();
    }
    catch (const Debug::Exception& error)
    {
        return error.getMessage();
    }
    platform->run();
    application.destroyGeneralLoop();
    UI::flushDeletedControls();
    platform.reset();
    return std::nullopt;
}

} // namespace

int runGame(int argc, const char* const* argv, iApplication& application, const char* programName)
{
    // Before the string table exists the messages are the English start-up texts.
    Debug::setUnloggedErrorsToStderr(false);
    setFallbackTexts(getStartupTexts());
    os::installTerminationHandler();
    const std::optional<RBS::String> startFailure = runGuarded(argc, argv, application);
    if (!startFailure)
        return 0;
    reportFatalError(programName, *startFailure);
    return 1;
}
