#pragma once

#include "engine/base/ManualTime.h"
#include "engine/files/Prefs.h"
#include "engine/platform/CheatManager.h"
#include "tests/common/CountingGraphics.h"
#include "tests/common/FakeCursor.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeFontManager.h"
#include "tests/common/FakeGeneralLoop.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/InputDriver.h"
#include "tests/common/RecordingLogManager.h"

namespace bench {

// The services a menu or map stage calls: files, resources, fonts and strings, graphics, platform,
// pointer, clock and input, cheats and the player store. A host's base, so made before its screens.
struct sMenuServices
{
    test::RecordingLogManager logs;
    test::FakeFileManager files;
    test::FakeResourceManager resources;
    test::FakeFontManager fonts;
    test::EchoStringManager strings{""};
    test::FakeSettings settings;
    test::CountingGraphics graphics;
    test::FakePlatform platform;
    test::FakeCursor cursor;
    test::FakeGeneralLoop generalLoop;
    cManualTime clock;
    test::InputDriver driver;
    cCheatManager cheats;
    cPrefs prefs{false};
};

} // namespace bench
