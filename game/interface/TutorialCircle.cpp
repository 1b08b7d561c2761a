#include "game/interface/TutorialCircle.h"

namespace Game {

namespace {

const TutorialMarker::sLook kLook = {"config/game/interface/tutorial_circle.ini", "CIRCLE_PANEL", "CIRCLE"};

} // namespace

TutorialCircle::TutorialCircle(UI::cControl* parent) : TutorialMarker(parent, kLook) {}

void TutorialCircle::setup(const Vector2& position, const Vector2& scale, int count)
{
    place(position, count);
    getHolder()->setScale(scale);
}

} // namespace Game
