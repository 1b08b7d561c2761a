#pragma once

namespace Game {

// A skill slot's charged or active effect as the slot drives it (implementation: the effects).
class iSkillSlotEffect
{
public:
    virtual ~iSkillSlotEffect() = default;
    // Starts the effect; starting a running one starts it again.
    virtual void start() = 0;
    // Ends the effect; what is already under way may fade out.
    virtual void stop() = 0;
};

} // namespace Game
