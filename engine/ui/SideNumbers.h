#pragma once

namespace UI {

// While one lives, the controls made take their creation numbers from a count of their own, above
// every other control's: what is made then (a level's scenery, which takes part in no play) leaves
// the numbers of the controls made after it as they would be without it.
class SideNumbers
{
public:
    SideNumbers();
    ~SideNumbers();
    SideNumbers(const SideNumbers&) = delete;
    SideNumbers& operator=(const SideNumbers&) = delete;
};

} // namespace UI
