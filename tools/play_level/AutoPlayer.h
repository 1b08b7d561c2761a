#pragma once

#include "tools/play_level/PlayScript.h"

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>

namespace Game {
class Loop;
class Object;
class Workplace;
} // namespace Game

// What a level still waits for: a line per unfinished goal, "waiting for goal "<name>": <its line>",
// with the stock it counts or, per object it names, what a click there would answer.
void describeWaiting(std::ostream& out);

// How the automatic player plays: how many orders may wait for a figure of a kind before it gives
// that kind no more.
struct sAutoPolicy
{
    uint32_t queueDepth = 0;
};

// A player that looks at the level as the game holds it and decides, a frame at a time, what to
// click: the ground to start play, the tutorial's button or the object its step asks for, a ready
// skill's slot, an enemy its warriors can fight, and the most useful workplace a click would order
// (the level input's own answer, the object under the click point, the filter). Work for the goals
// comes first, then what gives the resources they lack, then what else pays off. At most one click
// starts every click gap (kClickGap unless given; a person's pace is about a second); the same
// object is not clicked again within kRetryGap, nor within kRefusedGap when the click left it as it
// was (a panel above it took the click). It reads the level only: the same level and seed give the
// same clicks.
class AutoPlayer
{
public:
    static constexpr uint32_t kClickGap = 200;     // milliseconds between clicks
    static constexpr uint32_t kRetryGap = 1000;    // milliseconds before the same object again
    static constexpr uint32_t kRefusedGap = 10000; // after a click that changed nothing

    AutoPlayer(const Game::Loop& loop, const sAutoPolicy& policy, uint32_t clickGap = kClickGap)
        : m_loop(loop), m_policy(policy), m_clickGap(clickGap)
    {}

    // The click to start at this run time, if any.
    std::optional<sPlayStep> decide(uint32_t runTime);

private:
    std::optional<sPlayStep> chooseClick();
    std::optional<sPlayStep> groundClick() const;
    std::optional<sPlayStep> tutorialClick() const;
    std::optional<sPlayStep> skillClick() const;
    std::optional<sPlayStep> enemyClick() const;
    std::optional<sPlayStep> workClick() const;
    bool isCoolingDown(const Game::Object& object) const;
    // The last object clicked still answers a click with an order: the click did not reach it.
    void noteRefusal();
    // A click on the object when the input would find it under its click point.
    std::optional<sPlayStep> objectClick(const Game::Object& object) const;

    const Game::Loop& m_loop;
    const sAutoPolicy m_policy;
    const uint32_t m_clickGap;
    uint32_t m_runTime = 0;
    uint32_t m_nextClick = 0;
    // Creation number to the run time before which it is not clicked again.
    std::map<uint32_t, uint32_t> m_notBefore;
    // The object of the last click, by creation number; 0: none.
    uint32_t m_lastObject = 0;
};
