/*
 * Gives a tutorial marker the look of a circle and scales its holder, with position and reference
 * count left to place().
 */
#include "game/interface/TutorialCircle.h"

namespace Game {

namespace {

const TutorialMarker::sLook kCircleLook = {"config/game/interface/tutorial_circle.ini", "CIRCLE_PANEL", "CIRCLE"};

} // namespace

TutorialCircle::TutorialCircle(UI::cControl* parent) : TutorialMarker(parent, kCircleLook) {}

void TutorialCircle::setup(const Vector2& position, const Vector2& scale, int count)
{
    place(position, count);
    getHolder()->setScale(scale);
}

} // namespace Game
