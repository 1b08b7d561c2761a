/*
 * Places and fills a hover popup from an ini section and drives it by a hover time. An owner calls
 * followHover once per update with its own pointer test and time, so several popups share no
 * state.
 */
#include "app/menu/TrophyPopup.h"

#include "engine/base/Color.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/ui/Button.h"
#include "engine/ui/IniKey.h"

#include <cmath>

namespace Menu {

void TrophyPopup::loadPlacement(const iIni& ini, const RBS::String& section)
{
    Vector2 position;
    float depth = 0.0f;
    RBS::String key;
    // Keys missing from the section leave these starting values.
    Color color = Color::White;
    UI::readKey(ini, section, "position", position);
    UI::readKey(ini, section, "deep", depth);
    UI::readKey(ini, section, "text", key);
    UI::readKey(ini, section, "color", color);
    place(position);
    setDepth(depth);
    setText(RBS::format("<color %g,%g,%g,%g>%s</color>", double(color.r * 255.0f), double(color.g * 255.0f),
                        double(color.b * 255.0f), double(color.a * 255.0f), getLocalizedText(key)));
}

void TrophyPopup::followHover(bool restedOn, float& hoverTime, float step)
{
    if (isVisibleInTree())
    {
        if (!restedOn)
            disappear(false);
        return;
    }
    if (!restedOn)
        return;
    // With a delay of 0.5 and steps of 0.2 the time runs 0.2, 0.4, 0.6, and the popup appears on
    // the third step.
    hoverTime += step;
    if (getShowDelay() <= hoverTime)
    {
        appear(false);
        hoverTime = 0.0f;
    }
}

bool TrophyPopup::isPointerOver(const UI::iButton& button)
{
    const Vector2 offset = button.getMousePosition() - button.getWorldPosition();
    const Vector2 half = button.getSize() * 0.5f;
    return std::fabs(offset.x) <= half.x && std::fabs(offset.y) <= half.y;
}

} // namespace Menu
