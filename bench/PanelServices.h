#pragma once

#include "tests/common/CountingGraphics.h"
#include "tests/common/FakeFontManager.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TestFont.h"

namespace bench {

// The services a game panel calls: a quiet log, resources holding the tests' font and its textures,
// strings that echo their keys and counting graphics. A host's base, so made before its panel.
struct sPanelServices
{
    sPanelServices()
    {
        test::addTestFonts(resources, fonts);
        resources.addTexture("regular.png", test::kRegularWidth, test::kRegularHeight);
        resources.addTexture("bold.png", 400, 100);
    }

    test::RecordingLogManager logs{false};
    test::FakeResourceManager resources;
    test::FakeFontManager fonts;
    test::EchoStringManager strings{""};
    test::CountingGraphics graphics;
};

} // namespace bench
