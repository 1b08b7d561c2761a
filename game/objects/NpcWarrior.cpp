/*
 * Keeps a road blocked until an upgrade or repair of the named barracks relieves the post. The
 * event opens the lock nodes and takes a resident of the barracks, who waits hidden at the first
 * lock node. While the post is in STATE_RELIEVED, update looks for a way home each frame; once
 * there is one, the character appears, walks home and the post goes to STATE_GONE. setState keeps
 * picture, node locks and hint in line with the state, and m_warrior is set only while a character
 * is waiting.
 */
#include "game/objects/NpcWarrior.h"

#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/Random.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/PictureHL.h"
#include "game/interface/HintDataText.h"
#include "game/objects/Character.h"
#include "game/objects/Hut.h"
#include "game/objects/PictureHighlight.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/Terrain.h"

namespace Game {

namespace {

constexpr float kWarriorPictureDepth = 0.01f;
constexpr unsigned kWarriorOutlineColour = 0xFF00FF00u;
const eEvent kBarracksEvents[] = {EVENT_OBJECT_UPGRADED, EVENT_OBJECT_REPAIRED};

} // namespace

NpcWarrior::NpcWarrior() = default;

NpcWarrior::~NpcWarrior() = default;

void NpcWarrior::init()
{
    Workplace::init();
    m_picture = UI::createControl<cPictureHL>(getBodyLayer());
    m_hint = std::make_unique<HintDataText>();
}

void NpcWarrior::deinit()
{
    subscribeBarracks(false);
    Workplace::deinit();
}

void NpcWarrior::subscribeBarracks(bool on)
{
    // A post without a barracks name subscribes to nothing, and deinit passes through the same
    // test.
    EventManager* bus = EventManager::getInstance();
    if (!bus || m_inflictor.isEmpty())
        return;
    for (const eEvent event : kBarracksEvents)
    {
        EventListener* listener = makeEventListener(this, &NpcWarrior::onBarracksEvent);
        if (on)
            bus->subscribe(event, m_inflictor, listener);
        else
            bus->unsubscribe(event, m_inflictor, listener);
    }
}

void NpcWarrior::loadAppearance(const iIni& ini)
{
    Workplace::loadAppearance(ini);
    m_picture->load(ini, "PICTURE");
    m_picture->setPosition(Vector2(0.0f, 0.0f));
    m_picture->setDepth(kWarriorPictureDepth);
    m_baseHighlightAlpha = m_picture->getHighlightAlpha();
    fromString(m_clickArea, ini.getValue("COMMON", "click_area"));
    // The title and message keys read here are defaults that loadPlacement may replace, so this
    // has to run first.
    m_title = getDisplayName();
    m_barracksHoverKey = ini.getValue("MESSAGES", "barracks_hover");
    m_barracksClickKey = ini.getValue("MESSAGES", "barracks_click");
    m_noWayHoverKey = ini.getValue("MESSAGES", "no_way_hover");
    m_noWayClickKey = ini.getValue("MESSAGES", "no_way_click");
}

void NpcWarrior::loadPlacement(const iXml& element)
{
    Workplace::loadPlacement(element);
    // takeWarrior and checkWay both use the first lock node without testing for an empty list, so
    // this check is what they rely on.
    ensure(!getLockNodes().empty(), "The lock node list can't be empty.");
    m_inflictor = element.getAttribute("inflictor");
    if (!m_inflictor.isEmpty())
    {
        parseInflictor(m_inflictor, &m_inflictorLevel);
        // Subscribing needs only the name; the barracks object itself is looked up when an event
        // arrives.
        subscribeBarracks(true);
    }
    const RBS::String title = getLocalizedText(element.getAttribute("title"));
    if (!title.isEmpty())
        m_title = title;
    replaceIfGiven(m_barracksHoverKey, element, "msg_barracks_hover");
    replaceIfGiven(m_barracksClickKey, element, "msg_barracks_click");
    replaceIfGiven(m_noWayHoverKey, element, "msg_no_way_hover");
    replaceIfGiven(m_noWayClickKey, element, "msg_no_way_click");
}

void NpcWarrior::onLoaded()
{
    Workplace::onLoaded();
    // Applies the starting state once nodes and texts are loaded, so that locks, picture and hint
    // agree with it.
    setState(m_state);
    if (m_picture->getFrameCount() > 1)
        m_picture->setAnimationTime(Math::random(m_picture->getAnimationLength()));
}

// Only STATE_GUARDING holds the nodes locked, and only STATE_GONE hides the picture, so a relieved
// post is still seen while its road is open.
void NpcWarrior::setState(int state)
{
    if (state == STATE_GONE)
        m_picture->hide();
    else
        m_picture->show();
    if (state == STATE_GUARDING)
        lockNodes();
    else
        unlockNodes();
    // Has to be set before updateHint, which picks its text by m_state.
    m_state = state;
    updateHint();
}

void NpcWarrior::updateHint()
{
    // The hint is rebuilt from nothing at each state change, so the line of the earlier state does
    // not remain beside the new one.
    m_hint->clear();
    m_hint->setTitle(m_title);
    m_hint->addLine(getLocalizedText(m_state == STATE_GUARDING ? m_barracksHoverKey : m_noWayHoverKey));
}

void NpcWarrior::onBarracksEvent(eEvent, const RBS::String&, const ParamList& params)
{
    if (!acceptsInflictorLevel(m_inflictorLevel, params))
        return;
    // A second event while relieved would take another character and strand the first one.
    if (m_state == STATE_RELIEVED && m_warrior)
        return;
    // Opens the nodes before checkWay searches the road, so the post's own locks do not count
    // against the way home.
    setState(STATE_RELIEVED);
    takeWarrior();
    if (!m_warrior)
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("The warrior post \"%1%\": its barracks \"%2%\" has no character to relieve it; the "
                                 "road opens without one.",
                                 getName(), m_inflictor));
        setState(STATE_GONE);
        return;
    }
    // Tried at once, so with the road already open the character leaves during this call and not
    // at the next update.
    checkWay();
}

// Leaves m_warrior null if the world, the hut, a resident or its Character is missing; the caller
// takes null as nobody to send. A character that is found stays hidden until releaseWarrior shows
// it.
void NpcWarrior::takeWarrior()
{
    const Location* world = Location::getInstance();
    const auto* barracks = dynamic_cast<const Hut*>(world ? world->findObject(m_inflictor) : nullptr);
    iCharacter* resident = barracks ? barracks->getResidentForPost() : nullptr;
    m_warrior = resident ? dynamic_cast<Character*>(&resident->getObject()) : nullptr;
    if (!m_warrior)
        return;
    m_warrior->placeAtNode(getLockNodes().front());
    m_warrior->stand();
    m_warrior->hide();
}

void NpcWarrior::checkWay()
{
    Location* world = Location::getInstance();
    if (!world || !m_warrior)
        return;
    float distance = 0.0f;
    // Only whether a path exists matters here; the distance is not used.
    if (world->getRoadGraph().getDistance(getLockNodes().front(), m_warrior->getHomeNode(), &distance, false))
    {
        releaseWarrior();
        setState(STATE_GONE);
    }
}

void NpcWarrior::releaseWarrior()
{
    m_warrior->show();
    m_warrior->returnHome();
    // Letting go of the pointer ends the post's interest: onObjectReleased ignores this character
    // from now on.
    m_warrior = nullptr;
}

void NpcWarrior::onObjectReleased(Object* object)
{
    Workplace::onObjectReleased(object);
    if (!m_warrior || object != m_warrior)
        return;
    // If the waiting character is destroyed, the pointer must not outlive it. The post then goes
    // too, because checkWay returns early without a warrior and would leave it in STATE_RELIEVED.
    m_warrior = nullptr;
    if (m_state == STATE_RELIEVED)
        setState(STATE_GONE);
}

void NpcWarrior::update()
{
    Workplace::update();
    // Polled each frame, since the way home can open through changes the post receives no event
    // for.
    if (m_state == STATE_RELIEVED)
        checkWay();
    applyPictureHighlight(*m_picture, *this, m_baseHighlightAlpha);
    m_picture->advanceAnimation(getGameDelta());
}

bool NpcWarrior::hitTest(const Vector2& point) const
{
    // Moves the point into the post's own coordinates: a click at (50, 70) on a post at (40, 40)
    // is tested as (10, 30). A post that is gone takes no clicks.
    return isVisibleInTree() && m_state != STATE_GONE && Math::pointInPolygon(point - getPosition(), m_clickArea);
}

RBS::String NpcWarrior::getRefusalMessage() const
{
    // Follows the same split as the hint: the barracks text while guarding, the no-way text
    // afterwards.
    return getLocalizedText(m_state == STATE_GUARDING ? m_barracksClickKey : m_noWayClickKey);
}

iHintData* NpcWarrior::getHintData() { return m_state == STATE_GONE ? nullptr : m_hint.get(); }

void NpcWarrior::drawDebugOutline()
{
    Workplace::drawDebugOutline();
    debugDrawPolygon(m_clickArea, getPosition(), Color(kWarriorOutlineColour));
}

} // namespace Game
