#pragma once

#include "game/world/EventManager.h"
#include "tests/common/EventJournal.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/RecordingLogManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

// What a level's managers stand on: the resource manager with the configuration the test adds, the
// current campaign and level, the event bus, a string table with the not-loaded error's text and a
// recording log. record() subscribes a journal line per event.
class LevelFixture : public ::testing::Test
{
protected:
    LevelFixture() : strings{{"error_resource_not_loaded", "The resource '#name#' is not loaded."}} {}

    // Subscribes a recorder to the event and key that writes "<label>:<event>:<key> name=value..."
    // to the journal.
    EventRecorder* record(eEvent event, const std::string& key, const std::string& label,
                          std::vector<std::string> params = {})
    {
        auto* recorder = new EventRecorder(journal, label, std::move(params));
        bus->subscribe(event, RBS::String::fromUtf8(key), recorder);
        return recorder;
    }

    RecordingLogManager logs;
    FakeStringManager strings;
    FakeResourceManager resources;
    FakeUserData user{0, 1};
    std::unique_ptr<Game::EventManager> bus = std::make_unique<Game::EventManager>();
    std::vector<std::string> journal;
};

} // namespace test
