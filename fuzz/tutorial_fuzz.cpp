// Runs arbitrary bytes as a tutorial on the first sample level's world: the text before a line
// "#events" is the level's tutorial.ini, each byte pair after it a move of the play: an event on
// the bus (any event number, one of a few keys), a frame of game time, the window's button or a
// skip. Whatever the file and the moves, the tutorial keeps its step and lists consistent, and once
// it is taken down the bus holds the listeners it held before and no control of it is left.
#include "FuzzCheck.h"
#include "TutorialHost.h"
#include "tests/common/TestPaths.h"

#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/interface/Tutorial.h"
#include "game/interface/TutorialFile.h"
#include "game/interface/TutorialPanel.h"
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
const char* const kTutorialFile = "levels/01/tutorial.ini";
const char* const kKeys[] = {"", "*", "Berries", "Oak1", "Oak2", "Store", "Home"};
constexpr size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

// The sample level's configuration, its buildings and level file, the click input's files and the
// tutorial's panels without fonts or curves, read once.
test::LevelHost& sampleHost()
{
    static test::LevelHost host(kAssets);
    static const bool ready = [] {
        fuzz::addTutorialSample(host, kAssets);
        host.resources.addIni("config/game/interface/tutorial_circle.ini", "[COMMON]\n[CIRCLE_PANEL]\n[CIRCLE]\n");
        return true;
    }();
    (void)ready;
    return host;
}

// The step and lists agree with the state.
void checkConsistent(const Game::Tutorial& tutorial)
{
    const int current = tutorial.getCurrentStep();
    const Game::Tutorial::eState state = tutorial.getState();
    fuzz::check(current >= -1 && current < int(tutorial.getSteps().size()));
    fuzz::check((current >= 0) == (state == Game::Tutorial::STATE_DELAY || state == Game::Tutorial::STATE_RUNNING));
    fuzz::check(state != Game::Tutorial::STATE_FINISHED || tutorial.getPending().empty());
    if (state != Game::Tutorial::STATE_RUNNING)
        fuzz::check(tutorial.getArrows().empty() && tutorial.getCircles().empty());
}

void play(Game::Tutorial& tutorial, Game::EventManager& bus, const std::string& moves)
{
    for (size_t i = 0; i + 1 < moves.size(); i += 2)
    {
        const auto move = uint8_t(moves[i]);
        const auto value = uint8_t(moves[i + 1]);
        switch (move % 8)
        {
        case 5:
            tutorial.update(0.125f * float(value % 8));
            break;
        case 6:
            if (Game::TutorialPanel* window = tutorial.getWindow())
                window->disappear(true);
            break;
        case 7:
            tutorial.skip();
            break;
        default:
            bus.fire(eEvent(value % (EVENT_COUNT + 1)), kKeys[move % kKeyCount], Game::ParamList());
            break;
        }
        checkConsistent(tutorial);
    }
}

// Listeners of every event under "*", the moves' keys and the start keys the file names.
std::vector<size_t> countListeners(const Game::EventManager& bus, const Game::TutorialFile& file)
{
    std::vector<RBS::String> keys(std::begin(kKeys), std::end(kKeys));
    for (const Game::TutorialStep& step : file.steps)
        keys.push_back(step.startEventName);
    std::vector<size_t> counts;
    for (int event = 0; event < EVENT_COUNT; ++event)
        for (const RBS::String& key : keys)
            counts.push_back(bus.getListenerCount(eEvent(event), key));
    return counts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::LevelHost& host = sampleHost();
    std::string moves;
    if (!fuzz::addFileAndMoves(host, kTutorialFile, data, size, moves))
        return 0;
    Game::EventManager bus;
    auto storage = std::make_unique<Game::Storage>();
    Game::Location& world = host.openWorld();
    test::FakeLevel level;
    level.control = world.getParent();
    auto* input = UI::createControl<Game::Input>(world.getParent());
    const Game::TutorialFile file = Game::readTutorialFile(*host.resources.getIni(kTutorialFile));
    const std::vector<size_t> before = countListeners(bus, file);
    {
        Game::Tutorial tutorial;
        checkConsistent(tutorial);
        play(tutorial, bus, moves);
    }
    fuzz::check(countListeners(bus, file) == before);
    fuzz::check(!input->isFilterOn());
    UI::deleteControl(input);
    host.closeWorld();
    storage.reset();
    fuzz::check(host.liveControls() == 0);
    return 0;
}
