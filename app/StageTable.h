#pragma once

#include "app/LoadList.h"
#include "engine/ui/ControlFactory.h"

#include <array>

class iLoop;

// The stage ids.
enum eLoop
{
    LOOP_NONE = 0,
    LOOP_LOGO = 1,
    LOOP_SCENE = 2,
    LOOP_MENU = 3,
    LOOP_MAP = 4,
    LOOP_GAME = 5,
    LOOP_COUNT = 6,
};

// A running stage: one control that is also the loop reporting its end.
struct sStage
{
    UI::cControl* control = nullptr;
    iLoop* loop = nullptr;
};

// How the switch makes a stage and what the stage needs loaded.
struct sStageRow
{
    // Makes the stage under the parent (new, then init).
    sStage (*create)(UI::cControl* parent) = nullptr;
    // The stage's resource group, built when the switch goes to it.
    LoadList (*getResources)() = nullptr;
    // Places the sound listener while the stage runs; without it the listener stands at (0, 0).
    void (*updateListener)(UI::cControl* stage) = nullptr;
};

// By eLoop id; a row without a creator is a stage that does not exist yet.
using StageTable = std::array<sStageRow, LOOP_COUNT>;

// The creator of a stage class T, a control and an iLoop.
template <class T>
sStage createStage(UI::cControl* parent)
{
    T* stage = UI::createControl<T>(parent);
    return {stage, stage};
}

// The program's stages.
const StageTable& getStageTable();
