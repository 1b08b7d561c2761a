#pragma once

#include "engine/base/Vector2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The seed the random numbers start from before a run, so that its output repeats.
inline constexpr uint32_t kRandomSeed = 1;
// The depth of a shown effect: above the level's objects.
inline constexpr float kEffectDepth = 2900.0f;

// --effect <name> [<section>] --at <x,y> [--to <x,y>] [--frames N]: one particle effect on the
// level's terrain, stepped at 1/60 s.
struct sEffectOptions
{
    // dust, puff, work, pick, skill, fire, smoke or wizard.
    std::string name;
    // Empty: the effect's own section of its ini.
    std::string section;
    std::optional<Vector2> at;
    // The wizard's target.
    std::optional<Vector2> to;
    // At most this many steps.
    std::optional<unsigned> frames;

    bool isGiven() const { return !name.empty(); }
};

// Reads the effect option at argv[i] with its values and moves i past them; false when argv[i] is
// none of them. A value that does not read, or an option given twice, clears `readable`.
bool takeEffectOption(int argc, char** argv, int& i, sEffectOptions& options, bool& readable);
// Whether the options make a run: a known name, a place, and a target exactly for the wizard.
bool areEffectOptionsComplete(const sEffectOptions& options);
// The names --effect knows, for the usage text.
const char* effectNames();

// Starts the effect under the terrain, at the place (the wizard from the place to the target), from
// the random source's fixed seed; steps it until it ends or the frames run out and prints its live
// count and a fingerprint of its records every 0.25 s, then its end. Effects that wait for an owner
// get a stand-in one: the build dust's work runs 8 s and then stops it, the skill emits for 8 s, the
// fire and the smoke are stopped after 8 s; the wizard conjures for 2 s. With midLife set, the
// effect runs a second time from the same seed and midLife is called at half the first run's frames
// (the caller saves the frame). Throws Debug::Exception for a section that its ini lacks.
void runEffect(const sEffectOptions& options, const std::function<void()>& midLife);
