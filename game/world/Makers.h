#pragma once

#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "game/world/Vocabulary.h"

#include <functional>
#include <memory>
#include <utility>

class cGamePanel;
class iIni;

namespace UI {
class cControl;
}

namespace Game {

class Goal;
class Hut;
class iCharacter;
class iFxMedal;
class iRoutePreview;
class iSkillSlotEffect;
class iTutorial;
class iTutorialHints;

// One slot per thing that code of one part of the game makes of another part; the code that builds
// the thing fills its slot in game/Makers.cpp. An empty slot makes nothing, and the caller goes on
// as if none existed. Tests set recording makers and put the table back.
struct Makers
{
    // The world's route preview under the parent, initialised; none: no dots are shown.
    std::function<iRoutePreview*(UI::cControl* parent)> routePreview;
    // A new resident of the hut from the character ini, initialised, not yet in the world; none:
    // the hut stays empty.
    std::function<iCharacter*(Hut& home, const RBS::String& characterIni)> resident;
    // The trail of a completed goal from the workplace's position (level coordinates) to its line;
    // none: no trail.
    std::function<void(const Vector2& position, Goal& goal)> goalTrail;
    // A skill slot's charged and active effects, children of the slot, initialised and loaded from
    // the skill panel's "FX_CHARGED" and "FX_ACTIVE"; none: the slot shows no sparks.
    std::function<std::pair<iSkillSlotEffect*, iSkillSlotEffect*>(UI::cControl* slot)> skillSlotEffects;
    // The stars over a won medal under the parent, initialised and loaded from the ini's section, not
    // emitting; none: the medal shows without stars.
    std::function<iFxMedal*(UI::cControl* parent, const iIni& ini, const RBS::String& section)> medalStars;
    // A skill charger's bursts under the parent (charged: full again; taken boom: collected), made,
    // initialised and loaded from the section of the charger's ini; each removes itself when done.
    // None: no burst.
    using ChargerBurstMaker = std::function<void(UI::cControl* parent, const iIni& ini, const RBS::String& section)>;
    ChargerBurstMaker chargerCharged;
    ChargerBurstMaker chargerTakenBoom;
    // The collected charger's particles from the level position to the visible skill slots, loaded
    // from the section of the charger's ini; it removes itself when done. None: nothing flies.
    std::function<void(const Vector2& start, const iIni& ini, const RBS::String& section)> chargerTakenFly;

    // The level's tutorial, made by the level loop (its parent) after the world; none: the level has
    // no tutorial (its timer runs, no step).
    std::function<std::unique_ptr<iTutorial>(UI::cControl* loop)> tutorial;
    // The contextual hints, made after the tutorial; none: no hints.
    std::function<std::unique_ptr<iTutorialHints>(UI::cControl* loop)> tutorialHints;
    // The tutorial's panels under the loop, initialised and hidden; none: no panel.
    std::function<cGamePanel*(UI::cControl* loop)> skipTutorialPanel;
    std::function<cGamePanel*(UI::cControl* loop)> restartTutorialPanel;
    // The panel of the level's start-message file, shown after the start panel; none: play waits
    // for its click right after the start panel.
    std::function<cGamePanel*(UI::cControl* loop, const RBS::String& messageFile)> startTutorialPanel;
    // An earned trophy's pop-up under the loop, initialised and showing; it calls finished once as
    // it goes and removes itself. None: no pop-up, and the next trophy's turn comes at once.
    std::function<UI::cControl*(UI::cControl* loop, eTrophy trophy, std::function<void()> finished)> trophyPopup;

    // The one table.
    static Makers& get();
};

} // namespace Game
