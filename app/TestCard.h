#pragma once

#include "engine/ui/Control.h"

// A control that draws its picture as one sprite with its world matrix, final colour, blend flags
// and address modes: the test card the program shows until it has screens of its own.
class cTestCard : public UI::cControl
{
public:
    explicit cTestCard(UI::cControl* parent) : UI::cControl(parent) {}

    void draw() override;
};
