/*
 * Replays a list of clicks against a loaded level, one per frame, and prints what each was over
 * and what it caused. Every step moves the scripted mouse, updates the controls so that the hover
 * state follows, and then issues the click or undo on an input control made for this run. Refusals
 * are read from popups and blinking workplaces, and the remaining orders and workplaces are
 * printed at the end.
 */
#include "tools/level_check/Clicks.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/interface/HintHolder.h"
#include "game/interface/HintPopup.h"
#include "game/interface/iHintData.h"
#include "game/objects/Object.h"
#include "game/objects/Workplace.h"
#include "game/world/EventManager.h"
#include "game/world/Input.h"
#include "game/world/Location.h"
#include "game/world/Terrain.h"
#include "game/world/iEnemy.h"
#include "tools/level_check/EventPrinter.h"
#include "tools/level_check/Quoted.h"
#include "tools/level_check/ScriptedMouse.h"
#include "tools/level_check/Workplaces.h"

#include <cmath>
#include <cstdio>

namespace {

// This word is reserved in the click list: it is compared before any lookup, so an object of that
// name cannot be clicked by name.
const char* const kUndo = "undo";

// The level point of the click: the named object's position, or "x,y".
Vector2 targetOf(const Game::Location& world, const std::string& click)
{
    // Names are tried first, so an object whose name looks like a point wins over the point.
    const RBS::String text = RBS::String::fromUtf8(click);
    if (const Game::Object* object = world.findObject(text))
        return object->getPosition();
    // Each coordinate that does not read stays NaN.
    Vector2 point(std::nanf(""), std::nanf(""));
    fromString(point, text);
    // One unreadable coordinate is enough to reject the click, so a half-read point never reaches
    // the mouse.
    if (std::isnan(point.x) || std::isnan(point.y))
        throw Debug::Exception("The click '" + text + "' names no object of the level and is no point x,y.");
    return point;
}

std::string hoveredName(const Game::Input& input)
{
    // An enemy takes precedence when both an enemy and a workplace are hovered.
    if (Game::iEnemy* enemy = input.getHoveredEnemy())
        return "enemy \"" + enemy->getObject().getName().toUtf8() + "\"";
    if (const Game::Workplace* workplace = input.getHoveredWorkplace())
        return quoted(workplace->getName().toUtf8());
    return "nothing";
}

// What the click set off that the bus does not carry: the hint the clicked workplace shows (lines
// joined by " | ") and the workplaces that blink.
void printRefusal(const Game::Location& world, const Game::Workplace* clicked, unsigned frame)
{
    // A visible popup may still have no data, so both are tested before the text is read. Line
    // breaks are replaced to keep the hint on one output line.
    if (clicked && clicked->getHintHolder()->getMessagePopup()->isVisible())
        if (Game::iHintData* hint = clicked->getHintHolder()->getMessagePopup()->getData())
            std::printf("  frame %u hint \"%s\"\n", frame, hint->getText().replace("\n", " | ").toUtf8().c_str());
    std::string blinking;
    // Every workplace is scanned, not just the clicked one, because a click can make others blink.
    for (Game::iWorkplace* face : world.getWorkplaces())
        if (const auto* workplace = dynamic_cast<const Game::Workplace*>(face); workplace && workplace->isBlinking())
        {
            blinking += ' ';
            blinking += workplace->getName().toUtf8();
        }
    if (!blinking.empty())
        std::printf("  frame %u blinking%s\n", frame, blinking.c_str());
}

} // namespace

void runClicks(Game::Location& world, uint32_t windowId, const std::vector<std::string>& clicks)
{
    Game::EventManager* bus = Game::EventManager::getInstance();
    // Checked before the mouse and the input control are created, so this failure leaves neither
    // behind.
    if (!bus)
        throw Debug::Exception("The clicks need the level's event bus.");
    ScriptedMouse mouse(windowId);
    auto* input = UI::createControl<Game::Input>(world.getParent());
    unsigned frame = 0;
    const EventPrinter printer(*bus, frame);
    std::printf("clicks, one a frame:\n");
    for (const std::string& click : clicks)
    {
        // Raised before anything is printed, so the first click is frame 1.
        ++frame;
        // An undo has no target; the pointer stays where the previous click left it.
        if (click != kUndo)
            mouse.moveTo(world.getTerrain()->worldToScreen(targetOf(world, click)));
        // Must come between the move and the click: the input control picks up what is under the
        // pointer during the update, and the click acts on that.
        UI::updateAll([](UI::cControl* control) { control->update(); });
        std::printf("  frame %u click %s: over %s\n", frame, click.c_str(), hoveredName(*input).c_str());
        if (click == kUndo)
            input->undoLastOrder();
        else
            input->onClick();
        // Runs after an undo as well, with whichever workplace is hovered at that moment.
        printRefusal(world, input->getHoveredWorkplace(), frame);
    }
    std::printf("after the clicks: %zu waiting orders, %zu fights ordered\n", world.getWaitingOrders().size(),
                world.getAttackQueue().size());
    printWorkplaces(world);
    // The control was created for this run alone, so it is removed once the last report is
    // printed.
    UI::deleteControl(input);
}
