/*
 * Binds creation slots to concrete effects, characters, tutorials and panels, so that a caller
 * holding a Makers gets back an interface or base pointer, or nothing. The lambdas capture
 * nothing: a slot depends only on its arguments and on what is global when it is called. Effects
 * configured from an ini section go through one helper, which leaves no half-loaded control
 * behind.
 */
#include "game/world/Makers.h"

#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "game/effects/FxGoalComplete.h"
#include "game/effects/FxMedal.h"
#include "game/effects/FxPath.h"
#include "game/effects/FxSkillCharger.h"
#include "game/effects/FxSkillSlot.h"
#include "game/effects/FxTrophy.h"
#include "game/interface/RestartTutorialPanel.h"
#include "game/interface/SkipTutorialPanel.h"
#include "game/interface/StartTutorialPanel.h"
#include "game/interface/Tutorial.h"
#include "game/interface/TutorialHintManager.h"
#include "game/objects/Character.h"
#include "game/objects/MakeInitialised.h"
#include "game/world/Terrain.h"

#include <utility>

namespace Game {

namespace {

// The made effect loaded from the section; one whose load throws is deleted, and the error goes on.
template <class T>
T* loaded(T* made, const iIni& ini, const RBS::String& section)
{
    // The control already exists when load runs, so without the catch a failure would leave an
    // unloaded effect in the control tree.
    try
    {
        made->load(ini, section);
    }
    catch (...)
    {
        UI::deleteControl(made);
        throw;
    }
    return made;
}

Makers filledTable()
{
    Makers table;
    table.routePreview = [](UI::cControl* parent) -> iRoutePreview* { return UI::createControl<FxPath>(parent); };
    table.resident = [](Hut& home, const RBS::String& characterIni) -> iCharacter* {
        return makeInitialised<Character>(home, characterIni);
    };
    table.goalTrail = [](const Vector2& position, Goal& goal) {
        // Without a terrain the trail would have no parent to run it.
        if (!Terrain::getInstance())
            return;
        // The ini is fetched only past the terrain check, so a call without a terrain reads no
        // configuration.
        loaded(makeInitialised<FxGoalComplete>(position, goal),
               *iResourceManager::getInstance()->getIni("config/game/effects/goal_complete.ini"), "COMMON");
    };
    table.skillSlotEffects = [](UI::cControl* slot) -> std::pair<iSkillSlotEffect*, iSkillSlotEffect*> {
        const iIni& ini = *iResourceManager::getInstance()->getIni("config/game/interface/panel_skills.ini");
        // The charged effect is made and loaded before the active one, and the pair keeps that
        // order. Both read the same ini, each its own section.
        iSkillSlotEffect* charged = loaded(makeInitialised<FxSkillCharged>(slot), ini, "FX_CHARGED");
        return {charged, loaded(makeInitialised<FxSkillActive>(slot), ini, "FX_ACTIVE")};
    };
    table.chargerCharged = [](UI::cControl* parent, const iIni& ini, const RBS::String& section) {
        loaded(makeInitialised<FxSkillChargerCharged>(parent), ini, section);
    };
    table.chargerTakenBoom = [](UI::cControl* parent, const iIni& ini, const RBS::String& section) {
        loaded(makeInitialised<FxSkillChargerBoom>(parent), ini, section);
    };
    table.chargerTakenFly = [](const Vector2& start, const iIni& ini, const RBS::String& section) {
        // Without a terrain the trail would have no parent to run it.
        if (Terrain::getInstance())
            loaded(makeInitialised<FxSkillChargerFly>(start), ini, section);
    };
    table.medalStars = [](UI::cControl* parent, const iIni& ini, const RBS::String& section) -> iFxMedal* {
        // T is deduced as FxMedal, so load is called on the concrete class; the pointer becomes an
        // iFxMedal only on return.
        return loaded(UI::createControl<FxMedal>(parent), ini, section);
    };
    table.trophyPopup = [](UI::cControl* loop, eTrophy trophy, std::function<void()> finished) -> UI::cControl* {
        return makeInitialised<FxTrophy>(loop, trophy, std::move(finished));
    };
    // The control argument is ignored. The caller owns the tutorial through the unique_ptr, unlike
    // the raw pointers of the panel slots.
    table.tutorial = [](UI::cControl*) -> std::unique_ptr<iTutorial> { return std::make_unique<Tutorial>(); };
    table.tutorialHints = [](UI::cControl*) -> std::unique_ptr<iTutorialHints> {
        return std::make_unique<TutorialHintManager>();
    };
    table.skipTutorialPanel = [](UI::cControl* loop) -> cGamePanel* {
        return UI::createControl<SkipTutorialPanel>(loop);
    };
    table.restartTutorialPanel = [](UI::cControl* loop) -> cGamePanel* {
        return UI::createControl<RestartTutorialPanel>(loop);
    };
    table.startTutorialPanel = [](UI::cControl* loop, const RBS::String& messageFile) -> cGamePanel* {
        return UI::createControl<StartTutorialPanel>(loop, messageFile);
    };
    return table;
}

} // namespace

// The one table; each thing made across a seam fills its slot here as it is built.
Makers& Makers::get()
{
    // Filled on the first call, so the start-up order of source files does not matter. The
    // reference is mutable: a slot replaced through it stays replaced for later callers.
    static Makers table = filledTable();
    return table;
}

} // namespace Game
