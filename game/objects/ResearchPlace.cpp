/*
 * Carries a one-time research site from loading to completion. Rules, appearance and placement
 * each fill part of one work order, and once loaded the place derives its lock weight, score and
 * hint from it. Entering the ready state offers that order; the work callbacks then move the state
 * through ordered and researching to researched, or back to ready on a cancel. Finishing awards
 * the score and announces the event other objects listen for. The state also decides whether the
 * icon, hint and click area respond, and a linked inflictor's event can show the place.
 */
#include "game/objects/ResearchPlace.h"

#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/PanelFX.h"
#include "game/interface/ActionIcon.h"
#include "game/interface/HintDataResource.h"
#include "game/objects/Building.h"
#include "game/objects/RulesValues.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Storage.h"
#include "game/world/Terrain.h"
#include "game/world/iLevel.h"

#include <cmath>

namespace Game {

namespace {

constexpr unsigned kResearchOutlineColour = 0xFF00FFFFu;

// The events of the inflictor that show the place, by the inflictor's class.
std::vector<eEvent> eventsOf(const Object& inflictor)
{
    // Tested before the type switch so that every class derived from Building is caught, whatever
    // type it reports.
    if (dynamic_cast<const Building*>(&inflictor))
        return {EVENT_OBJECT_UPGRADED, EVENT_OBJECT_REPAIRED};
    switch (inflictor.getType())
    {
    case OBJECT_TYPE_OBSTACLE:
        return {EVENT_OBJECT_CLEARED};
    case OBJECT_TYPE_NPC_CYCLOCLOPE:
        return {EVENT_CYCLOPS_ACTIVATED};
    case OBJECT_TYPE_RESEARCH_PLACE:
        return {EVENT_OBJECT_RESEARCHED};
    default:
        // With no events the place subscribes to nothing, so this inflictor never shows it.
        return {};
    }
}

} // namespace

ResearchPlace::ResearchPlace() = default;

ResearchPlace::~ResearchPlace() = default;

void ResearchPlace::init()
{
    Workplace::init();
    m_actionIcon = UI::createControl<ActionIcon>(getOverlayLayer());
    m_actionIcon->hide();
    // Must exist before onLoaded(), which composes its text.
    m_hint = std::make_unique<HintDataResource>();
    registerEvent("researched");
}

void ResearchPlace::deinit()
{
    subscribeInflictor(false);
    Workplace::deinit();
}

void ResearchPlace::subscribeInflictor(bool on)
{
    EventManager* bus = EventManager::getInstance();
    if (!bus)
        return;
    // Both directions walk the same event list under the same name, so neither may change between
    // subscribing and unsubscribing. Without a linked inflictor the list is empty and nothing
    // happens.
    for (const eEvent event : m_inflictorEvents)
        if (on)
            bus->subscribe(event, m_inflictorName, makeEventListener(this, &ResearchPlace::onInflictorEvent));
        else
            bus->unsubscribe(event, m_inflictorName, makeEventListener(this, &ResearchPlace::onInflictorEvent));
}

// ---- loading ------------------------------------------------------------------------------------

void ResearchPlace::loadParameters(const iIni& rules, const RBS::String& section)
{
    Workplace::loadParameters(rules, section);
    m_researchOrder.owner = this;
    m_researchOrder.kind = kOrderResearch;
    // Animation and time are only reset here; loadAppearance() and loadPlacement() fill them in,
    // so the rules must be loaded before those two or their values are lost.
    m_researchOrder.animation.clear();
    m_researchOrder.offset = Vector2();
    m_researchOrder.time = 0.0f;
    readCounts<eCharacter, CHARACTER_COUNT>(m_researchOrder.characters, rules, section, "need_");
}

void ResearchPlace::loadAppearance(const iIni& ini)
{
    Workplace::loadAppearance(ini);
    m_pictures = createEffectPictures(getBodyLayer(), ini, "PICTURE");
    Vector2 markPosition;
    fromString(markPosition, ini.getValue("COMMON", "upgrade_mark_pos"));
    // The icon is made in init(), which therefore has to run before the appearance is loaded.
    m_actionIcon->setPosition(markPosition);
    fromString(m_clickArea, ini.getValue("COMMON", "click_area"));
    m_researchOrder.animation = ini.getValue("COMMON", "work_animation");
}

void ResearchPlace::loadPlacement(const iXml& element)
{
    Workplace::loadPlacement(element);
    m_inflictorName = element.getAttribute("inflictor");
    m_goalName = element.getAttribute("goal");
    // The goal is switched off as soon as the placement is read; an empty name touches no goal.
    if (iLevel* level = iLevel::getInstance(); level && !m_goalName.isEmpty())
        level->setGoalActive(m_goalName, false);
    // A time that does not read is refused rather than taken as an instant research.
    const RBS::String& time = element.getAttribute("time");
    // A missing time is accepted and leaves the 0 set by loadParameters().
    if (!time.isEmpty() && !readSeconds(time, m_researchOrder.time))
        raiseLoadError(RBS::format("The research time '%1%' is not a time.", time));
    if (element.hasAttribute("resources"))
        parseResourceList(m_researchOrder.cost, element.getAttribute("resources"));
    parseNodeList(m_researchOrder.workNodes, element.getAttribute("work_nodes"), false, "work");
    checkNodeCount(m_researchOrder, "research");
}

void ResearchPlace::onLoaded()
{
    Workplace::onLoaded();
    // The pictures take their look at once here, before setState() below asks for the animated
    // change.
    if (m_researchState == STATE_RESEARCHED)
        m_pictures->hideAll();
    else
        m_pictures->showAll();
    // Set before setState() below, which locks the nodes when the place is ready.
    setLockWeight(getOrderWeight(m_researchOrder));
    // A time of 12.7 with a cost summing to 5 gives 12 + 5 = 17, since the time's fraction is cut
    // off before adding. This is only the default handed to the level's scoring, and the score
    // itself when there is no level.
    const uint32_t byDefault =
        wholeScore(std::trunc(double(m_researchOrder.time)) + double(sumOf(m_researchOrder.cost)));
    const iLevel* level = iLevel::getInstance();
    m_score = level ? level->getScoring("OBJECTS", getKindName(), byDefault) : byDefault;
    composeHint();
    setState(m_researchState);
    m_pictures->setRandomPhase();
}

void ResearchPlace::composeHint()
{
    // Emptied first so that composing again does not add a second line.
    m_hint->clear();
    m_hint->setTitle(getDisplayName());
    m_hint->addLine(getLocalizedText("hint_research"), m_researchOrder.characters, m_researchOrder.cost,
                    HintDataResource::LINE_RED_WHEN_LACKING);
}

void ResearchPlace::onResolveLinks()
{
    Workplace::onResolveLinks();
    if (m_inflictorName.isEmpty())
        return;
    // Comes before the lookup and the subscription because both use the name as this call leaves
    // it, and the level is kept for onInflictorEvent().
    parseInflictor(m_inflictorName, &m_inflictorLevel);
    const Location* world = Location::getInstance();
    const Object* inflictor = world ? world->findObject(m_inflictorName) : nullptr;
    // A name that matches no object is a load error, since the place would otherwise wait for an
    // event that cannot come.
    if (!inflictor)
        raiseLoadError(RBS::format("Can't find an inflictor '%1%'.", m_inflictorName));
    m_inflictorEvents = eventsOf(*inflictor);
    subscribeInflictor(true);
}

// ---- states -------------------------------------------------------------------------------------

void ResearchPlace::setState(int state)
{
    // Ordered and researching have no branch: the pictures stay and the nodes remain locked until
    // the research is done, so a cancelled order finds the place still blocking.
    if (state == STATE_READY)
    {
        m_pictures->showAllAnimated();
        prepareWork(m_researchOrder);
        lockNodes();
    }
    else if (state == STATE_RESEARCHED)
    {
        m_pictures->hideAllAnimated();
        unlockNodes();
    }
    // Stored last, so the calls above still see the state being left.
    m_researchState = state;
}

void ResearchPlace::onWorkOrdered(const WorkParams& order)
{
    Workplace::onWorkOrdered(order);
    if (order.kind == kOrderResearch)
        setState(STATE_ORDERED);
}

void ResearchPlace::onWorkCancelled(const WorkParams& order)
{
    Workplace::onWorkCancelled(order);
    // Only a paid order goes back to ready: a researched place stays researched.
    if (order.kind == kOrderResearch && (m_researchState == STATE_ORDERED || m_researchState == STATE_RESEARCHING))
        setState(STATE_READY);
}

void ResearchPlace::onWorkStarted(const WorkParams& order)
{
    Workplace::onWorkStarted(order);
    if (order.kind == kOrderResearch)
        setState(STATE_RESEARCHING);
}

void ResearchPlace::onWorkFinished(const WorkParams& order)
{
    Workplace::onWorkFinished(order);
    if (order.kind != kOrderResearch)
        return;
    // The state changes before the score and the events, so whoever hears of the research finds
    // the place already researched and its nodes unlocked.
    setState(STATE_RESEARCHED);
    // The progress bar's position is relative to the place, hence the sum.
    if (iLevel* level = iLevel::getInstance())
        level->addScoreAt(m_score, getPosition() + getProgressBarPosition());
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_OBJECT_RESEARCHED, getName(), ParamList::getEmpty());
    fireEvent("researched");
}

void ResearchPlace::onInflictorEvent(eEvent, const RBS::String&, const ParamList& params)
{
    // An event for a level the placement did not ask for is ignored, and the place goes on
    // listening.
    if (acceptsInflictorLevel(m_inflictorLevel, params))
        show();
}

// ---- every frame --------------------------------------------------------------------------------

void ResearchPlace::update()
{
    Workplace::update();
    applyHighlight(*m_pictures, isHovered() || isBlinking());
    updateActionIcon();
}

void ResearchPlace::updateActionIcon()
{
    // Checked every frame, so the icon leaves as soon as the place is ordered and returns after a
    // cancel.
    if (m_researchState != STATE_READY)
    {
        m_actionIcon->hide();
        return;
    }
    m_actionIcon->show();
    m_actionIcon->setAction(WORK_ACTION_RESEARCH);
    m_actionIcon->setHovered(isHovered());
    const Storage* storage = Storage::getInstance();
    const Location* world = Location::getInstance();
    // Both the cost and the characters must be there: enough resources with too few characters
    // still greys the icon. Where storage or location is absent, that half counts as met.
    const bool possible = (!storage || storage->hasResources(m_researchOrder.cost)) &&
                          (!world || world->hasCharacters(m_researchOrder.characters));
    m_actionIcon->setDisabled(!possible);
}

// ---- queries ------------------------------------------------------------------------------------

bool ResearchPlace::hitTest(const Vector2& point) const
{
    if (!isVisible() || !isEnabled())
        return false;
    // The click area is relative to the place: at (300, 200) a point (310, 190) becomes (10, -10).
    // The icon test shifts once more, so with the icon at (0, -40) it receives (10, 30).
    const Vector2 local = point - getPosition();
    if (m_researchState != STATE_RESEARCHED && Math::pointInPolygon(local, m_clickArea))
        return true;
    // The icon may reach outside the click area, so it is tested separately, and only while it is
    // shown.
    return m_researchState == STATE_READY && m_actionIcon->hitTest(local - m_actionIcon->getPosition());
}

// The place keeps ownership of the hint; callers get a plain pointer that is valid only as long as
// the place is.
iHintData* ResearchPlace::getHintData() { return m_researchState == STATE_RESEARCHED ? nullptr : m_hint.get(); }

void ResearchPlace::drawDebugOutline()
{
    Workplace::drawDebugOutline();
    debugDrawPolygon(m_clickArea, getPosition(), Color(kResearchOutlineColour));
}

} // namespace Game
