// Plays one level headless from a script of clicks and prints what happened:
//
//   play_level <data folder> <campaign> <level> <script> [--seed N] [--step MS] [--max-time S]
//
// The campaign is its number or name ("normal", "extra"). The level loop runs as the game runs it,
// on a clock stepped by MS milliseconds a frame (20 unless given) from the random seed N (1 unless
// given); every modal window closes half a second after it is ready. The script's lines (see
// PlayScript.h) click objects or level points and take orders back at their times. Printed: a line
// per bus event and per state of the level loop, each led by the run time in milliseconds, a line
// per click and undo, then the loop's result, the level's medal, score and seconds.
//
// Exits 0 when the level loop finished, 2 when the run time reached S seconds (600 unless given)
// first, and 1 with the message on stderr when the level does not load or the script does not read
// or names an object the level lacks (the script's file and line named).

#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "game/world/Vocabulary.h"
#include "tools/play_level/PlayRun.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

bool readNumber(std::string_view text, uint32_t& value)
{
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool readCampaign(const char* text, unsigned& campaign)
{
    if (readNumber(text, campaign))
        return campaign < CAMPAIGN_COUNT;
    const eCampaign found = EnumRegistry<eCampaign>::get().find(text, CAMPAIGN_COUNT);
    campaign = unsigned(found);
    return found != CAMPAIGN_COUNT;
}

// The options after the four arguments; false for one that does not read.
bool readOptions(int argc, char** argv, sPlayOptions& options)
{
    for (int i = 5; i < argc; i += 2)
    {
        const std::string_view option = argv[i];
        uint32_t* value = option == "--seed"       ? &options.seed
                          : option == "--step"     ? &options.stepMilliseconds
                          : option == "--max-time" ? &options.maxSeconds
                                                   : nullptr;
        if (!value || i + 1 == argc || !readNumber(argv[i + 1], *value))
            return false;
    }
    // Beyond this the run time in milliseconds would not fit its 32 bits.
    constexpr uint32_t kLongestRun = 4000000;
    return options.stepMilliseconds > 0 && options.maxSeconds <= kLongestRun;
}

std::string readScriptFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        throw Debug::Exception(RBS::String::fromUtf8(file + ": the script cannot be read"));
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    sPlayOptions options;
    if (argc < 5 || !readCampaign(argv[2], options.campaign) || !readNumber(argv[3], options.level) ||
        options.level == 0 || !readOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: play_level <data folder> <campaign: 0, 1, normal or extra> <level from 1> "
                             "<script> [--seed N] [--step MS from 1] [--max-time S up to 4000000]\n");
        return 1;
    }
    const std::filesystem::path data = std::filesystem::absolute(argv[1]).lexically_normal();
    options.dataFolder = data.has_filename() ? data : data.parent_path();
    options.scriptFile = argv[4];
    try
    {
        options.steps = readPlayScript(readScriptFile(options.scriptFile), options.scriptFile);
        return playLevel(options, std::cout) == ePlayEnd::Finished ? 0 : 2;
    }
    catch (const Debug::Exception& error)
    {
        std::cout.flush();
        std::fprintf(stderr, "%s\n", error.getMessage().toUtf8().c_str());
        return 1;
    }
}
