#pragma once

#include "engine/base/EnumRegistry.h"
#include "game/world/EventManager.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

// A listener of the game-event bus that writes each call to a shared journal as
// "<label>:<event>:<key>" followed by " <name>=<value>" for each parameter asked for, then runs
// its optional action. Equal to another EventRecorder only when it is the same recorder, so a
// probe made with probe() removes exactly it.
class EventRecorder : public Game::EventListener
{
public:
    EventRecorder(std::vector<std::string>& journal, std::string label, std::vector<std::string> params = {},
                  std::function<void()> action = {})
        : m_journal(journal),
          m_label(std::move(label)),
          m_params(std::move(params)),
          m_action(std::move(action)),
          m_identity(this)
    {}

    void invoke(eEvent event, const RBS::String& key, const Game::ParamList& params) override
    {
        std::string line = m_label + ":" + EnumRegistry<eEvent>::get().toName(event).toUtf8() + ":" + key.toUtf8();
        for (const std::string& name : m_params)
            line += " " + name + "=" + params.get(RBS::String::fromUtf8(name)).toUtf8();
        m_journal.push_back(line);
        // The action may delete this recorder: it is the last thing done.
        if (m_action)
        {
            const std::function<void()> action = m_action;
            action();
        }
    }
    bool isEqual(const Game::EventListener& other) const override
    {
        const auto* recorder = dynamic_cast<const EventRecorder*>(&other);
        return recorder && recorder->m_identity == m_identity;
    }

    // A new delegate equal to this recorder, to hand to unsubscribe.
    EventRecorder* probe() const { return new EventRecorder(m_journal, m_label, {}, {}, m_identity); }

private:
    EventRecorder(std::vector<std::string>& journal, std::string label, std::vector<std::string> params,
                  std::function<void()> action, const void* identity)
        : m_journal(journal),
          m_label(std::move(label)),
          m_params(std::move(params)),
          m_action(std::move(action)),
          m_identity(identity)
    {}

    std::vector<std::string>& m_journal;
    std::string m_label;
    std::vector<std::string> m_params;
    std::function<void()> m_action;
    const void* m_identity;
};

} // namespace test
