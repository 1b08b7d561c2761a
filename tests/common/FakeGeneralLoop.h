#pragma once

#include "engine/base/iGeneralLoop.h"

namespace test {

// The application's root as the engine asks it: quitting while `quitting` is set, in the stage
// `currentLoop`, counting the requests to open and close the credits.
class FakeGeneralLoop : public iGeneralLoop
{
public:
    bool isQuitting() const override { return quitting; }
    int getCurrentLoop() const override { return currentLoop; }
    void openCredits() override { ++creditsOpened; }
    void closeCredits() override { ++creditsClosed; }

    bool quitting = false;
    int currentLoop = kNoLoop;
    int creditsOpened = 0;
    int creditsClosed = 0;
};

} // namespace test
