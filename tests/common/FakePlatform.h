#pragma once

#include "engine/base/iPlatform.h"

#include <set>
#include <string>

namespace test {

// A platform whose overrides do nothing: only iPlatform's own language and events work, the
// window is active while `active` is set, and the command line has the options of `options`.
class FakePlatform : public iPlatform
{
public:
    void quit() override {}
    bool isActive() const override { return active; }
    void openUrl(const RBS::String&) override {}
    void createCursor(UI::cControl*) override {}
    bool hasCommandLineOption(const RBS::String& name) const override { return options.count(name.toUtf8()) != 0; }
    RBS::String getCommandLineValue(const RBS::String&) const override { return RBS::String(); }
    void enableBackgroundThrottling() override {}
    void disableBackgroundThrottling() override {}

    bool active = true;
    std::set<std::string> options;
};

} // namespace test
