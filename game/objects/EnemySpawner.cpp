/*
 * Spawns enemies against a list of target workplaces and handles the spawner's own destruction.
 * The load steps fill the period, targets, fight cost and destroy order, and setState turns each
 * later change into pictures, effects and an order. Each update feeds updateTimer, which calls
 * trySpawn when the countdown runs out; trySpawn adds an enemy if maySpawn agrees. The work
 * callbacks drive the other path, from ordered through being destroyed to destroyed, with
 * cancelling leading back to active. m_state joins the two: the timer runs in the active and
 * ordered states and stands still in the rest.
 */
#include "game/objects/EnemySpawner.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/Random.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/PanelFX.h"
#include "game/effects/FxRuinFire.h"
#include "game/effects/FxRuinSmoke.h"
#include "game/interface/HintDataResource.h"
#include "game/objects/Building.h"
#include "game/objects/Enemy.h"
#include "game/objects/MakeInitialised.h"
#include "game/objects/ObjectLoader.h"
#include "game/objects/Obstacle.h"
#include "game/objects/RulesValues.h"
#include "game/world/BoostCalculator.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/Storage.h"
#include "game/world/Terrain.h"
#include "game/world/iEnemy.h"
#include "game/world/iLevel.h"
#include "game/world/iTrophyManager.h"
#include "game/world/iTutorial.h"

#include <algorithm>
#include <utility>

namespace Game {

namespace {

constexpr unsigned kSpawnerOutlineColour = 0xFF00FF00u;

// Gives one point per piece of the semicolon-separated text, in the order written, so a text of
// three pieces yields three points.
std::vector<Vector2> readPoints(const RBS::String& text)
{
    std::vector<RBS::String> pieces;
    split(text, ";", pieces, true, true);
    std::vector<Vector2> points(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        fromString(points[i], pieces[i]);
    return points;
}

} // namespace

EnemySpawner::EnemySpawner() = default;

// Defined here because the header only forward-declares HintDataResource, and the unique_ptr needs
// the full type to delete it.
EnemySpawner::~EnemySpawner() = default;

// Must run before loadAppearance, which writes into the hint data created here. The "ruined" event
// registered here is the one onWorkFinished fires.
void EnemySpawner::init()
{
    Workplace::init();
    const iIni& common = *iResourceManager::getInstance()->getIni(kCommonIni);
    m_ruinCurve = common.getValue("CURVES", "ruin_curve");
    m_ruinShake = common.getValue("CURVES", "ruin_shake");
    m_hintData = std::make_unique<HintDataResource>();
    registerEvent("ruined");
}

void EnemySpawner::deinit()
{
    // Goes through the event list that findInflictor filled. With no inflictor the list is empty
    // and nothing is unsubscribed.
    subscribeInflictor(false);
    Workplace::deinit();
}

void EnemySpawner::subscribeInflictor(bool on)
{
    EventManager* bus = EventManager::getInstance();
    if (!bus)
        return;
    for (const eEvent event : m_inflictorEvents)
    {
        EventListener* listener = makeEventListener(this, &EnemySpawner::onInflictorEvent);
        if (on)
            bus->subscribe(event, m_inflictorName, listener);
        else
            bus->unsubscribe(event, m_inflictorName, listener);
    }
}

// ---- loading ------------------------------------------------------------------------------------

void EnemySpawner::loadParameters(const iIni& rules, const RBS::String& section)
{
    // The destroy order filled here must be ready before loadAppearance, which copies its
    // characters and cost into the hint.
    Workplace::loadParameters(rules, section);
    m_destroyOrder.owner = this;
    m_destroyOrder.kind = kOrderDestroy;
    fromString(m_destroyOrder.time, rules.getValue(section, "need_time"));
    readCounts<eCharacter, CHARACTER_COUNT>(m_destroyOrder.characters, rules, section, "need_");
    readCounts<eResource, RESOURCE_COUNT>(m_destroyOrder.cost, rules, section, "need_");
    readCounts<eResource, RESOURCE_COUNT>(m_destroyOrder.gives, rules, section, "gives_");
}

void EnemySpawner::loadAppearance(const iIni& ini)
{
    Workplace::loadAppearance(ini);
    m_standPictures = createEffectPictures(getBodyLayer(), ini, "PICTURE_STAND");
    m_ruinedPictures = createEffectPictures(getBodyLayer(), ini, "PICTURE_RUINED");
    // One fire and one smoke will stand at each of these points once the spawner is ruined.
    m_firePositions = readPoints(ini.getValue("PICTURE_RUINED", "fire_pos"));
    m_destroySound = ini.getValue("SOUND", "destroy");
    fromString(m_clickArea, ini.getValue("COMMON", "click_area"));
    m_destroyOrder.animation = ini.getValue("COMMON", "work_animation");
    m_hintData->setTitle(getDisplayName());
    m_hintData->addLine(getLocalizedText("hint_destroy"), m_destroyOrder.characters, m_destroyOrder.cost,
                        HintDataResource::LINE_RED_WHEN_LACKING);
}

void EnemySpawner::loadPlacement(const iXml& element)
{
    Workplace::loadPlacement(element);
    // Read before the destroy nodes, because both the parsing and the count check below depend on
    // it.
    fromString(m_displayed, element.getAttribute("displayed"));
    if (!m_displayed)
        hide();
    m_inflictorName = element.getAttribute("inflictor");
    parseInflictor(m_inflictorName, &m_inflictorLevel);
    m_targetObjects = element.getAttribute("target_objects");
    ensure(!m_targetObjects.isEmpty(), "No target objects are specified.");
    m_enemyName = element.getAttribute("enemy").trim();
    ensure(!m_enemyName.isEmpty(), "Enemy name is not specified.");
    fromString(m_timerNeedsTarget, element.getAttribute("timer_needs_target"));
    fromString(m_period, element.getAttribute("period"));
    // Drawn right after the period is read, so the first attempt comes after a whole random period
    // and not on the first active update. A waiting spawner keeps this draw until it turns active.
    m_timer = Math::randomRange(m_period);
    bool periodic = true;
    fromString(periodic, element.getAttribute("periodic"));
    m_periodicMode = periodic ? PERIODIC_ALWAYS : PERIODIC_ONCE;
    parseNodeList(m_destroyOrder.workNodes, element.getAttribute("destroy_nodes"), !m_displayed, "destroy");
    // A hidden spawner gets no destroy order from setState, so its work nodes needn't match one.
    if (m_displayed)
        checkNodeCount(m_destroyOrder, "destroy");
    m_spawnNode = parseNodeIndex(element.getAttribute("spawn_node"), false, "spawn");
}

void EnemySpawner::onLoaded()
{
    Workplace::onLoaded();
    // Sets the logic and fight cost that maySpawn and qualifies go by, so it has to come before
    // the first spawn attempt.
    readSpawnedKind();
    const iLevel* level = iLevel::getInstance();
    // The destroy time alone gives a score, which is handed to the level's scoring and used as it
    // is when there is no level.
    const uint32_t byTime = wholeScore(double(m_destroyOrder.time));
    m_score = level ? level->getScoring("OBJECTS", getKindName(), byTime) : byTime;
    // Without an inflictor the spawner starts active at once. setState touches the pictures and
    // reads m_displayed, so appearance and placement must be loaded by now.
    setState(m_inflictorName.isEmpty() ? STATE_ACTIVE : STATE_WAITING);
    m_standPictures->setRandomPhase();
    m_ruinedPictures->setRandomPhase();
}

void EnemySpawner::readSpawnedKind()
{
    const ObjectLoader* loader = ObjectLoader::getInstance();
    const iIni* enemyIni = loader ? loader->findEnemyIni(m_enemyName) : nullptr;
    const iIni* rules = loader ? loader->findObjectIni(m_enemyName) : nullptr;
    if (!enemyIni || !rules)
        raiseLoadError(
            RBS::format("The enemy '%1%' has no %2%.", m_enemyName, !enemyIni ? "enemy ini" : "rules section"));
    const RBS::String logic = enemyIni->getValue("OBJECT", "logic").trim();
    // A blank entry keeps the member's default, which is the thief, the same kind that is passed
    // to the lookup as its fallback.
    if (!logic.isEmpty())
        m_enemyLogic = EnumRegistry<eEnemyLogic>::get().find(logic, ENEMY_LOGIC_THIEF);
    m_enemyFightCost = {};
    readCounts<eResource, RESOURCE_COUNT>(m_enemyFightCost, *rules, m_enemyName, "need_");
}

void EnemySpawner::onResolveLinks()
{
    Workplace::onResolveLinks();
    findInflictor();
    findTargets();
}

void EnemySpawner::findInflictor()
{
    if (m_inflictorName.isEmpty())
        return;
    const Location* world = Location::getInstance();
    const Object* inflictor = world ? world->findObject(m_inflictorName) : nullptr;
    if (!inflictor)
        raiseLoadError(RBS::format("Can't find an inflictor '%1%'.", m_inflictorName));
    // The class of the inflictor decides what is listened to: one event for an obstacle, three for
    // a building. The building flag is kept because building events must also pass the level check
    // in onInflictorEvent.
    m_inflictorIsBuilding = dynamic_cast<const Building*>(inflictor) != nullptr;
    if (dynamic_cast<const Obstacle*>(inflictor))
        m_inflictorEvents = {EVENT_OBJECT_CLEARED};
    else if (m_inflictorIsBuilding)
        m_inflictorEvents = {EVENT_OBJECT_UPGRADED, EVENT_OBJECT_REPAIRED, EVENT_OBJECT_RUINED_CHAR};
    // Has to follow the choice of events, since the subscription loops over that list.
    subscribeInflictor(true);
}

void EnemySpawner::findTargets()
{
    std::vector<RBS::String> names;
    split(m_targetObjects, ",", names, true, false);
    const Location* world = Location::getInstance();
    // Emptied first, so resolving the links again doesn't list a target twice.
    m_targets.clear();
    for (const RBS::String& name : names)
    {
        auto* target = dynamic_cast<Workplace*>(world ? world->findObject(name) : nullptr);
        // The cast gives null both for an unknown name and for an object that isn't a workplace.
        // Both must be refused here, because the target checks dereference the entries without a
        // test.
        if (!target)
            raiseLoadError(RBS::format("Can't find the target object '%1%'.", name));
        m_targets.push_back(target);
    }
}

// ---- states -------------------------------------------------------------------------------------

void EnemySpawner::setState(int state)
{
    // Waiting and active look alike and both offer the destroy order, so a spawner can be
    // destroyed before its inflictor has acted. Returning here after a cancelled order prepares
    // the order again. The ordered and being-destroyed states match no branch and leave the
    // pictures as they are.
    if (state == STATE_WAITING || state == STATE_ACTIVE)
    {
        m_standPictures->showAllAnimated();
        m_ruinedPictures->hideAllAnimated();
        // A hidden spawner has no destroy order: it can never be destroyed.
        if (m_displayed)
            prepareWork(m_destroyOrder);
    }
    else if (state == STATE_DESTROYED)
    {
        m_standPictures->hideAllAnimated();
        m_ruinedPictures->showAllAnimated();
        startRuinEffects();
    }
    // Stored last, so the calls above still see the previous state through getState.
    m_state = state;
}

// Adds to the effect lists without emptying them, so the destroyed state should be entered once.
// Three fire positions give three fires and three smokes, all placed in the body layer.
void EnemySpawner::startRuinEffects()
{
    const iIni& effects = *iResourceManager::getInstance()->getIni(kRuinEffectsIni);
    for (const Vector2& position : m_firePositions)
    {
        FxRuinFire* fire = UI::createControl<FxRuinFire>(getBodyLayer());
        fire->load(effects, "FIRE");
        fire->setPosition(position);
        m_fireEffects.push_back(fire);
        FxRuinSmoke* smoke = UI::createControl<FxRuinSmoke>(getBodyLayer());
        smoke->load(effects, "SMOKE");
        smoke->setPosition(position);
        m_smokeEffects.push_back(smoke);
    }
}

void EnemySpawner::onInflictorEvent(eEvent, const RBS::String&, const ParamList& params)
{
    // An obstacle is simply cleared, but a building fires for several changes, and its event
    // counts only when the wanted level accepts it.
    if (m_inflictorIsBuilding && !acceptsInflictorLevel(m_inflictorLevel, params))
        return;
    // Later events of the same inflictor change nothing: they neither prepare the order again nor
    // bring a destroyed spawner back to life.
    if (m_state == STATE_WAITING)
        setState(STATE_ACTIVE);
}

// ---- spawning -----------------------------------------------------------------------------------

void EnemySpawner::update()
{
    Workplace::update();
    const bool lit = isHovered() || isBlinking();
    applyHighlight(*m_standPictures, lit);
    applyHighlight(*m_ruinedPictures, lit);
    updateTimer();
}

void EnemySpawner::updateTimer()
{
    // An order that is merely given doesn't stop the spawning; the countdown halts when the work
    // starts.
    if (m_periodicMode == PERIODIC_DONE || (m_state != STATE_ACTIVE && m_state != STATE_DESTROY_ORDERED))
        return;
    if (m_timerNeedsTarget && !hasQualifyingTarget())
    {
        // Drawn again on each update without a target, so a target that appears faces a whole
        // period and never the rest of an old one.
        m_timer = Math::randomRange(m_period);
        return;
    }
    m_timer -= getLevelTimeStep();
    if (m_timer > 0.0f)
        return;
    trySpawn();
    // A new period starts whether or not the attempt succeeded. A refused attempt is therefore not
    // repeated on the next update, and time overshot below zero is not carried over.
    m_timer = Math::randomRange(m_period);
}

bool EnemySpawner::maySpawn() const
{
    const iLevel* level = iLevel::getInstance();
    if (level && level->isFinished())
        return false;
    const iTutorial* tutorial = iTutorial::getInstance();
    // While the tutorial holds enemies back, its own kind may still come.
    if (tutorial && !tutorial->areEnemiesEnabled() && m_enemyLogic != ENEMY_LOGIC_TUTORIAL)
        return false;
    // The road search comes last, so it is skipped when the store falls short or no target
    // qualifies.
    return canAffordFights() && hasQualifyingTarget() && hasReachableTarget();
}

// Looks at neither the timer nor the spawner's state; updateTimer checks those before calling.
bool EnemySpawner::trySpawn()
{
    Location* world = Location::getInstance();
    if (!world || !maySpawn())
        return false;
    world->addObject(makeInitialised<Enemy>(m_enemyName, m_spawnNode, m_targets));
    // Spent only once an enemy has joined the world, so a one-time spawner keeps trying after
    // refused attempts.
    if (m_periodicMode == PERIODIC_ONCE)
        m_periodicMode = PERIODIC_DONE;
    return true;
}

bool EnemySpawner::canAffordFights() const
{
    // Summed in 64 bits: costs near the top of 32 bits must not wrap to a small total.
    std::array<uint64_t, RESOURCE_COUNT> totals{};
    for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
        totals[resource] = m_enemyFightCost[resource];
    // Enemies from other spawners count too, since the player has to pay for those fights from the
    // same store.
    if (const Location* world = Location::getInstance())
        for (const iEnemy* enemy : world->getEnemies())
        {
            const ResourceList cost = enemy->getFightingCost();
            for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
                totals[resource] += cost[resource];
        }
    const Storage* store = Storage::getInstance();
    for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
    {
        // A resource no fight needs must be skipped, or an empty stock of it would fail the test
        // below and block the spawn.
        if (totals[resource] == 0)
            continue;
        const uint64_t stock = store ? store->getAmount(eResource(resource)) : 0;
        // The stock must exceed the total, not just match it. With a new fight at 5 and one enemy
        // on the map at 5, the total is 10: a stock of 10 refuses and 11 allows. Without a store
        // the stock counts as 0.
        if (stock < totals[resource] + 1)
            return false;
    }
    return true;
}

bool EnemySpawner::qualifies(const Workplace& target) const
{
    // Tutorial enemies and destroyers share the destroyable test. hasReachableTarget picks its
    // nodes by the same split, so the two must change together.
    return m_enemyLogic == ENEMY_LOGIC_THIEF ? target.isStealable() : target.isDestroyable();
}

bool EnemySpawner::hasQualifyingTarget() const
{
    return std::any_of(m_targets.begin(), m_targets.end(),
                       [this](const Workplace* target) { return qualifies(*target); });
}

bool EnemySpawner::hasReachableTarget() const
{
    Location* world = Location::getInstance();
    if (!world)
        return false;
    PathGraph& roads = world->getRoadGraph();
    for (const Workplace* target : m_targets)
    {
        if (!qualifies(*target))
            continue;
        const std::vector<int> nodes =
            m_enemyLogic == ENEMY_LOGIC_THIEF ? target->getStealNodes() : target->getDestroyNodes();
        float distance = 0.0f;
        // The first node with a road settles it; the distance itself is not used. A target with an
        // empty node list counts as unreachable.
        for (const int node : nodes)
            if (roads.getDistance(m_spawnNode, node, &distance, false))
                return true;
    }
    return false;
}

// ---- destruction --------------------------------------------------------------------------------

void EnemySpawner::onWorkOrdered(const WorkParams& order)
{
    Workplace::onWorkOrdered(order);
    if (order.kind == kOrderDestroy)
        setState(STATE_DESTROY_ORDERED);
}

void EnemySpawner::onWorkStarted(const WorkParams& order)
{
    Workplace::onWorkStarted(order);
    if (order.kind != kOrderDestroy)
        return;
    setState(STATE_BEING_DESTROYED);
    // Removes a shake left from earlier work before the pointer is overwritten, so that control
    // isn't lost.
    stopShake();
    m_shake = UI::createControl<cCurveController>(getBodyLayer(), kShakeFlags);
    if (!m_ruinCurve.isEmpty() && !m_ruinShake.isEmpty())
        m_shake->setCurves(m_ruinCurve, m_ruinShake);
    // Sets the shake's speed at once instead of leaving it until the first progress call.
    onWorkProgress(order);
}

void EnemySpawner::onWorkProgress(const WorkParams& order)
{
    Workplace::onWorkProgress(order);
    if (order.kind != kOrderDestroy || !m_shake)
        return;
    const BoostCalculator* boosts = BoostCalculator::getInstance();
    // Read again on each progress call, so a boost that begins or ends during the work changes the
    // shake as well.
    m_shake->speed = boosts ? boosts->getSpeedFactor(order.animation, CHARACTER_WARRIOR) : 1.0f;
}

void EnemySpawner::onWorkCancelled(const WorkParams& order)
{
    Workplace::onWorkCancelled(order);
    if (order.kind != kOrderDestroy)
        return;
    stopShake();
    // Active even if the order was given while waiting, so from then on the inflictor no longer
    // matters.
    setState(STATE_ACTIVE);
}

void EnemySpawner::onWorkFinished(const WorkParams& order)
{
    Workplace::onWorkFinished(order);
    if (order.kind != kOrderDestroy)
        return;
    // Set before the events go out, so that a listener asking isCleared already gets true.
    setState(STATE_DESTROYED);
    stopShake();
    playSound(m_destroySound);
    if (iLevel* level = iLevel::getInstance())
        level->addScoreAt(m_score, getPosition() + getProgressBarPosition());
    // The same event a cleared obstacle is awaited by, sent under this spawner's name.
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_OBJECT_CLEARED, getName(), ParamList::getEmpty());
    fireEvent("ruined");
    awardTrophies();
}

void EnemySpawner::stopShake()
{
    if (!m_shake)
        return;
    m_shake->restart();
    // The member is already null when the control is deleted, so a second call or a late progress
    // call finds nothing to touch.
    UI::deleteControl(std::exchange(m_shake, nullptr));
}

void EnemySpawner::awardTrophies() const
{
    iTrophyManager* trophies = iTrophyManager::getInstance();
    if (!trophies)
        return;
    trophies->award(TROPHY_BRAVE_CRUSHER);
    trophies->addProgress(TROPHY_HARDENED_DESTROYER, 1);
    trophies->addProgress(TROPHY_EXTERMINATOR, 1);
}

// ---- queries ------------------------------------------------------------------------------------

bool EnemySpawner::hitTest(const Vector2& point) const
{
    // The click area is relative to the spawner: at position (300, 200), a click at (320, 210) is
    // tested as (20, 10). Once destruction is ordered the spawner no longer takes clicks.
    return isVisibleInTree() && isEnabled() && (m_state == STATE_WAITING || m_state == STATE_ACTIVE) &&
           Math::pointInPolygon(point - getPosition(), m_clickArea);
}

iHintData* EnemySpawner::getHintData()
{
    // Follows the same two states as hitTest, so the hint goes away when destruction is ordered.
    return m_state == STATE_WAITING || m_state == STATE_ACTIVE ? m_hintData.get() : nullptr;
}

void EnemySpawner::drawDebugOutline()
{
    Workplace::drawDebugOutline();
    debugDrawPolygon(m_clickArea, getPosition(), Color(kSpawnerOutlineColour));
}

} // namespace Game
