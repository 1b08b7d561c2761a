#pragma once

#include <cstdint>

// Anything that runs until it is finished and then hands back a result code (stages, panels).
// The meaning of the result belongs to the loop's user.
class iLoop
{
public:
    virtual ~iLoop() = default;
    // Not in the middle of a transition.
    virtual bool isReady() const = 0;
    virtual bool isFinished() const { return m_finished; }
    virtual int32_t getResult() const { return m_result; }
    virtual void setResult(int32_t result) { m_result = result; }
    virtual void setFinished(bool finished) { m_finished = finished; }

private:
    int32_t m_result = 0;
    bool m_finished = false;
};
