/*
 * Gives a tutorial marker the look of an arrow and turns its holder to one of four directions,
 * leaving position and reference count to the base class.
 */
#include "game/interface/TutorialArrow.h"

namespace Game {

namespace {

const TutorialMarker::sLook kArrowLook = {"config/game/interface/tutorial_arrow.ini", "ARROW_PANEL", "ARROW"};

// Degrees by direction: the picture points down unturned.
float angleOf(eDirection direction)
{
    switch (direction)
    {
    case DIRECTION_LEFT:
        return 90.0f;
    case DIRECTION_RIGHT:
        return 270.0f;
    case DIRECTION_UP:
        return 180.0f;
    case DIRECTION_DOWN:
        break;
    }
    // Down ends up here, as would a value outside the four cases.
    return 0.0f;
}

} // namespace

TutorialArrow::TutorialArrow(UI::cControl* parent) : TutorialMarker(parent, kArrowLook) {}

void TutorialArrow::setup(const Vector2& position, eDirection direction, int count)
{
    place(position, count);
    getHolder()->setAngle(angleOf(direction));
}

} // namespace Game
