/*
 * Runs an intruder from its spawn node until it is deleted. The constructor picks the logic that
 * supplies its tasks; init builds the children, reads the enemy ini and the rules, and runs the
 * first update. A frame moves on the task, then the animation, then the map state, which decides
 * whether the enemy can be fought. An ordered fight is paid at once and refunded if called off.
 * The usual end is leave, which fades the body, and the hidden body leads to removeFromWorld; a
 * task may also call removeFromWorld directly.
 */
#include "game/objects/Enemy.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PictureFX.h"
#include "game/effects/CharacterEffect.h"
#include "game/effects/FxResourceBatch.h"
#include "game/interface/HintDataResource.h"
#include "game/interface/HintHolder.h"
#include "game/objects/EnemyLogic.h"
#include "game/objects/ObjectLoader.h"
#include "game/objects/RulesValues.h"
#include "game/world/Location.h"
#include "game/world/Storage.h"
#include "game/world/Terrain.h"
#include "game/world/iLevel.h"

namespace Game {

namespace {

// The ten animations in declaration order: name, section.
struct sEnemyAnimation
{
    const char* name;
    const char* section;
};

constexpr sEnemyAnimation kEnemyAnimations[] = {
    {"walk", "ANIM_WALK"},       {"frighten", "ANIM_FRIGHTEN"}, {"attack", "ANIM_ATTACK"},
    {"destroy", "ANIM_DESTROY"}, {"sneak", "ANIM_SNEAK"},       {"beware", "ANIM_BEWARE"},
    {"steal", "ANIM_STEAL"},     {"carry", "ANIM_CARRY"},       {"beware_carry", "ANIM_BEWARE_CARRY"},
    {"scare", "ANIM_SCARE"},
};

constexpr unsigned kEnemyOutlineColour = 0xFFFF0000u;

// The [OBJECT] "logic" of the kind's enemy ini: thief when there is no ini or the value is empty,
// and, with a warning naming the ini, when it names no logic.
eEnemyLogic readLogicKind(const RBS::String& kindName)
{
    const ObjectLoader* loader = ObjectLoader::getInstance();
    const iIni* ini = loader ? loader->findEnemyIni(kindName) : nullptr;
    // No error here: init looks for the same ini again and raises one if it is missing.
    if (!ini)
        return ENEMY_LOGIC_THIEF;
    const RBS::String name = ini->getValue("OBJECT", "logic").trim();
    if (name.isEmpty())
        return ENEMY_LOGIC_THIEF;
    // A name the table lacks gives back each default.
    const EnumRegistry<eEnemyLogic>& table = EnumRegistry<eEnemyLogic>::get();
    const eEnemyLogic logic = table.find(name, ENEMY_LOGIC_DESTROYER);
    // Two searches with different defaults tell a known name from an unknown one. A known name
    // gives the same logic both times; an unknown one gives the destroyer first and the thief
    // second, so the two differ and the warning follows.
    if (logic == table.find(name, ENEMY_LOGIC_THIEF))
        return logic;
    writeLogLine("game", eLogLevel::Warning,
                 RBS::format("'%1%': [OBJECT] \"logic\" names no enemy logic '%2%'; the thief's is taken.",
                             ini->getName(), name));
    return ENEMY_LOGIC_THIEF;
}

// Called from the constructor, so the logic is made before init reads the enemy's values; it gets
// its own later, through loadParameters.
std::unique_ptr<EnemyLogic> makeLogic(eEnemyLogic kind, Enemy& enemy, const Enemy::Targets& targets)
{
    switch (kind)
    {
    case ENEMY_LOGIC_DESTROYER:
        return std::make_unique<EnemyLogicDestroyer>(enemy, targets);
    case ENEMY_LOGIC_TUTORIAL:
        return std::make_unique<EnemyLogicTutorial>(enemy, targets);
    default:
        return std::make_unique<EnemyLogicThief>(enemy, targets);
    }
}

} // namespace

Enemy::Enemy(const RBS::String& kindName, int32_t spawnNode, const Targets& targets)
    : m_kindName(kindName), m_spawnNode(spawnNode)
{
    if (const iLevel* level = iLevel::getInstance())
        m_score = level->getScoring("ENEMIES", kindName, 0);
    m_logicKind = readLogicKind(kindName);
    m_logic = makeLogic(m_logicKind, *this, targets);
    if (m_logicKind == ENEMY_LOGIC_TUTORIAL)
        setName(kTutorialName);
}

// Defined here, where the types held by unique_ptr and only declared in the header are complete.
Enemy::~Enemy() = default;

// ---- loading ------------------------------------------------------------------------------------

void Enemy::init()
{
    Actor::init();
    // The children must exist first, as loadEnemyIni loads into them.
    createChildren();
    m_effectsIni = iResourceManager::getInstance()->getIni(kEffectsIni);
    const ObjectLoader* loader = ObjectLoader::getInstance();
    const iIni* ini = loader ? loader->findEnemyIni(m_kindName) : nullptr;
    if (!ini)
        raiseLoadError(RBS::format("No enemy file of config/game/enemies names the enemy '%1%'.", m_kindName));
    const iIni* rules = loader->findObjectIni(m_kindName);
    if (!rules)
        raiseLoadError(
            RBS::format("No rules file of config/game/objects has a section for the enemy '%1%'.", m_kindName));
    loadEnemyIni(*ini);
    loadRules(*rules);
    // Needs both reads above: the title comes from the ini, the characters and the cost from the
    // rules.
    composeHint();
    m_logic->loadParameters(*ini, *rules, m_kindName);
    placeOnNode(m_spawnNode);
    m_bodyPicture->show();
    m_bodyPicture->onHidden.add(new MethodDelegate0<Enemy, void>(this, &Enemy::onBodyHidden));
    m_animationPlayer->setAnimation("walk");
    // The first update asks for a task, so the enemy must be loaded and on its node by now.
    update();
}

void Enemy::createChildren()
{
    m_bodyPicture = UI::createControl<cPictureFX>(this);
    m_checkpointPicture = UI::createControl<UI::cPicture>(this);
    m_animationPlayer = std::make_unique<AnimationPlayer>(m_bodyPicture);
    m_hintHolder = UI::createControl<HintHolder>(this);
    m_hintData = std::make_unique<HintDataResource>();
}

void Enemy::loadEnemyIni(const iIni& ini)
{
    UI::cControl::load(ini, "COMMON");
    m_title = getLocalizedText(ini.getValue("OBJECT", "string"));
    m_bodyPicture->load(ini, "PICTURE_BODY");
    m_checkpointPicture->load(ini, "PICTURE_CHECKPOINT");
    m_checkpointPicture->hide();
    m_hintHolder->load(ini, "COMMON");
    declareAnimations(ini);
    m_defaultAnimation = ini.getValue("COMMON", "default_anim");
    fromString(m_clickArea, ini.getValue("COMMON", "click_area"));
    readSounds(ini);
    readMotion(ini);
}

void Enemy::declareAnimations(const iIni& ini)
{
    const auto makeHandler = [this] {
        return new MethodDelegate1<Enemy, void, const RBS::String&>(this, &Enemy::onActionFrame);
    };
    // The enemy's ini was found through the loader.
    AnimationSetCache& cache = ObjectLoader::getInstance()->getEnemyAnimations();
    for (const sEnemyAnimation& entry : kEnemyAnimations)
        declareAnimation(*m_animationPlayer, entry.name, DIRECTION_MODE_EIGHT, ini, entry.section, m_actions,
                         makeHandler, true, &cache);
}

void Enemy::readSounds(const iIni& ini)
{
    m_appearSound = ini.getValue("SOUND", "appear");
    m_threatenSound = ini.getValue("SOUND", "threaten");
    m_stoleSound = ini.getValue("SOUND", "stole");
    m_dieSound = ini.getValue("SOUND", "die");
}

void Enemy::readMotion(const iIni& ini)
{
    fromString(m_workingRate, ini.getValue("COMMON", "working_rate"));
    fromString(m_movingSpeed, ini.getValue("COMMON", "moving_speed"));
    fromString(m_walkTime, ini.getValue("COMMON", "moving_walk_time"));
    fromString(m_idleTime, ini.getValue("COMMON", "moving_idle_time"));
    fromString(m_carryWalkTime, ini.getValue("COMMON", "carry_walk_time"));
    // At or below 0 a timed wait would never end, a walk never arrive.
    const char* const positiveKeys[] = {"working_rate", "moving_speed"};
    // Both arrays must keep the same order, as one index reads the key and its value.
    const float positiveValues[] = {m_workingRate, m_movingSpeed};
    for (size_t index = 0; index < std::size(positiveKeys); ++index)
    {
        // Written as "not above 0" so that a value that is not a number fails too.
        if (!(positiveValues[index] > 0.0f))
            raiseLoadError(RBS::format("'%1%': [COMMON] \"%2%\" must be above 0 ('%3%').", ini.getName(),
                                       positiveKeys[index], ini.getValue("COMMON", positiveKeys[index])));
    }
}

void Enemy::loadRules(const iIni& rules)
{
    fromString(m_fightTime, rules.getValue(m_kindName, "need_time"));
    readCounts<eCharacter, CHARACTER_COUNT>(m_needCharacters, rules, m_kindName, "need_");
    readCounts<eResource, RESOURCE_COUNT>(m_fightCost, rules, m_kindName, "need_");
}

void Enemy::composeHint()
{
    m_hintData->setTitle(m_title);
    m_hintData->addLine(getLocalizedText("hint_attack"), m_needCharacters, m_fightCost,
                        HintDataResource::LINE_RED_WHEN_LACKING);
}

// ---- frame --------------------------------------------------------------------------------------

void Enemy::update()
{
    Actor::update();
    // The body finished hiding: the enemy is out of the world.
    if (isClosed())
        return;
    // An ordered fight ends the hover hint, even with the cursor still on the enemy.
    m_hintHolder->setHovered(m_hovered && !m_attackOrdered);
    m_hintHolder->setHint(m_hintData.get());
    updateTask();
    // Its task took it out of the world.
    if (isClosed())
        return;
    updateAnimation();
    updateAppearSound();
    updateMapState();
    // Counts only in state 1 and is 0 in the others. updateMapState has run, so the frame of entry
    // counts: with steps of 0.02 the time reads 0.02, then 0.04.
    m_timeOnMap = m_mapState == 1 ? m_timeOnMap + getLevelTimeStep() : 0.0f;
    // No task means the logic had none to give, such as a thief with no target and no way back.
    // The enemy then leaves undefeated.
    if (!getTask())
        leave(false);
}

void Enemy::updateAnimation()
{
    const Task* task = getTask();
    m_animationPlayer->setAnimation(task ? task->getAnimation() : m_defaultAnimation);
    m_animationPlayer->update(getGameDelta());
    m_bodyPicture->highlight = m_hovered;
    m_checkpointPicture->setVisible(m_attackOrdered);
}

void Enemy::updateAppearSound()
{
    if (m_appearPlayed)
        return;
    const Location* world = Location::getInstance();
    const Terrain* terrain = world ? world->getTerrain() : nullptr;
    if (!terrain || !Math::pointInRect(getPosition(), terrain->getAlarmRect()))
        return;
    playSound(m_appearSound);
    // Set only once the sound has been asked for, so the enemy is checked each frame until it
    // enters the alarm rectangle.
    m_appearPlayed = true;
}

void Enemy::updateMapState()
{
    // State 2 is final. Outside, inside, outside gives 0, 1, 2, and walking back in leaves it at
    // 2.
    if (m_mapState == 2)
        return;
    Location* world = Location::getInstance();
    const Terrain* terrain = world ? world->getTerrain() : nullptr;
    if (!terrain)
        return;
    const bool inside = Math::pointInPolygon(getPosition(), terrain->getChaseZone());
    if (m_mapState == 0 && inside)
        m_mapState = 1;
    else if (m_mapState == 1 && !inside)
    {
        m_mapState = 2;
        // Before the world releases the enemy, its order is withdrawn and what was paid goes back
        // to the store.
        setAttackOrdered(false);
        world->releaseObject(this);
    }
}

void Enemy::updateDepth()
{
    Actor::updateDepth();
    m_bodyPicture->setDepth(getDepth());
    m_checkpointPicture->setDepth(getOverlayDepth());
    m_hintHolder->setDepth(getOverlayDepth());
}

void Enemy::drawDebugOutline()
{
    Actor::drawDebugOutline();
    // The click area is relative to the enemy, so its position is added for drawing; hitTest
    // subtracts it from the point instead.
    debugDrawPolygon(m_clickArea, getPosition(), Color(kEnemyOutlineColour));
}

// Plays the sound and makes the effect set for this animation. They are separate: without an
// effect the sound still plays.
void Enemy::onActionFrame(const RBS::String& animation)
{
    if (const auto sound = m_actions.sounds.find(animation); sound != m_actions.sounds.end())
        playSound(sound->second);
    const auto section = m_actions.effects.find(animation);
    if (section == m_actions.effects.end() || !m_effectsIni)
        return;
    UI::cControl* effect = createCharacterEffect(*m_effectsIni, section->second);
    if (!effect)
        return;
    effect->setPosition(getPosition() + m_animationPlayer->getFxOffset());
    // With the body at depth 10 the effect gets 11 if the enemy faces the viewer and 9 if not.
    effect->setDepth(m_bodyPicture->getDepth() + (m_animationPlayer->isFacingViewer() ? 1.0f : -1.0f));
}

// ---- actor --------------------------------------------------------------------------------------

float Enemy::getActionRate(const RBS::String&) { return m_workingRate; }

float Enemy::getMovingSpeed(const RBS::String&) { return m_movingSpeed; }

void Enemy::setMoveTarget(const Vector2& target)
{
    Actor::setMoveTarget(target);
    m_animationPlayer->setDirection(target);
}

Task* Enemy::createNextTask() { return m_logic->createNextTask(); }

// ---- fights and leaving -------------------------------------------------------------------------

bool Enemy::isHostile() const { return m_mapState == 1 && m_logic->isHostile(); }

// The fading body can still be on the map, so m_leaving is checked as well.
bool Enemy::isAttackable() const { return m_mapState == 1 && !m_leaving && m_logic->isAttackable(); }

// For an enemy at (100, 50) a click at (110, 45) is tested as (10, -5).
bool Enemy::hitTest(const Vector2& point) const { return Math::pointInPolygon(point - getPosition(), m_clickArea); }

void Enemy::onAttacked(Actor& attacker)
{
    m_fightBegun = true;
    m_logic->onAttacked(attacker);
}

void Enemy::setAttackOrdered(bool ordered)
{
    // Stops a second payment or a second refund. removeFromWorld and updateMapState rely on it
    // when they call with false and no fight is ordered.
    if (ordered == m_attackOrdered)
        return;
    m_attackOrdered = ordered;
    Storage* store = Storage::getInstance();
    if (ordered)
    {
        // A fight the store cannot pay goes ahead unpaid.
        m_paidCost = store && store->hasResources(m_fightCost) ? m_fightCost : ResourceList{};
        if (store)
            store->spendResources(m_paidCost);
        flyResources(m_paidCost, false, 0);
        m_hintHolder->hideAll();
        return;
    }
    // Gives back what was really paid, not the cost. With a cost of 20 and 30 in store, 20 went
    // out and comes back; with 15 in store nothing went out, so nothing comes back.
    if (store)
        store->addResources(m_paidCost);
    flyResources(m_paidCost, true, 0);
    m_paidCost = ResourceList{};
}

void Enemy::flyResources(const ResourceList& resources, bool add, uint32_t score) const
{
    if (isZeroResourceList(resources) && score == 0)
        return;
    // It places itself under the terrain and deletes itself when done.
    auto* batch = new FxResourceBatch(getPosition() + m_checkpointPicture->getPosition(), resources, int(score), add);
    batch->init();
}

void Enemy::showHint(iHintData* data) { m_hintHolder->showMessage(data); }

void Enemy::leave(bool defeated)
{
    // update may call this again in each frame of the fade, so the score, the loot and the
    // listeners must be guarded against a second run.
    if (m_leaving)
        return;
    m_leaving = true;
    m_logic->onRemoved();
    if (defeated)
    {
        if (iLevel* level = iLevel::getInstance())
            level->addScore(m_score);
        // The loot goes back to the store only on a defeat; an enemy that leaves otherwise keeps
        // it.
        if (Storage* store = Storage::getInstance())
            store->addResources(m_carried);
        flyResources(m_carried, true, m_score);
        playSound(m_dieSound);
    }
    leaveListeners.fire();
    // The listeners have been told while the enemy is still in the world; removal waits for the
    // body to finish fading, through onBodyHidden.
    m_bodyPicture->hideAnimated();
}

void Enemy::onBodyHidden() { removeFromWorld(); }

void Enemy::removeFromWorld()
{
    if (isClosed())
        return;
    // A fight ordered and not begun is refunded, as when the enemy leaves the chase zone.
    if (!m_fightBegun)
        setAttackOrdered(false);
    if (Location* world = Location::getInstance())
        world->removeObject(this);
    UI::deleteControl(this);
}

void Enemy::playThreatenSound()
{
    // Goes through the logic because the thief's logic sends it to the sound queue instead of the
    // player.
    if (!m_threatenSound.isEmpty())
        m_logic->playSound(m_threatenSound, getPosition());
}

void Enemy::playStolenSound() { playSound(m_stoleSound); }

} // namespace Game
