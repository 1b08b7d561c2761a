#include "engine/platform/RunGame.h"

#include "engine/base/Exception.h"
#include "engine/files/FileSystem.h"
#include "engine/files/PackKey.h"
#include "engine/os/TerminationSignals.h"
#include "engine/platform/InstanceGuard.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StartFailure.h"
#include "engine/platform/iApplication.h"
#include "engine/ui/ControlTree.h"

#include <memory>

void runGame(int argc, const char* const* argv, iApplication& application)
{
    // A failure the program does not handle is reported once by the caller (reportFatalError);
    // before the string table exists its messages are the English start-up texts.
    Debug::setUnloggedErrorsToStderr(false);
    setFallbackTexts(getStartupTexts());
    os::installTerminationHandler();
    cInstanceGuard guard;
    if (!guard.checkSingleInstance(true))
        return;
    loadPackKey(getModuleFolder());
    auto platform = std::make_unique<cPlatform>(argc, argv, application, &guard);
    application.createGeneralLoop();
    platform->run();
    application.destroyGeneralLoop();
    UI::flushDeletedControls();
    platform.reset();
}
