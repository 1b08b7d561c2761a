/*
 * Once a frame, and again on each click that gets through, the cursor is turned into a level point
 * and the object there becomes the hovered enemy or workplace. Deciding and acting are kept apart:
 * the answer methods look at figures, routes and stock and return an answer, and the click methods
 * switch on it to give an order or show a refusal. Three raw pointers (hovered enemy, hovered
 * workplace, pressed workplace) connect the frames. They are not owned, so init subscribes to the
 * world's removals to have them cleared in time, and deinit takes that subscription back.
 */
#include "game/world/Input.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iInput.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/platform/ContentPath.h"
#include "engine/platform/DebugText.h"
#include "engine/ui/ControlFactory.h"
#include "game/effects/FxWrongClick.h"
#include "game/interface/HintDataResource.h"
#include "game/interface/HintDataText.h"
#include "game/objects/Workplace.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Storage.h"
#include "game/world/Terrain.h"
#include "game/world/iEnemy.h"
#include "game/world/iLevelLoop.h"

namespace Game {

namespace {

const char* const kIdleBlinkSection = "BLINKING";
const char* const kIdleBlinkKey = "idle_blink_period";
// Below every object's draw depth: the first hit always wins.
constexpr float kNoDepth = -100000.0f;
const char* const kNotEnoughMessageColour = "<color 127,0,0>";

using InputRemovedDelegate = MethodDelegate1<Input, void, Object*>;

// Per entry, how much the held amount falls short of the needed one.
template <class List, class Held>
List shortfall(const List& needed, Held held)
{
    // Covered entries keep the 0 they start with. Needed {2, 0, 3} against held {1, 5, 3} gives
    // {1, 0, 0}.
    List missing{};
    for (size_t index = 0; index < needed.size(); ++index)
    {
        // The subtraction is reached when the held amount is the smaller one, so the difference
        // cannot wrap around; a surplus is not reported.
        const uint64_t have = held(index);
        if (have < needed[index])
            missing[index] = needed[index] - uint32_t(have);
    }
    return missing;
}

// The first kind the list counts; CHARACTER_COUNT when it counts none.
size_t firstCountedKind(const CharacterList& needed)
{
    // The lowest index wins, so when several kinds are needed the order of the enum decides whose
    // voice answers the click.
    for (size_t kind = 0; kind < needed.size(); ++kind)
        if (needed[kind] != 0)
            return kind;
    return CHARACTER_COUNT;
}

bool stockHolds(const ResourceList& cost)
{
    const Storage* storage = Storage::getInstance();
    // With no storage a cost of nothing can still be paid, so free work stays possible.
    return storage ? storage->hasResources(cost) : isZeroResourceList(cost);
}

void fire(eEvent event, const RBS::String& key, const ParamList& params)
{
    // Without a bus the event is dropped. With one, the listeners run before this returns, unless
    // a fire of the same list is already in progress; then the bus queues this one.
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(event, key, params);
}

} // namespace

void Input::init()
{
    UI::cControl::init();
    show();
    enable();
    activate();
    readIdleBlinkPeriod();
    // Has to follow readIdleBlinkPeriod: until then the period still holds its default.
    m_idleBlinkTimer = m_idleBlinkPeriod;
    readTaskSounds();
    if (Location* world = Location::getInstance())
        world->objectRemoved.add(new InputRemovedDelegate(this, &Input::onObjectRemoved));
}

void Input::deinit()
{
    // A second delegate with the same object and method stands for the one added in init, which
    // Input does not keep a pointer to. Both must name the same method, or the subscription would
    // outlive the control.
    if (Location* world = Location::getInstance())
        world->objectRemoved.remove(new InputRemovedDelegate(this, &Input::onObjectRemoved));
    // No removal is heard from here on, so the pointers are dropped now rather than left to
    // dangle.
    m_hoveredWorkplace = nullptr;
    m_pressedWorkplace = nullptr;
    m_hoveredEnemy = nullptr;
    UI::cControl::deinit();
}

void Input::readIdleBlinkPeriod()
{
    const iIni& ini = *iResourceManager::getInstance()->getIni(kBlinkingIni);
    fromString(m_idleBlinkPeriod, ini.getValue(kIdleBlinkSection, kIdleBlinkKey));
    // A period of 0 or less would blink every frame.
    if (m_idleBlinkPeriod > 0.0f)
        return;
    // Reached for 0 and negative periods, and for NaN too, since the comparison above is false for
    // it.
    writeLogLine("game", eLogLevel::Warning,
                 RBS::format("'%1%' [%2%] \"%3%\" = '%4%' is not a positive number of seconds; %5% s are used.",
                             RBS::String(kBlinkingIni), RBS::String(kIdleBlinkSection), RBS::String(kIdleBlinkKey),
                             ini.getValue(kIdleBlinkSection, kIdleBlinkKey), int(kDefaultIdleBlinkPeriod)));
    m_idleBlinkPeriod = kDefaultIdleBlinkPeriod;
}

void Input::readTaskSounds()
{
    const iIni& ini = *iResourceManager::getInstance()->getIni(campaignContentPath(kTaskSoundsIni));
    for (size_t kind = 0; kind < CHARACTER_COUNT; ++kind)
    {
        // The section is the kind's enum name in upper case. The sounds are stored under the
        // kind's number, the same index that firstCountedKind returns.
        const RBS::String section = EnumRegistry<eCharacter>::get().toName(eCharacter(kind)).toUpper();
        m_taskDeclinedSounds[kind] = ini.getValue(section, "task_declined");
        m_taskAcceptedSounds[kind] = ini.getValue(section, "task_accepted");
    }
}

void Input::update()
{
    // The hover search comes first because the cursor test below reads the two pointers it sets.
    updateHover();
    updateIdleBlink();
    // A hovered enemy makes the cursor active even if a click would be refused. A workplace does
    // so in the prepared state alone, whether or not figures and stock suffice.
    if (levelTakesClicks() &&
        (m_hoveredEnemy || (m_hoveredWorkplace && m_hoveredWorkplace->getWorkState() == WORK_STATE_PREPARED)))
        if (iInput* input = iInput::getInstance())
            input->setCursorActive(true);
    printDebugLines();
    UI::cControl::update();
}

void Input::updateHover()
{
    const Location* world = Location::getInstance();
    if (!world)
    {
        // Nothing outlives the world it was found in.
        m_hoveredWorkplace = nullptr;
        m_pressedWorkplace = nullptr;
        m_hoveredEnemy = nullptr;
        return;
    }
    // The flags are cleared on all objects before the early return below, so no object stays
    // highlighted while clicks are not taken.
    clearHoverFlags(*world);
    if (!levelTakesClicks() || !isEnabledInTree())
        return;
    m_hoveredWorkplace = nullptr;
    m_hoveredEnemy = nullptr;
    // Without a terrain the cursor has no level position, and both pointers stay null.
    if (const Terrain* terrain = Terrain::getInstance())
    {
        const sHit hit = hitAt(*world, terrain->cursorToWorld());
        m_hoveredEnemy = hit.enemy;
        m_hoveredWorkplace = hit.workplace;
    }
    if (m_hoveredEnemy)
        m_hoveredEnemy->setHovered(true);
    if (m_hoveredWorkplace)
        m_hoveredWorkplace->setHovered(true);
    // A press lasts while the cursor stays on that workplace. Once an update finds something else
    // there, the next click on it counts as a first click again.
    if (m_hoveredWorkplace != m_pressedWorkplace)
        m_pressedWorkplace = nullptr;
}

void Input::clearHoverFlags(const Location& world)
{
    for (iEnemy* enemy : world.getEnemies())
        enemy->setHovered(false);
    for (iWorkplace* face : world.getWorkplaces())
        if (auto* workplace = dynamic_cast<Workplace*>(face))
            workplace->setHovered(false);
}

Input::sHit Input::findHit(const Vector2& point) const
{
    // The same search as the hover, but it changes neither the pointers nor the highlight flags,
    // and it does not ask levelTakesClicks.
    const Location* world = Location::getInstance();
    if (!world || !isEnabledInTree())
        return {};
    return hitAt(*world, point);
}

Input::sHit Input::hitAt(const Location& world, const Vector2& point) const
{
    // By the objects' draw depth (their place in the draw order), front-most first: only a strictly
    // deeper hit replaces, so the earlier one wins a tie.
    sHit hit;
    float best = kNoDepth;
    for (iEnemy* enemy : world.getEnemies())
    {
        const float depth = enemy->getObject().getDepth();
        // The depth is compared first, which spares the hit test for objects that could not win
        // anyway. With depths 5, 8 and 8 all under the point, 5 beats kNoDepth, the first 8 beats
        // 5, and the second 8 is not greater, so the first one stays.
        if (depth > best && enemy->hitTest(point))
        {
            best = depth;
            hit.enemy = enemy;
        }
    }
    // A hit enemy ends the search, so it wins even over a workplace drawn in front of it. For the
    // same reason best is still kNoDepth when the workplace loop starts: the depths of the two
    // groups are not compared with each other.
    if (hit.enemy)
        return hit;
    Workplace* found = nullptr;
    for (iWorkplace* face : world.getWorkplaces())
    {
        auto* workplace = dynamic_cast<Workplace*>(face);
        if (!workplace)
            continue;
        const float depth = workplace->getDepth();
        if (depth > best && workplace->hitTest(point))
        {
            best = depth;
            found = workplace;
        }
    }
    // Filter and enabled state are tested on the winner, not inside the loop. A blocked workplace
    // in front therefore hides the ones behind it; moving the test into the loop would let clicks
    // pass through to them.
    if (found && passesFilter(*found) && found->isEnabledInTree())
        hit.workplace = found;
    return hit;
}

bool Input::passesFilter(const Workplace& workplace) const
{
    // Being listed must equal m_filterOnlyListed: with true a listed name passes, with false an
    // unlisted one does. An empty list with true therefore blocks every workplace, and with false
    // blocks none.
    return !m_filterOn || (m_filterNames.count(workplace.getName()) != 0) == m_filterOnlyListed;
}

void Input::updateIdleBlink()
{
    m_idleBlinkTimer -= Object::getLevelTimeStep();
    if (m_idleBlinkTimer > 0.0f)
        return;
    if (Location* world = Location::getInstance())
        world->blinkAvailableWork();
    // Refilled in full, without carrying over the overshoot: with a period of 10, a timer at 0.1
    // and a step of 0.3, it goes to -0.2 and then to 10, not 9.8. It restarts even if there was no
    // world to blink.
    m_idleBlinkTimer = m_idleBlinkPeriod;
}

void Input::printDebugLines() const
{
    const Debug::DebugText* overlay = Debug::DebugText::getInstance();
    if (!overlay || !overlay->isShown())
        return;
    Debug::printLine("Input Info");
    Debug::printLine(m_filterOn ? "  locked" : "  UNLOCKED");
    Debug::printLine(m_hoveredWorkplace ? "  hover object: " + m_hoveredWorkplace->getName() : "  no hover object");
    Debug::printLine("<br>");
}

void Input::onClick()
{
    if (!isEnabledInTree())
        return;
    // Searched again because the cursor or the objects may have moved since the last frame. It
    // must run before the press is read below, as it clears the press when the cursor is on
    // something else.
    updateHover();
    m_idleBlinkTimer = m_idleBlinkPeriod;
    // The earlier press travels on as an argument while the field is cleared. clickIdle sets it
    // again, so a click on anything but an idle workplace breaks the pair.
    const Workplace* previous = m_pressedWorkplace;
    m_pressedWorkplace = nullptr;
    if (m_hoveredEnemy)
    {
        // An enemy whose attack is already ordered swallows the click: no hint, no sound, no click
        // event, and no workplace is tried instead.
        if (!m_hoveredEnemy->isAttackOrdered())
            clickEnemy(*m_hoveredEnemy);
    }
    else if (m_hoveredWorkplace)
        clickWorkplace(*m_hoveredWorkplace, previous);
}

Input::eAnswer Input::answerEnemy(const iEnemy& enemy) const
{
    if (enemy.isAttackOrdered() || currentCampaign() != CAMPAIGN_NORMAL)
        return eAnswer::Nothing;
    const Location& world = *Location::getInstance();
    const CharacterList needed = enemy.getFightingCharacters();
    // The first check that fails picks the hint, so the order counts: enough figures, then a route
    // for them, then whether the enemy can be attacked. A missing figure is thus not reported as a
    // missing route.
    if (!world.hasCharacters(needed))
        return eAnswer::NoCharacters;
    if (!world.hasReachableCharacters(needed, {enemy.getEdgeEndA()}))
        return eAnswer::NoWay;
    if (enemy.isAttackable())
        return eAnswer::Order;
    // Figures and a route exist, but the enemy is not attackable. TooFar, which brings a hint, is
    // answered if the chase zone comes from the level; otherwise the click stays without an
    // explanation.
    const Terrain* terrain = Terrain::getInstance();
    return terrain && terrain->isChaseZoneFromLevel() ? eAnswer::TooFar : eAnswer::Nothing;
}

void Input::clickEnemy(iEnemy& enemy)
{
    // A world is required. onClick ensures it, since updateHover forgets the hovered enemy when
    // there is none.
    Location& world = *Location::getInstance();
    Object& object = enemy.getObject();
    const CharacterList needed = enemy.getFightingCharacters();
    switch (answerEnemy(enemy))
    {
    case eAnswer::Order:
        world.orderAttack(&enemy);
        object.playSound(getAcceptedSound(needed));
        break;
    case eAnswer::NoWay:
        world.showBlockedRoute(needed, {enemy.getEdgeEndA()});
        enemy.showHint(makeTextHint(getLocalizedText("hint_no_way")).release());
        object.playSound(getDeclinedSound(needed));
        break;
    case eAnswer::NoCharacters:
    {
        // The shortage also covers the fighting cost, so the hint can list missing resources
        // beside the missing figures, although answerEnemy has no answer that refuses for
        // resources alone.
        const sShortage shortage = findShortage(needed, enemy.getFightingCost());
        world.blinkHomesOfKind(shortage.characters);
        enemy.showHint(makeShortageHint(RBS::String(), shortage).release());
        object.playSound(getDeclinedSound(needed));
        reportMissingCharacters(shortage.characters);
        break;
    }
    case eAnswer::TooFar:
        enemy.showHint(makeTextHint(getLocalizedText("hint_too_far")).release());
        object.playSound(getDeclinedSound(needed));
        break;
    default:
        // Outside the normal campaign an enemy cannot be fought, and the click gets the
        // wrong-click mark. In the normal campaign the answer Nothing shows no reaction.
        if (currentCampaign() != CAMPAIGN_NORMAL)
            UI::createControl<FxWrongClick>(&object, Vector2(kWrongClickX, kWrongClickY));
        break;
    }
    // Sent for refusals as well as orders, and after the reaction, so a listener finds the order
    // already given.
    reportClick(object);
}

void Input::clickWorkplace(Workplace& workplace, const Workplace* previous)
{
    switch (workplace.getWorkState())
    {
    case WORK_STATE_PREPARED:
        clickPrepared(workplace);
        break;
    // Work that is queued or under way gets no reaction here, yet the click event below is still
    // fired.
    case WORK_STATE_ORDERED:
    case WORK_STATE_WORKING:
        break;
    default:
        clickIdle(workplace, previous);
        break;
    }
    reportClick(workplace);
}

Input::eAnswer Input::answerWorkplace(const Workplace& workplace) const
{
    if (workplace.getWorkState() != WORK_STATE_PREPARED)
        return eAnswer::Nothing;
    const Location& world = *Location::getInstance();
    const CharacterList needed = workplace.getNeededCharacters();
    if (!world.hasCharacters(needed))
        return eAnswer::NoCharacters;
    if (!world.hasReachableCharacters(needed, workplace.getWorkNodes()))
        return eAnswer::NoWay;
    // The stock is asked last, so NoResources means that the figures exist and can get there.
    // findShortage does not know this order and reports both kinds of lack at once.
    return stockHolds(workplace.getNeededResources()) ? eAnswer::Order : eAnswer::NoResources;
}

void Input::clickPrepared(Workplace& workplace)
{
    Location& world = *Location::getInstance();
    const CharacterList needed = workplace.getNeededCharacters();
    const sShortage shortage = findShortage(needed, workplace.getNeededResources());
    switch (answerWorkplace(workplace))
    {
    case eAnswer::NoWay:
        world.showBlockedRoute(needed, workplace.getWorkNodes());
        workplace.showRefusal(makeTextHint(getLocalizedText("hint_no_way")).release());
        workplace.playSound(getDeclinedSound(needed));
        break;
    case eAnswer::NoCharacters:
        world.blinkHomesOfKind(shortage.characters);
        workplace.showRefusal(makeShortageHint(workplace.getRefusalMessage(), shortage).release());
        workplace.playSound(getDeclinedSound(needed));
        reportMissingCharacters(shortage.characters);
        break;
    case eAnswer::Order:
        world.queueWork(&workplace);
        // A refusal from an earlier click may still be showing, and the order has made it out of
        // date.
        workplace.hideHint();
        workplace.playSound(getAcceptedSound(needed));
        break;
    // NoResources is the one answer that ends up here: the workplace is known to be prepared,
    // which rules out Nothing, and answerWorkplace does not return TooFar.
    default:
        world.blinkResourceSources(shortage.resources);
        blinkStorageSlots(shortage.resources);
        workplace.showRefusal(makeShortageHint(workplace.getRefusalMessage(), shortage).release());
        workplace.playSound(getDeclinedSound(needed));
        reportMissingResources(shortage.resources);
        break;
    }
}

void Input::clickIdle(Workplace& workplace, const Workplace* previous)
{
    // Pressed before anything the refusal sets off could remove it (which forgets it again).
    m_pressedWorkplace = &workplace;
    // The first click flashes the checkpoint, the next one on the same workplace explains in
    // words. The comparison needs the argument, because the field already holds this workplace.
    // Further clicks keep explaining, as the press stays set.
    if (&workplace == previous)
    {
        const RBS::String message = workplace.getRefusalMessage();
        workplace.showRefusal(makeTextHint(message.isEmpty() ? getLocalizedText("hint_no_work") : message).release());
    }
    else
        workplace.flashWrongCheckpoint();
    Location::getInstance()->blinkWorkplace(workplace.getHighlightTarget());
    workplace.playSound(getDeclinedSound(workplace.getNeededCharacters()));
}

Input::sShortage Input::findShortage(const CharacterList& characters, const ResourceList& resources)
{
    const Location* world = Location::getInstance();
    const Storage* storage = Storage::getInstance();
    // A missing world or storage counts as holding nothing, so the whole need is then reported as
    // missing.
    sShortage shortage;
    shortage.characters =
        shortfall(characters, [world](size_t kind) { return world ? world->getCharacterCount(eCharacter(kind)) : 0; });
    shortage.resources = shortfall(
        resources, [storage](size_t resource) { return storage ? storage->getAmount(eResource(resource)) : 0u; });
    return shortage;
}

void Input::reportMissingCharacters(const CharacterList& missing)
{
    ParamList params;
    params.set("characters", charactersToString(missing));
    fire(EVENT_NOT_ENOUGH_CHARACTERS, RBS::String(), params);
}

void Input::reportMissingResources(const ResourceList& missing)
{
    ParamList params;
    params.set("resources", resourcesToString(missing));
    fire(EVENT_NOT_ENOUGH_RESOURCE, RBS::String(), params);
}

// The object's name is the key, so a listener can wait for a click on one particular object.
void Input::reportClick(const Object& object) { fire(EVENT_OBJECT_CLICKED, object.getName(), ParamList::getEmpty()); }

RBS::String Input::getAcceptedSound(const CharacterList& needed) const
{
    const size_t kind = firstCountedKind(needed);
    return kind < CHARACTER_COUNT ? m_taskAcceptedSounds[kind] : RBS::String();
}

RBS::String Input::getDeclinedSound(const CharacterList& needed) const
{
    const size_t kind = firstCountedKind(needed);
    // The test keeps the index inside the array: for a list that counts no kind, firstCountedKind
    // returns CHARACTER_COUNT, one past the last entry.
    return m_taskDeclinedSounds[kind < CHARACTER_COUNT ? kind : size_t(CHARACTER_WORKER)];
}

std::unique_ptr<iHintData> Input::makeTextHint(const RBS::String& line)
{
    auto hint = std::make_unique<HintDataText>();
    hint->addLine(line);
    return hint;
}

std::unique_ptr<iHintData> Input::makeShortageHint(const RBS::String& message, const sShortage& shortage)
{
    auto hint = std::make_unique<HintDataResource>();
    const RBS::String notEnough = getLocalizedText("hint_not_enough");
    // With no message of its own the object gets the general text as the title. Otherwise the
    // message leads and the general text follows as a coloured line; both of these lines carry
    // empty amounts.
    if (message.isEmpty())
        hint->setTitle(notEnough);
    else
    {
        hint->addLine(message, {}, {}, HintDataResource::LINE_KEEP_WHEN_EMPTY);
        hint->addLine(kNotEnoughMessageColour + notEnough, {}, {}, HintDataResource::LINE_KEEP_WHEN_EMPTY);
    }
    // The amounts are what is missing, not the full need: 3 needed and 1 held shows 2.
    hint->addLine(RBS::String(), shortage.characters, shortage.resources, HintDataResource::LINE_ALWAYS_RED);
    return hint;
}

void Input::undoLastOrder()
{
    Location* world = Location::getInstance();
    if (!isEnabledInTree() || !world)
        return;
    // The kind of order decides, not its age: an attack is taken back even if work was ordered
    // after it, and one click does not undo both.
    if (!world->cancelLastAttackOrder())
        world->cancelLastWorkOrder();
}

void Input::setObjectFilter(bool onlyListed, const RBS::String& names)
{
    m_filterOn = true;
    m_filterOnlyListed = onlyListed;
    // Names of an earlier filter must not carry over. With the new names "gate, well,,gate" the
    // set ends up holding gate and well. The hovered workplace is not tested again here, but the
    // next click searches anew and applies the filter.
    m_filterNames.clear();
    split(names, ",", m_filterNames, true, true);
}

void Input::onObjectRemoved(Object* object)
{
    if (m_hoveredWorkplace == object)
        m_hoveredWorkplace = nullptr;
    if (m_pressedWorkplace == object)
        m_pressedWorkplace = nullptr;
    // The enemy is matched through its Object, which calls into the stored pointer. The removal
    // must therefore be announced while the enemy still exists.
    if (m_hoveredEnemy && &m_hoveredEnemy->getObject() == object)
        m_hoveredEnemy = nullptr;
}

} // namespace Game
