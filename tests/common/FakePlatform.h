#pragma once

#include "engine/base/iPlatform.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace test {

// A platform whose overrides do nothing: only iPlatform's own language and events work, the
// window is active while `active` is set, the command line has the options of `options` with the
// values of `values`, the pages asked for are kept in `openedUrls` and `throttling` follows the
// background throttling switch.
class FakePlatform : public iPlatform
{
public:
    void quit() override {}
    bool isActive() const override { return active; }
    void openUrl(const RBS::String& address) override { openedUrls.push_back(address.toUtf8()); }
    void createCursor(UI::cControl*) override {}
    bool hasCommandLineOption(const RBS::String& name) const override { return options.count(name.toUtf8()) != 0; }
    RBS::String getCommandLineValue(const RBS::String& name) const override
    {
        const auto found = values.find(name.toUtf8());
        return found == values.end() ? RBS::String() : RBS::String::fromUtf8(found->second);
    }
    void enableBackgroundThrottling() override { throttling = true; }
    void disableBackgroundThrottling() override { throttling = false; }

    bool active = true;
    bool throttling = true;
    std::set<std::string> options;
    std::map<std::string, std::string> values;
    std::vector<std::string> openedUrls;
};

} // namespace test
