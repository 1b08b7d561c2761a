#pragma once

#include "engine/base/EnumRegistry.h"
#include "game/world/iTrophyManager.h"

#include <string>
#include <vector>

namespace test {

// Records every request by trophy name: "award skill_tester", "progress skill_sovereign 1".
class FakeTrophyManager : public iTrophyManager
{
public:
    void award(eTrophy trophy) override { requests.push_back("award " + name(trophy)); }
    void addProgress(eTrophy trophy, int amount) override
    {
        requests.push_back("progress " + name(trophy) + " " + std::to_string(amount));
    }

    std::vector<std::string> requests;

private:
    static std::string name(eTrophy trophy) { return EnumRegistry<eTrophy>::get().toName(trophy).toUtf8(); }
};

} // namespace test
