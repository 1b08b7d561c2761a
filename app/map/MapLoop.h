#pragma once

#include "app/LoadList.h"
#include "engine/base/Singleton.h"
#include "engine/ui/Control.h"
#include "engine/ui/Loop.h"

class cScreenFrame;

namespace Map {

class MapPanel;

// The map stage: the current campaign's map on the clock's "map_timer". It ends with result 0 (play
// the selected level, already the current one), 1 (back to the menu) or 2 (the reload cheat: show
// the map again); the progress is saved at its end.
class Loop : public UI::cControl, public iLoop, public Singleton<Loop>
{
public:
    using Singleton<Loop>::getInstance;

    explicit Loop(UI::cControl* parent) : UI::cControl(parent) {}

    // The input flushed, the timer, the cursor, the map appearing, the screen frame, the fade
    // cleared and the cheats "R" and "O".
    void init() override;
    // The cheats let go, the cursor hidden, the progress saved.
    void deinit() override;
    bool isReady() const override { return true; }

    // The level stage's group, then the campaign's "map" folder.
    static LoadList getResources();

    void onReloadCheat();
    void onOpenLevelsCheat();

    MapPanel* getPanel() const { return m_panel; }
    cScreenFrame* getScreenFrame() const { return m_screenFrame; }

private:
    void registerCheats();
    void unregisterCheats();

    MapPanel* m_panel = nullptr;
    cScreenFrame* m_screenFrame = nullptr;
};

} // namespace Map
