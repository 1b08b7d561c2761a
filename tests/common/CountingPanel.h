#pragma once

#include "engine/ui/GamePanel.h"

namespace test {

// A panel that counts its completion hooks and notes whether it was ready inside them.
class CountingPanel : public cGamePanel
{
public:
    explicit CountingPanel(UI::cControl* parent) : cGamePanel(parent) {}

    void onAppeared() override
    {
        ++appeared;
        enabledWhenAppeared = isEnabled();
    }
    void onDisappeared() override
    {
        ++disappeared;
        readyWhenDisappeared = isReady();
    }

    int appeared = 0;
    int disappeared = 0;
    bool enabledWhenAppeared = false;
    bool readyWhenDisappeared = true;
};

} // namespace test
