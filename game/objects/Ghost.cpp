/*
 * Puts a blocker on the road and takes it away once its inflictor building reports a fitting
 * upgrade or repair. Loading reads the pictures, click polygon, message keys and inflictor text;
 * link resolution then looks the inflictor up, subscribes to its events and enters the starting
 * state. From then on m_ghostState decides whether nodes are locked, pictures shown and clicks
 * hit. Both init and loadAppearance must have run before onResolveLinks, which fills the hint and
 * uses the pictures they create.
 */
#include "game/objects/Ghost.h"

#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iXml.h"
#include "engine/ui/PanelFX.h"
#include "game/interface/HintDataText.h"
#include "game/objects/Building.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Terrain.h"

namespace Game {

namespace {

constexpr unsigned kGhostOutlineColour = 0xFF00FFFFu;
// The building events that may lift the ghost.
constexpr eEvent kInflictorEvents[] = {EVENT_OBJECT_UPGRADED, EVENT_OBJECT_REPAIRED};

} // namespace

// Constructor and destructor are defined here because the header only forward declares
// HintDataText, and the unique_ptr member needs the complete type to delete it.
Ghost::Ghost() = default;

Ghost::~Ghost() = default;

void Ghost::init()
{
    Workplace::init();
    m_hint = std::make_unique<HintDataText>();
    // Level data may bind scripts to these; the ghost never fires them.
    for (const char* event : {"cleared", "restored", "taken", "stolen"})
        registerEvent(event);
}

void Ghost::deinit()
{
    // The flag is set only in onResolveLinks, so a ghost torn down before that has no subscription
    // to undo.
    if (m_inflictorIsBuilding)
        subscribeInflictor(false);
    Workplace::deinit();
}

void Ghost::subscribeInflictor(bool on)
{
    EventManager* bus = EventManager::getInstance();
    if (!bus)
        return;
    // Each call builds its listener anew, so both branches must use the same event, name and
    // method for the removal to match the subscription.
    for (const eEvent event : kInflictorEvents)
        if (on)
            bus->subscribe(event, m_inflictorName, makeEventListener(this, &Ghost::onInflictorEvent));
        else
            bus->unsubscribe(event, m_inflictorName, makeEventListener(this, &Ghost::onInflictorEvent));
}

// ---- loading ------------------------------------------------------------------------------------

void Ghost::loadAppearance(const iIni& ini)
{
    Workplace::loadAppearance(ini);
    m_pictures = createEffectPictures(getBodyLayer(), ini, "PICTURE");
    fromString(m_clickArea, ini.getValue("COMMON", "click_area"));
    m_hoverMessage = ini.getValue("MESSAGES", "hover");
    m_clickMessage = ini.getValue("MESSAGES", "click");
}

void Ghost::loadPlacement(const iXml& element)
{
    Workplace::loadPlacement(element);
    m_inflictorName = element.getAttribute("inflictor");
    ensure(!m_inflictorName.isEmpty(), "Inflictor should be set.");
}

void Ghost::onResolveLinks()
{
    Workplace::onResolveLinks();
    parseInflictor(m_inflictorName, &m_inflictorLevel);
    const Location* world = Location::getInstance();
    const Object* inflictor = world ? world->findObject(m_inflictorName) : nullptr;
    if (!inflictor)
        raiseLoadError(RBS::format("Can't find an inflictor '%1%'.", m_inflictorName));
    // Any other kind of inflictor is accepted but never lifts the ghost.
    m_inflictorIsBuilding = dynamic_cast<const Building*>(inflictor) != nullptr;
    if (m_inflictorIsBuilding)
        subscribeInflictor(true);
    composeHint();
    setState(m_ghostState);
    // setState has just started an animated show or hide; the plain call settles the pictures at
    // once, so the level opens without a fade.
    if (m_ghostState == STATE_PRESENT)
        m_pictures->showAll();
    else
        m_pictures->hideAll();
    m_pictures->setRandomPhase();
}

void Ghost::composeHint()
{
    // Clearing first keeps a repeated call from stacking a second hover line under the title.
    m_hint->clear();
    m_hint->setTitle(getDisplayName());
    m_hint->addLine(getLocalizedText(m_hoverMessage));
}

// ---- states -------------------------------------------------------------------------------------

void Ghost::setState(int state)
{
    // A value other than the two states is stored without touching pictures or locks.
    if (state == STATE_PRESENT)
    {
        m_pictures->showAllAnimated();
        lockNodes();
    }
    else if (state == STATE_GONE)
    {
        m_pictures->hideAllAnimated();
        unlockNodes();
    }
    m_ghostState = state;
}

// The subscription lasts until deinit, so later upgrades still arrive here after the ghost has
// gone; the state test drops them.
void Ghost::onInflictorEvent(eEvent, const RBS::String&, const ParamList& params)
{
    // Gone is final.
    if (m_ghostState == STATE_PRESENT && acceptsInflictorLevel(m_inflictorLevel, params))
        setState(STATE_GONE);
}

// ---- every frame --------------------------------------------------------------------------------

void Ghost::update()
{
    Workplace::update();
    applyHighlight(*m_pictures, isHovered() || isBlinking());
}

// ---- queries ------------------------------------------------------------------------------------

bool Ghost::hitTest(const Vector2& point) const
{
    // The polygon is relative to the ghost: at position (300, 200) a click on (310, 205) is tested
    // as (10, 5).
    return isVisible() && isEnabled() && m_ghostState == STATE_PRESENT &&
           Math::pointInPolygon(point - getPosition(), m_clickArea);
}

RBS::String Ghost::getRefusalMessage() const { return getLocalizedText(m_clickMessage); }

// The ghost keeps ownership; the pointer is valid only as long as m_hint holds the object.
iHintData* Ghost::getHintData() { return m_hint.get(); }

void Ghost::drawDebugOutline()
{
    Workplace::drawDebugOutline();
    debugDrawPolygon(m_clickArea, getPosition(), Color(kGhostOutlineColour));
}

} // namespace Game
