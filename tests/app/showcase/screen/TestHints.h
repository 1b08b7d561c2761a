#pragma once

#include "engine/ui/Control.h"
#include "game/interface/iHintData.h"

#include <memory>

namespace Game {
class HintHolder;
class Storage;
} // namespace Game
namespace UI {
class cPicture;
class iButton;
} // namespace UI

// A plate with hint clouds: hovered while the mouse is on the plate, it hands its holder the hover
// data it owns. The plate is a child of its own, so its scale does not reach the clouds.
class cTestHintOwner : public UI::cControl
{
public:
    explicit cTestHintOwner(UI::cControl* parent) : UI::cControl(parent) {}
    ~cTestHintOwner() override;

    // From "config/test_hints.ini": the owner's place from the section, the plate from section +
    // "_PLATE", the holder from section + "_HINT".
    void build(const iIni& ini, const RBS::String& section, std::unique_ptr<Game::iHintData> hint);
    // Tells the holder whether the mouse is on the plate, updates, hands over the data.
    void update() override;

    Game::HintHolder* getHolder() const { return m_holder; }

private:
    UI::cPicture* m_plate = nullptr;
    Game::HintHolder* m_holder = nullptr;
    std::unique_ptr<Game::iHintData> m_hint;
};

// The test screen's hint clouds, from "config/test_hints.ini": a storehouse whose resource hint
// follows a demo store (its wood comes and goes every second), a trader, an old well with plain
// lines near the top of the screen, and a button that sends the storehouse a message. Without a
// store of the game's own it makes the demo store from the current level's file, and goes without
// one when that file cannot be read. Made under the screen, it switches itself on.
class cTestHints : public UI::cControl
{
public:
    explicit cTestHints(UI::cControl* parent);
    ~cTestHints() override;

    void init() override;
    // The store's wood, one more each second up to 9, then none again; the storehouse's progress
    // bar shows it.
    void update() override;

private:
    void makeStore();
    cTestHintOwner* makeOwner(const iIni& ini, const char* section, std::unique_ptr<Game::iHintData> hint);
    void onMessageClicked(UI::iButton* button);

    std::unique_ptr<Game::Storage> m_store;
    cTestHintOwner* m_storehouse = nullptr;
    float m_woodTime = 0.0f;
};
