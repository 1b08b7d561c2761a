#pragma once

#include "engine/base/EnumRegistry.h"
#include "game/world/iTrophyManager.h"

#include <map>
#include <string>
#include <vector>

namespace test {

// Records every request by trophy name: "award skill_tester", "progress skill_sovereign 1". An
// award also goes to the recent list and fires the earned event; progress is only counted.
class FakeTrophyManager : public iTrophyManager
{
public:
    void award(eTrophy trophy) override
    {
        requests.push_back("award " + name(trophy));
        recent.push_back(trophy);
        onEarned.fire(trophy);
    }
    void addProgress(eTrophy trophy, unsigned amount) override
    {
        requests.push_back("progress " + name(trophy) + " " + std::to_string(amount));
        actions[trophy] += amount;
    }
    unsigned getActionCount(eTrophy trophy) const override
    {
        const auto found = actions.find(trophy);
        return found == actions.end() ? 0 : found->second;
    }
    const std::vector<eTrophy>& getRecentTrophies() const override { return recent; }
    void clearRecentTrophies() override { recent.clear(); }

    std::vector<std::string> requests;
    std::map<eTrophy, unsigned> actions;
    std::vector<eTrophy> recent;

private:
    static std::string name(eTrophy trophy) { return EnumRegistry<eTrophy>::get().toName(trophy).toUtf8(); }
};

} // namespace test
