/*
 * Drives a figure as a chain of tasks. Outside orders such as goToWork or attackEnemy set a task
 * and mark the figure busy; when a task ends, onTaskEnded frees it and picks the follow-up, which
 * may mark it busy again. update runs the movement and the task first and then the animation and
 * blur, so both show the task of the same frame. What a delivery needs from the workplace is
 * copied when the order is given, as that object may be released before the work ends.
 */
#include "game/objects/Character.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PictureFX.h"
#include "game/effects/CharacterEffect.h"
#include "game/effects/FxCharacterBlur.h"
#include "game/objects/CharacterLook.h"
#include "game/objects/Hut.h"
#include "game/world/BoostCalculator.h"
#include "game/world/Location.h"
#include "game/world/Skills.h"
#include "game/world/TaskAttackEnemy.h"
#include "game/world/TaskDeliveryArtifact.h"
#include "game/world/TaskDeliveryResource.h"
#include "game/world/TaskDeliverySkill.h"
#include "game/world/TaskReturnHome.h"
#include "game/world/TaskWait.h"
#include "game/world/TaskWork.h"
#include "game/world/iEnemy.h"

namespace Game {

namespace {

// The thirteen animations: name, section, direction mode.
struct sCharacterAnimation
{
    // The key that tasks, speed factors and action sounds use for this animation.
    const char* name;
    const char* section;
    // Only "stand" and "dance" are played in one direction.
    eDirectionMode mode;
};

constexpr sCharacterAnimation kCharacterAnimations[] = {
    {"stand", "ANIM_STAND", DIRECTION_MODE_ONE},           {"run", "ANIM_RUN", DIRECTION_MODE_EIGHT},
    {"carry", "ANIM_CARRY", DIRECTION_MODE_EIGHT},         {"talk", "ANIM_TALK", DIRECTION_MODE_EIGHT},
    {"work", "ANIM_WORK", DIRECTION_MODE_EIGHT},           {"chop", "ANIM_CHOP", DIRECTION_MODE_EIGHT},
    {"pick", "ANIM_PICK", DIRECTION_MODE_EIGHT},           {"build_high", "ANIM_BUILD_HIGH", DIRECTION_MODE_EIGHT},
    {"build_low", "ANIM_BUILD_LOW", DIRECTION_MODE_EIGHT}, {"research", "ANIM_RESEARCH", DIRECTION_MODE_EIGHT},
    {"attack", "ANIM_ATTACK", DIRECTION_MODE_EIGHT},       {"destroy", "ANIM_DESTROY", DIRECTION_MODE_EIGHT},
    {"dance", "ANIM_DANCE", DIRECTION_MODE_ONE},
};

const char* const kCharacterStand = "stand";

} // namespace

// The door node is copied, so the figure still has a place to walk to once m_home has become null.
Character::Character(Hut& home, const RBS::String& characterIni)
    : m_characterIni(characterIni), m_home(&home), m_homeNode(home.getDoorNode())
{}

Character::~Character() = default;

void Character::init()
{
    Actor::init();
    m_body = UI::createControl<UI::cPicture>(this);
    m_carriedIcon = UI::createControl<cPictureFX>(this);
    m_player = std::make_unique<AnimationPlayer>(m_body);
    iResourceManager* resources = iResourceManager::getInstance();
    m_effectsIni = resources->getIni(kEffectsIni);
    // Loads into the body, the icon and the player, so all three are made before it. It also
    // declares the animations, "stand" among them, before that one is set.
    loadCharacterIni(*resources->getIni(m_characterIni));
    m_player->setAnimation(kCharacterStand);
    update();
    placeOnNode(m_homeNode);
    enable();
    activate();
}

void Character::deinit()
{
    Actor::deinit();
    m_workplace = nullptr;
}

void Character::loadCharacterIni(const iIni& file)
{
    UI::cControl::load(file, "COMMON");
    readKind(file);
    // The kind's figures take its looks in turn, by how many of them the world already has.
    const Location* world = Location::getInstance();
    // With 3 looks and 4 figures of the kind in the world, 4 % 3 gives look 1. readKind must have
    // run, because the count is asked for m_kind. Without a world the count is 0, which gives look
    // 0.
    m_look = CharacterLooks::choose(file, world ? world->getCharacterCount(m_kind) : 0);
    const CharacterLookIni ini(file, m_look);
    fromString(m_movingSpeedBase, ini.getValue("COMMON", "moving_speed_base"));
    readBlurWorkSkill(ini);
    m_body->load(ini, "PICTURE_BODY");
    declareAnimations(ini);
    m_carriedIcon->load(ini, "PICTURE_ICON");
    m_carriedIcon->hide();
    const EnumRegistry<eResource>& names = EnumRegistry<eResource>::get();
    for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
    {
        const RBS::String& picture = ini.getValue("PICTURE_ICON", "picture_" + names.toName(eResource(resource)));
        if (!picture.isEmpty())
            m_carriedPictures[resource] = picture;
    }
}

void Character::readKind(const iIni& ini)
{
    const RBS::String& logic = ini.getValue("COMMON", "logic");
    fromString(m_kind, logic);
    if (m_kind >= CHARACTER_COUNT)
        raiseLoadError(RBS::format("The character file '%1%' names no character kind in \"logic\" ('%2%').",
                                   m_characterIni, logic));
}

void Character::readBlurWorkSkill(const iIni& ini)
{
    const RBS::String name = ini.getValue("COMMON", "blur_work_skill").trim();
    if (name.isEmpty())
        return;
    // Only the four skills themselves; a name the table lacks gives back each default.
    const EnumRegistry<eSkill>& table = EnumRegistry<eSkill>::get();
    // Two lookups with different defaults tell a missing name from a real one: an unknown name
    // gives SKILL_NONE here and SKILL_ALL below, so the results differ and it is refused.
    const eSkill skill = table.find(name, SKILL_NONE);
    if (skill < SKILL_COUNT && skill == table.find(name, SKILL_ALL))
    {
        m_blurWorkSkill = skill;
        return;
    }
    writeLogLine("game", eLogLevel::Warning,
                 RBS::format("'%1%': [COMMON] \"blur_work_skill\" names no skill '%2%'; its default stays.",
                             m_characterIni, name));
}

void Character::declareAnimations(const iIni& ini)
{
    // Each call makes a new delegate bound to this figure, so no two hooks have to share one.
    const auto makeHandler = [this] {
        return new MethodDelegate1<Character, void, const RBS::String&>(this, &Character::onActionFrame);
    };
    for (const sCharacterAnimation& entry : kCharacterAnimations)
        declareAnimation(*m_player, entry.name, entry.mode, ini, entry.section, m_actions, makeHandler);
}

bool Character::isAvailable() const { return m_available && !isHomeRuined(); }

// A released home counts as ruined, so such a figure is not available and leaves the world as if
// its hut had burnt.
bool Character::isHomeRuined() const { return !m_home || m_home->isRuined(); }

void Character::goToWork(iWorkplace* workplace, int32_t node)
{
    // An order for anything but a Workplace is dropped before the current task or any field
    // changes.
    auto* place = dynamic_cast<Workplace*>(&workplace->getObject());
    if (!place)
        return;
    setTask(new TaskWork(this, place, node));
    m_workplace = place;
    m_workplaceType = place->getType();
    m_collectedId = place->getCollectedId();
    m_collectedIcon = place->getCollectedIcon();
    // Written after setTask, so the figure ends up busy even if replacing the old task ran
    // onTaskEnded, which sets the flag to true.
    m_available = false;
}

void Character::attackEnemy(iEnemy* enemy)
{
    setTask(new TaskAttackEnemy(this, enemy));
    m_available = false;
}

void Character::stand()
{
    setTask(new TaskWait(this, kCharacterStand));
    m_available = false;
}

void Character::dance()
{
    setTask(new TaskWait(this, "dance"));
    m_available = false;
}

void Character::returnHome()
{
    setTask(new TaskReturnHome(this, 0.0f, m_homeNode));
    // Stays available on the way, so a new order can turn the figure around before it reaches the
    // hut.
    m_available = true;
}

bool Character::leaveHome(bool force)
{
    // The refusal comes before any change, so a caller that gets false finds the figure as it was.
    if (!force && m_home && !m_home->mayLeave())
        return false;
    if (m_home)
        m_home->characterLeft(*this);
    m_inside = false;
    show();
    return true;
}

void Character::enterHome()
{
    if (m_home)
        m_home->characterEntered(*this);
    m_inside = true;
}

void Character::placeAtNode(int32_t node)
{
    leaveHome(true);
    placeOnNode(node);
}

void Character::interrupt()
{
    // Work, fights and deliveries clear m_available and so cannot be cut short here. The raw flag
    // is tested, not isAvailable(), so a ruined home does not block it.
    if (m_available)
        endTask();
}

void Character::onObjectReleased(Object* object)
{
    Actor::onObjectReleased(object);
    // Only the pointer goes; the copied type, id and icon remain, so onWorkEnded can still start
    // the delivery of an artifact or skill.
    if (object == m_workplace)
        m_workplace = nullptr;
    if (object == m_home)
        m_home = nullptr;
}

void Character::update()
{
    // Came home to a ruined hut in the frame before.
    if (m_remove)
    {
        if (Location* world = Location::getInstance())
            world->removeObject(this);
        // The control being deleted is this object, so no member may be touched after it.
        UI::deleteControl(this);
        return;
    }
    Actor::update();
    updateTask();
    updateAnimation();
    updateBlur();
}

void Character::updateAnimation()
{
    const Task* task = getTask();
    // The conditional yields a temporary string, which the reference keeps alive to the end of the
    // method.
    const RBS::String& animation = task ? task->getAnimation() : RBS::String(kCharacterStand);
    m_player->setAnimation(animation);
    // A factor of 1.5 turns a 0.02 s frame into 0.03 s of animation. getMovingSpeed uses the same
    // factor, so steps and pace stay matched.
    m_player->update(getGameDelta() * getSpeedFactor(animation));
}

void Character::updateBlur()
{
    if (!isVisibleInTree())
        return;
    const Skills* skills = Skills::getInstance();
    if (!skills)
        return;
    // The run skill blurs only a moving figure, while the kind's own work skill also blurs a
    // standing one.
    const bool runBlur = isMoving() && skills->getState(SKILL_RUN) == Skills::STATE_ACTIVE;
    const bool workBlur = m_blurWorkSkill != SKILL_NONE && skills->getState(m_blurWorkSkill) == Skills::STATE_ACTIVE;
    if (!runBlur && !workBlur)
        return;
    // With frames of 0.016 s the timer goes from 0.02 to 0.004, then to -0.012, so every second
    // frame leaves a copy. It is reset, not added to, so a long frame still makes one copy.
    m_blurTimer -= getGameDelta();
    if (m_blurTimer > 0.0f)
        return;
    // A standing figure counts as front whichever way it faces.
    const bool front = m_player->isFacingViewer() || !isMoving();
    (new FxCharacterBlur(m_body, kBlurStartAlpha, kBlurFadeTime, workBlur, front))->init();
    m_blurTimer = kBlurPeriod;
}

void Character::updateDepth()
{
    Actor::updateDepth();
    m_body->setDepth(getDepth());
    m_carriedIcon->setDepth(getDepth() + 1.0f);
}

float Character::getSpeedFactor(const RBS::String& animation) const
{
    const BoostCalculator* boosts = BoostCalculator::getInstance();
    return boosts ? boosts->getSpeedFactor(animation, m_kind) : 1.0f;
}

float Character::getActionRate(const RBS::String& animation) { return getSpeedFactor(animation); }

float Character::getMovingSpeed(const RBS::String& animation) { return getSpeedFactor(animation) * m_movingSpeedBase; }

void Character::setMoveTarget(const Vector2& target)
{
    Actor::setMoveTarget(target);
    m_player->setDirection(target);
}

// Unlike stand(), this wait leaves m_available alone, so an idle figure can still be sent to work.
Task* Character::createNextTask() { return new TaskWait(this, kCharacterStand); }

void Character::onTaskEnded(int32_t type, int32_t result)
{
    // Set before the switch, because showCarriedIcon may clear it again when the ended work leads
    // to a delivery.
    m_available = true;
    // Keeps a work step that was cut off from leaving its effects on for the next task.
    m_actionEffectsOn = false;
    switch (type)
    {
    case TASK_WORK:
        onWorkEnded(result);
        break;
    case TASK_DELIVERY_RESOURCE:
        hideCarriedIcon();
        if (!m_inside)
            setTask(new TaskReturnHome(this, kIdleWaitBeforeHome, m_homeNode));
        break;
    case TASK_DELIVERY_ARTIFACT:
    case TASK_DELIVERY_SKILL:
        hideCarriedIcon();
        break;
    case TASK_ATTACK_ENEMY:
        // The figure stays available here, so a new order may replace the wait or the walk.
        setTask(new TaskReturnHome(this, kWaitAfterFight, m_homeNode));
        break;
    case TASK_RETURN_HOME:
        if (isHomeRuined())
        {
            if (m_home)
                m_home->removeResident(*this);
            m_remove = true;
        }
        break;
    default:
        break;
    }
    // With a ruined home the 5 s wait set above is replaced by a walk with no wait. A figure that
    // has just begun a delivery is not available and finishes that first.
    if (m_available && isHomeRuined())
        returnHome();
}

// The result counts only for ordinary work; artifacts and skills go by the copied type alone. The
// fields are cleared last, since the new tasks, the icon and carryProduct read them.
void Character::onWorkEnded(int32_t result)
{
    if (m_workplaceType == OBJECT_TYPE_ARTIFACT)
    {
        setTask(new TaskDeliveryArtifact(this, eArtifact(m_collectedId)));
        showCarriedIcon(m_collectedIcon);
    }
    else if (m_workplaceType == OBJECT_TYPE_SKILL)
    {
        setTask(new TaskDeliverySkill(this, eSkill(m_collectedId)));
        showCarriedIcon(m_collectedIcon);
    }
    else if (result != TASK_RESULT_DONE || !carryProduct())
        setTask(new TaskReturnHome(this, kIdleWaitBeforeHome, m_homeNode));
    m_workplace = nullptr;
    m_workplaceType = OBJECT_TYPE_NONE;
    m_collectedId = -1;
    m_collectedIcon.clear();
}

bool Character::carryProduct()
{
    if (!m_workplace)
        return false;
    // No delivery point in reach: the product stays at the workplace.
    const Location* world = Location::getInstance();
    auto* delivery = world ? dynamic_cast<Workplace*>(world->findNearestDeliveryPoint(m_kind, getEdgeEndA())) : nullptr;
    if (!delivery)
    {
        writeLogLine("game", eLogLevel::Notice,
                     RBS::format("The character by \"%1%\" finds no delivery point in reach; the product stays there.",
                                 m_workplace->getName()));
        return false;
    }
    // Taken only once a delivery point is known, so the early returns leave the product where it
    // is.
    const ResourceList product = m_workplace->takeProduct();
    size_t first = 0;
    // The first resource with a count chooses the icon: for counts 0, 0, 3, 1 it is index 2,
    // though the task carries all of them. An empty product ends in false, and the figure goes
    // home.
    while (first < RESOURCE_COUNT && product[first] == 0)
        ++first;
    if (first == RESOURCE_COUNT)
        return false;
    setTask(new TaskDeliveryResource(this, product, delivery));
    showCarriedIcon(m_carriedPictures[first]);
    return true;
}

void Character::showCarriedIcon(const RBS::String& picture)
{
    m_carriedIcon->setPicture(picture);
    m_carriedIcon->showAnimated();
    // This is what keeps a carrying figure from being given other work, in all three kinds of
    // delivery.
    m_available = false;
}

void Character::hideCarriedIcon()
{
    // Nobody would see the animation of a hidden figure, so its icon goes at once.
    if (isVisibleInTree())
        m_carriedIcon->hideAnimated();
    else
        m_carriedIcon->hide();
}

void Character::onActionFrame(const RBS::String& animation)
{
    if (const auto sound = m_actions.sounds.find(animation); sound != m_actions.sounds.end())
        playSound(sound->second);
    // Sounds play on every action frame that has one; effects also need the work step's flag.
    if (!m_actionEffectsOn)
        return;
    if (const auto effect = m_actions.effects.find(animation); effect != m_actions.effects.end())
        playActionEffect(effect->second);
}

void Character::playActionEffect(const RBS::String& section)
{
    UI::cControl* effect = createCharacterEffect(*m_effectsIni, section);
    if (!effect)
        return;
    effect->setPosition(getPosition() + m_player->getFxOffset());
    // One step in front of the body when the figure faces the viewer and one behind when it faces
    // away, so the body then covers the effect.
    effect->setDepth(m_body->getDepth() + (m_player->isFacingViewer() ? 1.0f : -1.0f));
}

} // namespace Game
