#pragma once

#include "engine/base/Color.h"
#include "engine/ui/Control.h"
#include "game/world/ParamList.h"

#include <array>
#include <vector>

class cCurveController;
class iIni;

namespace UI {
class cText;
}

namespace Game {

// The resources taken from the store (add false, "-") or given back (add true, "+"), and a score
// when the value is not 0, shown under the terrain as lines that appear one after another
// ("item_delay" apart, on the application clock): each new line fades in and flies off, pushing
// every earlier line along once more. It deletes itself when the last line has appeared (at once
// when there is nothing to show). Nobody keeps it. A line reads
// "<color r,g,b>+5</color><img src=icon valign=center>"; an icon name that could break the line's
// markup ("<", ">" or "=") is a warning and the line shows no icon.
class FxResourceBatch : public UI::cControl
{
public:
    FxResourceBatch(const Vector2& position, const ResourceList& resources, int value, bool add);

    // The position, depth 4900, the keys of config/game/effects/resource_batch.ini and the lines. A
    // curve set that is not loaded throws the resource manager's error here, not when a line shows.
    void init() override;
    // The children, then the next line when its time has come.
    void update() override;

    // In showing order.
    const std::vector<UI::cText*>& getItems() const { return m_items; }
    size_t getShownCount() const { return m_nextItem; }

private:
    static constexpr float kDepth = 4900.0f;

    void readKeys(const iIni& ini);
    UI::cText* addItem(const iIni& ini, const RBS::String& text);
    RBS::String resourceLine(const iIni& ini, size_t resource, uint32_t amount) const;
    void showNextItem();
    void onLastShown(cCurveController* controller);

    std::vector<UI::cText*> m_items;
    std::array<RBS::String, RESOURCE_COUNT> m_icons;
    Color m_colour;
    Vector2 m_start;
    RBS::String m_curveFile;
    RBS::String m_alphaFolder;
    RBS::String m_flyFolder;
    RBS::String m_pushFolder;
    bool m_add;
    ResourceList m_amounts;
    int m_value;
    float m_itemDelay = 0.5f;
    float m_timer = 0.5f;
    size_t m_nextItem = 0;
};

} // namespace Game
