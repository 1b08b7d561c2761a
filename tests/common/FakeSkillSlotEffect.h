#pragma once

#include "game/world/iSkillSlotEffect.h"

#include <string>
#include <utility>
#include <vector>

namespace test {

// An effect that writes "<name> start" and "<name> stop" to the journal.
class FakeSkillSlotEffect : public Game::iSkillSlotEffect
{
public:
    FakeSkillSlotEffect(std::string effectName, std::vector<std::string>& effectLog)
        : m_name(std::move(effectName)), m_log(effectLog)
    {}
    void start() override { m_log.push_back(m_name + " start"); }
    void stop() override { m_log.push_back(m_name + " stop"); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

} // namespace test
