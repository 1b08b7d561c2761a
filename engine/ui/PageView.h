#pragma once

#include "engine/ui/Control.h"

#include <vector>

class iIni;

// One page of illustrated content described by an ini: each section with a "control" key becomes a
// control of the page, and every "picture" a section names is loaded before the controls are made
// and held as long as the view exists. The owner loads the view's own section, then the page.
class PageView : public UI::cControl
{
public:
    explicit PageView(UI::cControl* parent) : UI::cControl(parent) {}

    // Releases every picture the pages took, in the order they were taken.
    void deinit() override;

    // Takes one reference on each section's "picture" (a picture named twice, twice), then builds
    // the page's controls under the view. A second page adds to the first. A missing picture throws
    // the resource manager's error; the pictures taken until then are still released.
    void loadPage(const iIni& ini);

    const std::vector<RBS::String>& getHeldPictures() const { return m_heldPictures; }

private:
    std::vector<RBS::String> m_heldPictures;
};
