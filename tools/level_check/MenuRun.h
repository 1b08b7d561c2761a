#pragma once

#include <functional>

namespace UI {
class cControl;
}

// --menu: the main menu as a returning player sees it, on its own under the root: the background's
// three stages (background, logo, characters) and the main screen shown over them, stepped `frames`
// frames of 1/60 s; prints the screen's state, then runs `shown` while it lives.
void runMenu(UI::cControl& root, unsigned frames, const std::function<void()>& shown);
