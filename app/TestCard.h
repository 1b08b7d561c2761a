#pragma once

#include "engine/base/Matrix3.h"
#include "engine/base/String.h"
#include "engine/ui/Control.h"

class iTexture;

// A picture stretched over the whole game area: what the program shows until it has stages of
// its own to show.
class cTestCard : public UI::cControl
{
public:
    cTestCard(UI::cControl* parent, const RBS::String& picture);

    // Loads the picture and shows itself; a picture that cannot be loaded is logged as a warning
    // and nothing is shown.
    void init() override;
    // Lets go of the picture.
    void deinit() override;
    void draw() override;

private:
    RBS::String m_picture;
    iTexture* m_texture = nullptr;
    Matrix3 m_world;
};
