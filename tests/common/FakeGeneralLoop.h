#pragma once

#include "engine/base/iGeneralLoop.h"

namespace test {

// The application's root as the engine asks it: quitting while `quitting` is set.
class FakeGeneralLoop : public iGeneralLoop
{
public:
    bool isQuitting() const override { return quitting; }

    bool quitting = false;
};

} // namespace test
