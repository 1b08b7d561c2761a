/*
 * Sends a test figure from one road node to another and prints its progress. The figure is a real
 * actor in the world, driven by a move task. A loop updates the control tree in fixed steps until
 * the figure reports the end of its move or the step limit is reached. The caller's hook runs
 * about half way by time, and the figure is removed at the end.
 */
#include "tools/level_check/Walk.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/ManualTime.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Picture.h"
#include "game/objects/Actor.h"
#include "game/objects/AnimationPlayer.h"
#include "game/world/BoostCalculator.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/TaskMove.h"
#include "game/world/TaskWait.h"
#include "tools/level_check/FixedStep.h"

#include <cstdio>
#include <memory>

namespace {

const char* const kWorkerIni = "config/game/characters/worker.ini";
// Steps between two printed lines: 0.1 s.
constexpr int kStepsPerLine = 6;
// A walk longer than ten minutes is given up.
constexpr int kMostSteps = 60 * 600;

// A timer whose game step is always 1/60 s.
class GameStep : public Timer
{
public:
    // The game step does not come from the clock, which walkProbe() never moves, so each update
    // covers the same time however long it really takes.
    explicit GameStep(const iTime& clock) : Timer(clock) {}
    float getGameDelta() const override { return FixedStep::kStep; }
};

// A figure with the worker's body and its "stand" and "run" animations, walking at a fixed speed;
// it stands when it has nothing to do and counts the action frames it passes.
class ProbeFigure : public Game::Actor
{
public:
    // The ini is kept by reference and read again in init(), so it must outlive the figure.
    ProbeFigure(const iIni& ini, float speed) : m_ini(ini), m_speed(speed) {}

    eObjectType getType() const override { return OBJECT_TYPE_CHARACTER; }
    void init() override
    {
        Game::Actor::init();
        m_body = UI::createControl<UI::cPicture>(this);
        m_body->load(m_ini, "PICTURE_BODY");
        // The player works on the body picture, so the picture has to be made first.
        m_player = std::make_unique<Game::AnimationPlayer>(m_body);
        Game::AnimationActions actions;
        // Makes a new delegate at each call, so the two animations need not share one. They all
        // lead to the same counter.
        const auto handler = [this] {
            return new MethodDelegate1<ProbeFigure, void, const RBS::String&>(this, &ProbeFigure::onActionFrame);
        };
        Game::declareAnimation(*m_player, "stand", Game::DIRECTION_MODE_ONE, m_ini, "ANIM_STAND", actions, handler);
        Game::declareAnimation(*m_player, "run", Game::DIRECTION_MODE_EIGHT, m_ini, "ANIM_RUN", actions, handler);
        m_player->setAnimation("stand");
        show();
        enable();
        activate();
    }
    void update() override
    {
        Game::Actor::update();
        // The task goes first, so the animation chosen below fits the task as it stands after this
        // step. With no task the figure falls back to "stand".
        updateTask();
        const Game::Task* task = getTask();
        m_player->setAnimation(task ? task->getAnimation() : RBS::String("stand"));
        m_player->update(getGameDelta());
    }
    void updateDepth() override { m_body->setDepth(getDepth()); }
    float getActionRate(const RBS::String&) override { return 1.0f; }
    // Boosts are already worked into the speed by walkingSpeed(), so the animation name is not
    // used here.
    float getMovingSpeed(const RBS::String&) override { return m_speed; }
    void setMoveTarget(const Vector2& target) override
    {
        Game::Actor::setMoveTarget(target);
        // Turns the picture towards the same point the actor is heading for, which the eight-way
        // "run" animation needs.
        m_player->setDirection(target);
    }
    Game::Task* createNextTask() override { return new Game::TaskWait(this, "stand"); }
    // Checking the type keeps the end of a waiting task from being taken for the end of the walk.
    void onTaskEnded(int32_t type, int32_t result) override
    {
        if (type == Game::TASK_MOVE)
            m_walkResult = result;
    }

    // -1 while the walk is under way.
    int32_t getWalkResult() const { return m_walkResult; }
    int getActionFrames() const { return m_actionFrames; }
    size_t getDirectionIndex() const { return m_player->getDirectionIndex(); }
    unsigned getFrame() const { return m_body->getFrameIndex(); }

private:
    void onActionFrame(const RBS::String&) { ++m_actionFrames; }

    const iIni& m_ini;
    float m_speed;
    UI::cPicture* m_body = nullptr;
    std::unique_ptr<Game::AnimationPlayer> m_player;
    // Any negative value keeps the loop in walkProbe() going, so the result of a finished move
    // must not be negative.
    int32_t m_walkResult = -1;
    int m_actionFrames = 0;
};

// Turns an id, as given by the user of the tool, into the index the graph works with; an unknown
// id throws.
int32_t nodeIndex(const Game::PathGraph& graph, uint32_t id)
{
    const int32_t index = graph.findNodeIndex(id);
    if (index < 0)
        throw Debug::Exception(RBS::format("No road node has the id %1%.", id));
    return index;
}

float walkingSpeed(const iIni& ini)
{
    float base = 100.0f;
    fromString(base, ini.getValue("COMMON", "moving_speed_base"));
    const Game::BoostCalculator* boosts = Game::BoostCalculator::getInstance();
    // Without a boost calculator the factor is 1. A base of 120 with a factor of 1.5 gives 180
    // units a second.
    return base * (boosts ? boosts->getSpeedFactor("run", CHARACTER_WORKER) : 1.0f);
}

void printRoute(const Game::Task* task)
{
    std::printf("  route:");
    // A null task or one of another kind fails the cast and leaves the route empty.
    if (const auto* move = dynamic_cast<const Game::TaskMove*>(task))
        for (const int32_t node : move->getRoute())
            std::printf(" %d", node);
    std::printf("\n");
}

void printProbe(float seconds, const ProbeFigure& probe)
{
    const Vector2 position = probe.getPosition();
    std::printf("  %5.1f s at %7.2f,%7.2f ends %2d %2d direction %zu frame %u\n", double(seconds), double(position.x),
                double(position.y), probe.getEdgeEndA(), probe.getEdgeEndB(), probe.getDirectionIndex(),
                probe.getFrame());
}

} // namespace

void walkProbe(Game::Location& world, uint32_t fromId, uint32_t toId, const std::function<void()>& midWay)
{
    Game::PathGraph& graph = world.getRoadGraph();
    // Both ids are checked before the probe exists, so a wrong one throws without leaving a figure
    // in the world.
    const int32_t from = nodeIndex(graph, fromId);
    const int32_t to = nodeIndex(graph, toId);
    const iIni& ini = *iResourceManager::getInstance()->getIni(kWorkerIni);
    const float speed = walkingSpeed(ini);
    float distance = 0.0f;
    graph.getDistance(from, to, &distance, false);

    cManualTime clock;
    GameStep timer(clock);
    auto* probe = new ProbeFigure(ini, speed);
    // Set before init() and the first update, so the probe is on the fixed step from the start.
    probe->setTimer(&timer);
    probe->init();
    world.addObject(probe);
    // The probe is placed before it gets its task, because the move sets out from where it stands.
    probe->placeOnNode(from);
    probe->setTask(new Game::TaskMove(probe, "run", to, false));
    std::printf("walk from node id %u to node id %u (indices %d to %d) at %.2f a second, %.2f by road\n", fromId, toId,
                from, to, double(speed), double(distance));
    printRoute(probe->getTask());

    // Half the travel time: 300 units at 100 a second give 1.5 s, reached after about 90 steps.
    const float midTime = distance / speed / 2.0f;
    bool pastMidWay = false;
    int step = 0;
    // Ends on a result or after 36000 steps, whichever comes first.
    for (; probe->getWalkResult() < 0 && step < kMostSteps; ++step)
    {
        // Printed before the update, so the line shows the state after that many finished steps:
        // step 0 is the start, step 6 is 0.1 s.
        if (step % kStepsPerLine == 0)
            printProbe(float(step) * FixedStep::kStep, *probe);
        UI::updateAll([](UI::cControl* control) { control->update(); });
        // Uses step + 1 because the update for this step is already done. The flag lets the hook
        // run once; a walk that ends before the half time never calls it.
        if (!pastMidWay && float(step + 1) * FixedStep::kStep >= midTime)
        {
            pastMidWay = true;
            midWay();
        }
    }
    // Shows the final state, which may fall between two regular lines.
    printProbe(float(step) * FixedStep::kStep, *probe);
    // A result of -1 here means that the walk was given up at the step limit.
    std::printf("  ended after %d steps with result %d, %d action frames\n", step, probe->getWalkResult(),
                probe->getActionFrames());
    // The probe's timer ends here.
    world.removeObject(probe);
    // Follows the removal, so the world no longer lists the probe when it is deleted.
    UI::deleteControl(probe);
}
