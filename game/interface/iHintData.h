#pragma once

#include "engine/base/String.h"

namespace Game {

// What one hint cloud says, composed as rich text for the cloud's caption (markup: HintMarkup.h).
class iHintData
{
public:
    virtual ~iHintData() = default;

    // The rich text of the current data, counts and colours following the stock, the characters
    // and the warehouse bonus at the time of the call.
    virtual RBS::String getText() = 0;
    virtual bool isEmpty() const = 0;
    // The popup starts (true) or stops (false) showing the data; the text does not change.
    virtual void setActive(bool active) = 0;
};

} // namespace Game
