/*
 * Takes the survey address from an ini file and hands it to the platform once it has passed the
 * checks in turn: beta run, readable file, non-empty value, web address. The first check that
 * fails ends the call, with a warning unless the run is no beta.
 */
#include "app/Survey.h"

#include "app/WebAddressWarning.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iResourceManager.h"
#include "engine/os/OpenUrl.h"

namespace {

constexpr const char* kSurveyFile = "config/survey.ini";

void warn(const RBS::String& why)
{
    writeLogLine("game", eLogLevel::Warning, RBS::format("No survey page is opened: %1%", why));
}

} // namespace

void openSurveyIfBeta(bool beta)
{
    if (!beta)
        return;
    RBS::String address;
    try
    {
        // A Debug::Exception from this read becomes the text of the warning, so the caller goes on
        // without a survey.
        address = iResourceManager::getInstance()->getIni(kSurveyFile)->getValue("Survey", "url");
    }
    catch (const Debug::Exception& error)
    {
        warn(error.getMessage());
        return;
    }
    if (address.isEmpty())
    {
        warn(RBS::format("\"%1%\" gives no url in section Survey.", kSurveyFile));
        return;
    }
    if (!os::isWebAddress(address.toUtf8()))
    {
        warn(RBS::format("\"%1%\" Survey/url %2%.", kSurveyFile, notAWebAddress(address)));
        return;
    }
    iPlatform::getInstance()->openUrl(address);
}
