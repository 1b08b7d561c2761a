// Runs arbitrary bytes as the contextual hints of the first sample level's world: the text before a
// line "#events" is the level's hints.ini, each byte pair after it a move of the play: an event on
// the bus (any event number, one of a few keys, with characters and resources drawn from the byte),
// a frame of game time (100 frames at most), a close of the current hint or a skip. Whatever the
// file and the moves, the manager's current hint stays a live hint, and once the manager and the
// hints are taken down the bus holds the listeners it held before, no click filter is left on and
// no control of them is left.
#include "FuzzCheck.h"
#include "TutorialHost.h"
#include "tests/common/TestPaths.h"

#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/interface/TutorialHint.h"
#include "game/interface/TutorialHintManager.h"
#include "game/world/EventManager.h"
#include "game/world/Input.h"
#include "game/world/Storage.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/LevelHost.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kAssets = std::string(test::kSourceRoot) + "/assets";
const char* const kHintsFile = "levels/01/hints.ini";
const char* const kEffectCurves = "config/game/effects/effects.curve";
const char* const kKeys[] = {"", "*", "Berries", "Oak1", "Oak2", "Store", "Home", "Well"};
constexpr size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);
constexpr int kMaxFrames = 100;

// The sample level's configuration, its buildings and level file, the click input's files, the
// tutorial window and arrow without fonts or curves and the shipped effects' curves (the collected
// resources' batch flies on them), read once.
test::LevelHost& sampleHost()
{
    static test::LevelHost host(kAssets);
    static const bool ready = [] {
        fuzz::addTutorialSample(host, kAssets);
        host.resources.addCurveSet(kEffectCurves, test::readFile(kAssets + "/" + kEffectCurves));
        return true;
    }();
    (void)ready;
    return host;
}

// The amounts of a refused click: the byte's bits spread over the kinds.
Game::ParamList refusal(uint8_t value)
{
    Game::ParamList params;
    params.set("characters", RBS::String::printf("%u,%u,%u", value & 1u, (value >> 1) & 1u, (value >> 2) & 1u));
    params.set("resources",
               RBS::String::printf("%u,%u,%u,%u", (value >> 3) & 1u, (value >> 4) & 1u, (value >> 5) & 1u, value >> 6));
    return params;
}

void play(Game::TutorialHintManager& hints, Game::EventManager& bus, UI::cControl& level, const std::string& moves)
{
    int frames = 0;
    for (size_t i = 0; i + 1 < moves.size(); i += 2)
    {
        const auto move = uint8_t(moves[i]);
        const auto value = uint8_t(moves[i + 1]);
        switch (move % 8)
        {
        case 5:
            if (frames++ < kMaxFrames)
            {
                hints.update(0.5f * float(value % 8));
                level.update();
                UI::flushDeletedControls();
            }
            break;
        case 6:
            hints.closeCurrentHint();
            break;
        case 7:
            hints.skipHints();
            break;
        default:
            bus.fire(eEvent(value % (EVENT_COUNT + 1)), kKeys[move / 8 % kKeyCount], refusal(value));
            break;
        }
        // A hint that went is no longer current.
        if (Game::TutorialHint* current = hints.getCurrentHint())
            fuzz::check(current->getParent() == &level);
    }
}

std::vector<size_t> countListeners(const Game::EventManager& bus)
{
    std::vector<size_t> counts;
    for (int event = 0; event < EVENT_COUNT; ++event)
        for (const char* key : kKeys)
            counts.push_back(bus.getListenerCount(eEvent(event), key));
    return counts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::LevelHost& host = sampleHost();
    std::string moves;
    if (!fuzz::addFileAndMoves(host, kHintsFile, data, size, moves))
        return 0;
    Game::EventManager bus;
    auto storage = std::make_unique<Game::Storage>();
    Game::Location& world = host.openWorld();
    auto* levelControl = UI::createControl<UI::cControl>(world.getParent());
    test::FakeLevel level;
    level.control = levelControl;
    auto* input = UI::createControl<Game::Input>(world.getParent());
    const std::vector<size_t> before = countListeners(bus);
    {
        Game::TutorialHintManager hints;
        play(hints, bus, *levelControl, moves);
    }
    // The hints go with the level's control.
    UI::deleteControl(levelControl);
    UI::flushDeletedControls();
    fuzz::check(countListeners(bus) == before);
    fuzz::check(!input->isFilterOn());
    UI::deleteControl(input);
    host.closeWorld();
    storage.reset();
    fuzz::check(host.liveControls() == 0);
    return 0;
}
