#pragma once

#include "engine/base/Singleton.h"

// The ambient player as the options dialog and the level loop drive it (implementation:
// cAmbientPlayer): the level's ambient, and a test file that plays while the ambient slider is
// dragged, at the stored ambient volume.
class iAmbientPlayer : public Singleton<iAmbientPlayer>
{
public:
    virtual void playTestSound() = 0;
    // The ambient of the campaign's level, looping.
    virtual void playForLevel(unsigned campaign, unsigned level) = 0;
    // Stops whatever plays.
    virtual void stop() = 0;
    // Once per frame: the volume follows the stored ambient volume.
    virtual void update() = 0;
};
