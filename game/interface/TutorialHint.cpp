/*
 * Shows hints that live as UI controls and delete themselves. The base class handles the window,
 * the one-time finished signal and the subscription to removed objects; the static kind adds
 * arrows over workplaces or at fixed positions, and a click filter. Closing and deleting are
 * separate: close() starts the hiding and lifts the filter, and update() deletes the hint once
 * window and arrows are invisible.
 */
#include "game/interface/TutorialHint.h"

#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/interface/TutorialArrow.h"
#include "game/interface/TutorialPanel.h"
#include "game/objects/Workplace.h"
#include "game/world/Input.h"
#include "game/world/Location.h"
#include "game/world/Terrain.h"
#include "game/world/iWorkplace.h"

namespace Game {

namespace {

using HintHandler = MethodDelegate0<TutorialHint, void>;
using HintRemovedHandler = MethodDelegate1<TutorialHint, void, Object*>;

} // namespace

RBS::String levelHintsFile() { return RBS::format("levels/%02d/hints.ini", currentLevel()); }

// ---- TutorialHint ---------------------------------------------------------------------------------

bool TutorialHint::isMouseOver() const
{
    return m_window && m_window->isActive() && m_window->isVisible() &&
           m_window->containsPoint(m_window->getMousePosition());
}

void TutorialHint::deinit()
{
    // Covers a hint taken down before it finished; fireFinished() does nothing if the signal has
    // already gone out.
    fireFinished();
    if (m_watchingWorld)
        if (Location* world = Location::getInstance())
            world->objectRemoved.remove(new HintRemovedHandler(this, &TutorialHint::onRemoved));
    m_watchingWorld = false;
    UI::cControl::deinit();
}

void TutorialHint::showWindow(const Vector2& position, const RBS::String& text, bool withButton)
{
    m_window = UI::createControl<TutorialPanel>(this);
    // The handler given to setup() sends finished, whereas the button handler below merely starts
    // close().
    m_window->setup(position, text, withButton, new HintHandler(this, &TutorialHint::fireFinished));
    m_window->buttonPressed.add(new HintHandler(this, &TutorialHint::onWindowButton));
    m_window->appear(true);
}

void TutorialHint::onWindowButton() { close(); }

void TutorialHint::closeWindow()
{
    // Set even without a window, since update() relies on it to start waiting for the deletion.
    m_closed = true;
    if (!m_window)
        return;
    m_window->finishAnimation();
    m_window->disappear(true);
}

void TutorialHint::deleteWhenHidden(bool markersHidden)
{
    if (!m_closed || !markersHidden || (m_window && m_window->isVisible()))
        return;
    fireFinished();
    // Treat the object as gone after this: a caller must not touch a member afterwards, and
    // update() makes this call its last step.
    UI::deleteControl(this);
}

void TutorialHint::fireFinished()
{
    if (m_finishedFired)
        return;
    // Set before firing, so a listener that leads back here, for instance by deleting the hint,
    // does not cause a second signal.
    m_finishedFired = true;
    finished.fire(this);
}

void TutorialHint::watchWorld()
{
    Location* world = Location::getInstance();
    // A repeated call would otherwise subscribe twice, while deinit() unsubscribes once.
    if (!world || m_watchingWorld)
        return;
    world->objectRemoved.add(new HintRemovedHandler(this, &TutorialHint::onRemoved));
    m_watchingWorld = true;
}

void TutorialHint::hideArrow(TutorialArrow& arrow)
{
    arrow.finishAnimation();
    arrow.disappear(false);
}

// ---- TutorialHintStatic ---------------------------------------------------------------------------

RBS::String TutorialHintStatic::getHintsFile() const { return levelHintsFile(); }

void TutorialHintStatic::init()
{
    const RBS::String file = getHintsFile();
    iFileManager* files = iFileManager::getInstance();
    if (files && files->exists(file))
        load(*iResourceManager::getInstance()->getIni(file), getSection());
    watchWorld();
    createArrows();
    if (m_arrows.empty())
    {
        // Nothing to point at: the hint never shows and goes at its first update.
        m_closed = true;
        // No click filter has been set at this point, and deinit() leaves the filter alone because
        // m_closed is set.
        return;
    }
    showWindow(m_windowPosition, getLocalizedText(formatText(m_windowText)), m_windowButton);
    setClickFilter();
}

void TutorialHintStatic::load(const iIni& ini, const RBS::String& section)
{
    UI::cControl::load(ini, section);
    fromString(m_windowPosition, ini.getValue(section, "window_position"));
    fromString(m_windowText, ini.getValue(section, "window_text"));
    fromString(m_windowButton, ini.getValue(section, "window_button"));
    std::vector<RBS::String> positions;
    split(ini.getValue(section, "arrow_positions"), ";", positions, true, true);
    for (const RBS::String& text : positions)
    {
        Vector2 position;
        fromString(position, text);
        m_arrowPositions.push_back(position);
    }
    fromString(m_lockedObjects, ini.getValue(section, "locked_objects"));
    fromString(m_unlockedObjects, ini.getValue(section, "unlocked_objects"));
    fromString(m_lockTutorial, ini.getValue(section, "lock_tutorial"));
    fromString(m_displayTime, ini.getValue(section, "display_time"));
}

void TutorialHintStatic::createArrows()
{
    if (const Location* world = Location::getInstance())
    {
        const Vector2 centre = world->getTerrain() ? world->getTerrain()->screenCentreToWorld() : Vector2();
        for (iWorkplace* workplace : world->getWorkplaces())
        {
            if (!isTarget(*workplace))
                continue;
            const auto* kind = dynamic_cast<const Workplace*>(&workplace->getObject());
            const Vector2 offset = kind ? kind->getHintPosTop() : Vector2();
            // Makes the world position relative to the screen centre: a workplace at (300, 200)
            // with offset (0, -40) and centre (250, 100) puts the arrow at (50, 60). It is
            // computed once, so the arrow does not follow a later change of the centre.
            addArrow(workplace, workplace->getObject().getPosition() + offset - centre);
        }
    }
    // Fixed arrows have no target, so checkArrows() passes them by and the remaining count cannot
    // reach 0 while the hint has one.
    for (const Vector2& position : m_arrowPositions)
        addArrow(nullptr, position);
    m_remainingArrows = int(m_arrows.size());
}

void TutorialHintStatic::addArrow(iWorkplace* target, const Vector2& position)
{
    auto* arrow = UI::createControl<TutorialArrow>(this);
    arrow->setup(position, DIRECTION_DOWN, 0);
    arrow->appear(false);
    m_arrows.push_back({target, arrow, false});
}

void TutorialHintStatic::setClickFilter()
{
    Input* input = Input::getInstance();
    if (m_lockedObjects == "*")
    {
        m_pausesTimer = true;
        if (input)
            input->setObjectFilter(true, m_unlockedObjects);
    }
    else if (input)
        input->setObjectFilter(false, m_lockedObjects);
}

void TutorialHintStatic::update()
{
    UI::cControl::update();
    if (!m_closed)
    {
        m_displayTime -= getGameDelta();
        checkArrows();
        // The display time matters just for hints without a button; a hint whose last arrow was
        // dropped closes either way.
        if ((!m_windowButton && m_displayTime <= 0.0f) || m_remainingArrows == 0)
            close();
    }
    // Tested again instead of using else, so a hint closed just above can go in the same update if
    // it is already hidden.
    if (!m_closed)
        return;
    bool arrowsHidden = true;
    for (const sArrow& entry : m_arrows)
        arrowsHidden = arrowsHidden && !entry.arrow->isVisible();
    deleteWhenHidden(arrowsHidden);
}

void TutorialHintStatic::checkArrows()
{
    for (sArrow& entry : m_arrows)
        if (!entry.done && entry.target && !isTarget(*entry.target))
            dropArrow(entry);
}

void TutorialHintStatic::dropArrow(sArrow& entry)
{
    hideArrow(*entry.arrow);
    // The flag keeps the arrow from being counted twice, and nulling the target drops a pointer to
    // a workplace that may be leaving the world. The entry itself stays, since update() still
    // waits for its arrow to hide.
    entry.done = true;
    entry.target = nullptr;
    --m_remainingArrows;
}

// A target that leaves the world is no target any more.
void TutorialHintStatic::onObjectRemoved(Object* object)
{
    for (sArrow& entry : m_arrows)
        if (!entry.done && entry.target && &entry.target->getObject() == object)
            dropArrow(entry);
}

void TutorialHintStatic::deinit()
{
    // After close() the filter is already cleared and a tutorial step may have set its own since,
    // so it is left alone.
    if (!m_closed)
        if (Input* input = Input::getInstance())
            input->clearObjectFilter();
    TutorialHint::deinit();
}

void TutorialHintStatic::close()
{
    if (m_closed)
        return;
    closeWindow();
    for (const sArrow& entry : m_arrows)
        if (!entry.done)
            hideArrow(*entry.arrow);
    if (Input* input = Input::getInstance())
        input->clearObjectFilter();
}

} // namespace Game
