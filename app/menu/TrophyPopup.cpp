#include "app/menu/TrophyPopup.h"

#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/ui/Button.h"
#include "engine/ui/IniKey.h"

#include <array>
#include <cmath>

namespace Menu {

namespace {

// The text colour: red, green, blue and alpha from 0 to 1, white where absent.
std::array<float, 4> textColor(const iIni& ini, const RBS::String& section)
{
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    RBS::ValueReader reader(ini.getValue(section, "color"));
    for (size_t i = 0; i < channels.size(); ++i)
        if ((i > 0 && !reader.skipSeparator()) || !reader.read(channels[i]))
            break;
    return channels;
}

} // namespace

void TrophyPopup::loadPlacement(const iIni& ini, const RBS::String& section)
{
    Vector2 position;
    float depth = 0.0f;
    RBS::String key;
    UI::readKey(ini, section, "position", position);
    UI::readKey(ini, section, "deep", depth);
    UI::readKey(ini, section, "text", key);
    place(position);
    setDepth(depth);
    const std::array<float, 4> color = textColor(ini, section);
    setText(RBS::format("<color %g,%g,%g,%g>%s</color>", double(color[0] * 255.0f), double(color[1] * 255.0f),
                        double(color[2] * 255.0f), double(color[3] * 255.0f), getLocalizedText(key)));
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
