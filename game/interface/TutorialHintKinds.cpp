/*
 * Hints of particular kinds differ in where their arrows and window go and in what closes them. A
 * static kind sets up its filter before init, loads its section and answers isTarget for each
 * workplace, while TutorialHintStatic makes and follows the arrows. Workplace and skill hints add
 * an event listener after the base init and take it off before the base deinit. The enemy hint
 * does its own loading, arrow and timing; its endings meet in close, which lets the enemy go, and
 * update then waits until everything is hidden.
 */
#include "game/interface/TutorialHintKinds.h"

#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "game/interface/HintHolder.h"
#include "game/interface/HintPopup.h"
#include "game/interface/SkillPanel.h"
#include "game/interface/TutorialArrow.h"
#include "game/objects/Enemy.h"
#include "game/objects/Object.h"
#include "game/world/Location.h"
#include "game/world/Terrain.h"
#include "game/world/iEnemy.h"
#include "game/world/iLevelLoop.h"

namespace Game {

namespace {

// "HINT_" and the kind's name in capitals.
template <class E>
RBS::String kindSection(E kind)
{
    // Must give the same name as the section that the manager's readKinds looks for, or a hint
    // would be shown for a section that does not exist.
    return "HINT_" + toString(kind).toUpper();
}

} // namespace

// ---- TutorialHintWorkplace ------------------------------------------------------------------------

TutorialHintWorkplace::TutorialHintWorkplace(UI::cControl* parent, iWorkplace& workplace, const RBS::String& file,
                                             const RBS::String& section)
    : TutorialHintSimple(parent, file.isEmpty() ? levelHintsFile() : file, section),
      m_workplace(&workplace),
      m_name(workplace.getObject().getName())
{}

void TutorialHintWorkplace::init()
{
    TutorialHintSimple::init();
    listen(true);
}

void TutorialHintWorkplace::deinit()
{
    listen(false);
    TutorialHintSimple::deinit();
}

// Subscribing and unsubscribing share this one call so that event, name and method stay the same
// for both. The name is the hint's own copy, so it can still unsubscribe after the workplace has
// left the world.
void TutorialHintWorkplace::listen(bool subscribe)
{
    listenToEvent(subscribe, EVENT_OBJECT_CLICKED, m_name, makeEventListener(this, &TutorialHintWorkplace::onClicked));
}

void TutorialHintWorkplace::onClicked(eEvent, const RBS::String&, const ParamList&) { close(); }

void TutorialHintWorkplace::onObjectRemoved(Object* object)
{
    // The base goes first and drops the arrow on the object; with the pointer cleared, isTarget
    // then matches no workplace.
    TutorialHintSimple::onObjectRemoved(object);
    if (m_workplace && &m_workplace->getObject() == object)
        m_workplace = nullptr;
}

// ---- TutorialHintSkill ----------------------------------------------------------------------------

void TutorialHintSkill::init()
{
    TutorialHintStatic::init();
    listen(true);
}

void TutorialHintSkill::deinit()
{
    listen(false);
    TutorialHintStatic::deinit();
}

void TutorialHintSkill::listen(bool subscribe)
{
    listenToEvent(subscribe, EVENT_SKILL_ACTIVATED, RBS::String(),
                  makeEventListener(this, &TutorialHintSkill::onEvent));
}

void TutorialHintSkill::load(const iIni& ini, const RBS::String& section)
{
    TutorialHintStatic::load(ini, section);
    Vector2 windowOffset;
    Vector2 arrowOffset;
    fromString(windowOffset, ini.getValue(section, "window_offset"));
    fromString(arrowOffset, ini.getValue(section, "arrow_offset"));
    const iLevelLoop* loop = iLevelLoop::getInstance();
    const SkillPanel* panel = loop ? loop->getSkillPanel() : nullptr;
    const Terrain* terrain = Terrain::getInstance();
    Vector2 slot;
    // The slot is measured from the screen centre. If the panel converts to (500, 700), the centre
    // to (400, 300) and the slot lies at (30, 0) in the panel, the result is (130, 400); a
    // window_offset of (0, -50) then puts the window at (130, 350).
    if (panel && terrain)
        slot = terrain->screenToWorld(panel->getWorldPosition()) - terrain->screenCentreToWorld() +
               panel->getSlotPosition(m_skill);
    m_windowPosition = slot + windowOffset;
    // Positions have to be added during load, because init makes the arrows right after it.
    m_arrowPositions.push_back(slot + arrowOffset);
}

RBS::String TutorialHintSkill::formatText(const RBS::String& key) const { return RBS::format(key, toString(m_skill)); }

void TutorialHintSkill::onEvent(eEvent, const RBS::String&, const ParamList&)
{
    // Set before close: finished may follow from there, and the manager's onHintFinished picks its
    // next delay by wasActivated.
    m_activated = true;
    close();
}

// ---- TutorialHintCharacters -----------------------------------------------------------------------

TutorialHintCharacters::TutorialHintCharacters(UI::cControl* parent, eCharacter kind)
    : TutorialHintStatic(parent), m_kind(kind)
{
    // The list works as a filter for housesCharacters: the hint's own kind is its one non-zero
    // entry.
    m_kinds[size_t(kind)] = 1;
}

RBS::String TutorialHintCharacters::getSection() const { return kindSection(m_kind); }

// ---- TutorialHintResource -------------------------------------------------------------------------

TutorialHintResource::TutorialHintResource(UI::cControl* parent, eResource resource)
    : TutorialHintStatic(parent), m_resource(resource)
{
    m_resources[size_t(resource)] = 1;
}

RBS::String TutorialHintResource::getSection() const { return kindSection(m_resource); }

void TutorialHintResource::load(const iIni& ini, const RBS::String& section)
{
    TutorialHintStatic::load(ini, section);
    split(ini.getValue(section, "custom_objects"), ",", m_customObjects, true, true);
    const Location* world = Location::getInstance();
    const auto* stop =
        world ? dynamic_cast<const iWorkplace*>(world->findObject(ini.getValue(section, "stop_object").trim()))
              : nullptr;
    // Decided once, at loading. A stop object that starts to give the resource later does not end
    // a hint already open, but the next one gets no workplace arrows. Without custom objects the
    // stop object has no effect.
    m_stopped = !m_customObjects.empty() && stop && stop->givesResources(m_resources, true);
}

bool TutorialHintResource::isTarget(iWorkplace& workplace) const
{
    if (m_stopped)
        return false;
    if (m_customObjects.empty())
        return workplace.givesResources(m_resources, true);
    return m_customObjects.count(workplace.getObject().getName()) != 0 && workplace.givesResources(m_resources, true);
}

// ---- TutorialHintEnemy ----------------------------------------------------------------------------

namespace {

using LeaveHandler = MethodDelegate0<TutorialHintEnemy, void>;

} // namespace

// Values are loaded before the arrow and window that use them; without a hints file the member
// defaults stay. The enemy must still be set here, while later code copes with a null one.
void TutorialHintEnemy::init()
{
    const RBS::String file = levelHintsFile();
    iFileManager* files = iFileManager::getInstance();
    if (files && files->exists(file))
        load(*iResourceManager::getInstance()->getIni(file), "HINT_ENEMY");
    watchWorld();
    m_arrow = UI::createControl<TutorialArrow>(this);
    m_arrow->setup(getArrowPosition(), DIRECTION_DOWN, 0);
    m_arrow->appear(false);
    showWindow(m_windowPosition, getLocalizedText(m_windowText), m_windowButton);
    if (auto* enemy = dynamic_cast<Enemy*>(&m_enemy->getObject()))
        enemy->leaveListeners.add(new LeaveHandler(this, &TutorialHintEnemy::onEnemyLeaves));
}

void TutorialHintEnemy::deinit()
{
    forgetEnemy();
    TutorialHint::deinit();
}

void TutorialHintEnemy::load(const iIni& ini, const RBS::String& section)
{
    UI::cControl::load(ini, section);
    fromString(m_windowPosition, ini.getValue(section, "window_position"));
    fromString(m_windowText, ini.getValue(section, "window_text"));
    fromString(m_windowButton, ini.getValue(section, "window_button"));
    fromString(m_displayTime, ini.getValue(section, "display_time"));
}

// Sums the enemy's position, the terrain's offset and, when a hover popup exists, its top anchor.
// An enemy at (300, 200), terrain at (-50, 0) and an anchor of (0, -80) give (250, 120).
Vector2 TutorialHintEnemy::getArrowPosition() const
{
    if (!m_enemy)
        return {-100000.0f, -100000.0f};
    Object& body = m_enemy->getObject();
    const Terrain* terrain = Terrain::getInstance();
    Vector2 position = body.getPosition() + (terrain ? terrain->getWorldPosition() : Vector2());
    if (const auto* enemy = dynamic_cast<const Enemy*>(&body);
        enemy && enemy->getHintHolder() && enemy->getHintHolder()->getHoverPopup())
        position += enemy->getHintHolder()->getHoverPopup()->getTopAnchor();
    return position;
}

void TutorialHintEnemy::update()
{
    UI::cControl::update();
    if (m_closed)
    {
        // The hint may be deleted by this call, so update returns straight after it. Returning
        // before setPosition also keeps the arrow at its last place while it hides, as the enemy
        // is already forgotten.
        deleteWhenHidden(!m_arrow->isVisible());
        return;
    }
    m_displayTime -= getGameDelta();
    m_arrow->setPosition(getArrowPosition());
    // The display time counts only with a window button; without one the hint stays until
    // something happens to the enemy.
    if ((m_windowButton && m_displayTime <= 0.0f) || !m_enemy || !m_enemy->isAttackable() || m_enemy->isAttackOrdered())
        close();
}

// May be called repeatedly, for example by the leave listener and then by the world's removal
// signal: the second call finds no enemy and m_closed set.
void TutorialHintEnemy::close()
{
    forgetEnemy();
    if (m_closed)
        return;
    closeWindow();
    hideArrow(*m_arrow);
}

void TutorialHintEnemy::forgetEnemy()
{
    if (!m_enemy)
        return;
    if (auto* enemy = dynamic_cast<Enemy*>(&m_enemy->getObject()))
        enemy->leaveListeners.remove(new LeaveHandler(this, &TutorialHintEnemy::onEnemyLeaves));
    m_enemy = nullptr;
}

// An enemy that leaves the world is gone for the hint: it closes.
void TutorialHintEnemy::onObjectRemoved(Object* object)
{
    // The object must still be alive at this point, since close leads to forgetEnemy, which takes
    // the listener off the enemy.
    if (m_enemy && &m_enemy->getObject() == object)
        close();
}

} // namespace Game
