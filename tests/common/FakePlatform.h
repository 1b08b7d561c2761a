#pragma once

#include "engine/base/iPlatform.h"

namespace test {

// A platform whose overrides do nothing: only iPlatform's own language and events work, and the
// window is active while `active` is set.
class FakePlatform : public iPlatform
{
public:
    void quit() override {}
    bool isActive() const override { return active; }
    void openUrl(const RBS::String&) override {}
    bool hasCommandLineOption(const RBS::String&) const override { return false; }
    RBS::String getCommandLineValue(const RBS::String&) const override { return RBS::String(); }
    void enableBackgroundThrottling() override {}
    void disableBackgroundThrottling() override {}

    bool active = true;
};

} // namespace test
