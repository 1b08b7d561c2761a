#pragma once

#include "game/world/Vocabulary.h"
#include "tools/play_level/AutoPlayer.h"
#include "tools/play_level/PlayScript.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// What a play is asked to do: the level of a data folder, the script with its file name (for its
// errors), the random seed, the step of the manual clock and the run time at which it gives up.
struct sPlayOptions
{
    std::filesystem::path dataFolder;
    unsigned campaign = 0;
    unsigned level = 1;
    std::string scriptFile;
    std::vector<sPlayStep> steps;
    uint32_t seed = 1;
    uint32_t stepMilliseconds = 20;
    uint32_t maxSeconds = 600;
    // The automatic player decides the clicks after the script's steps.
    bool autoPlay = false;
    sAutoPolicy policy;
    // The automatic player's least time between two clicks, in milliseconds.
    uint32_t clickGapMilliseconds = AutoPlayer::kClickGap;
    // Where the steps carried out are written as a script; empty: nowhere.
    std::string writeScript;
    // The play (not the automatic player's trials) sounds on the environment's OpenAL device, its
    // frames kept to the wall clock.
    bool sound = false;
};

// How a play ended.
enum class ePlayEnd
{
    Finished,  // the level loop finished
    TimeLimit, // the run time reached maxSeconds first
};

// What a play came to: the loop's result (0 none, 1 passed, 2 campaign completed), the level's
// medal, score and seconds, the trophies earned in it by name, the steps carried out.
struct sPlayOutcome
{
    ePlayEnd end = ePlayEnd::Finished;
    int result = 0;
    eMedal medal = MEDAL_NONE;
    uint32_t score = 0;
    float seconds = 0.0f;
    std::string trophies;
    std::vector<sPlayStep> steps;
    // On the time limit, what the level was waiting for (describeWaiting's lines).
    std::string waiting;

    bool isWon() const { return end == ePlayEnd::Finished && result > 0; }
};

// The campaign's last level in the data folder: the highest of the unbroken run of level files from 1.
unsigned countCampaignLevels(const std::filesystem::path& dataFolder, unsigned campaign);

// The automatic player's policies, tried in this order.
const std::vector<sAutoPolicy>& autoPolicies();

// Builds the engine as the level check does (offscreen drawing, no audio, the clock stepped by
// hand), a general loop's stand-in with the application's managers for a fresh anonymous player
// on the level, and the level loop under it; then runs frames, carrying out the script's steps as
// the mouse would (moved to the target, then the button pressed and released, a frame each), and
// writes the log (EventLog's events, StateLog's states of the level loop as each is set), each step
// carried out, and at the end the loop's result, the level's medal, score and seconds, the trophies
// earned, and on the time limit what the level was waiting for. With autoPlay, the steps are the
// automatic player's: each policy plays the level unseen, and the log and outcome are those of the
// one that wins soonest (with sound, it plays the level again to be heard). The steps carried out go
// to writeScript when it names a file. A load error, or a step whose object the level lacks, throws
// Debug::Exception (the latter naming the script's file and line).
sPlayOutcome playLevel(const sPlayOptions& options, std::ostream& out);

// Plays the campaign's levels from options.level to lastLevel with the automatic player, one player
// as the game's stages keep it: its store in the user folder (which the caller makes fresh) read
// back before each level and saved after it. Prints two lines per level, "<level> result <r> medal
// <m> score <s> seconds <t> trophies <names>" and "<level> counts <trophy> <n>, ...": the counters
// of the trophies that counting earns as the store holds them after the level; then "held <names>":
// the trophies of the store as read back at the end, and "open <names>": the campaigns it no longer
// locks. Gives each level's outcome.
std::vector<sPlayOutcome> playCampaign(const sPlayOptions& options, unsigned lastLevel, std::ostream& out);
