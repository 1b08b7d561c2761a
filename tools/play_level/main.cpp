// Plays one level headless from a script of clicks, or by the automatic player, and prints what
// happened:
//
//   play_level <data folder> <campaign> <level> <script | --auto> [--write-script FILE] [--seed N]
//              [--step MS] [--max-time S] [--click-pace S] [--sound]
//   play_level <data folder> <campaign> --campaign [--from N] [--to N] [--user-folder DIR] [--seed N]
//              [--step MS] [--max-time S] [--click-pace S]
//
// The campaign is its number or name ("normal", "extra"). The level loop runs as the game runs it,
// on a clock stepped by MS milliseconds a frame (20 unless given) from the random seed N (1 unless
// given); every modal window closes half a second after it is ready. The script's lines (see
// PlayScript.h) click objects or level points and take orders back at their times; with --auto the
// automatic player decides them (AutoPlayer.h), at most one click every S seconds with --click-pace,
// and --write-script writes them as a script. --sound plays the level's sound (not the trials') on the
// device OpenAL opens, each frame kept to the wall clock, and prints for each click the time its
// button went down and at the end the time the device closed (milliseconds since the sound began).
// Printed:
// a line per bus event and per state of the level loop, each led by the run time in milliseconds, a
// line per click and undo, then the loop's result, the level's medal, score and seconds and the
// trophies earned; on the time limit, what the level was waiting for.
//
// --campaign plays the campaign's levels from N (1) to N (its last) by the automatic player with one
// player whose store lives in the user folder DIR (kept), else in a fresh one removed at the end:
// a line per level, then the trophies the player holds.
//
// Exits 0 when the level loop finished (every level won, for a campaign), 2 when the run time reached
// S seconds (600 unless given) first (or a level was not won), and 1 with the message on stderr when
// the level does not load or the script does not read or names an object the level lacks (the
// script's file and line named).

#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "engine/os/PosixFileSystem.h"
#include "game/world/Vocabulary.h"
#include "tools/play_level/PlayRun.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Beyond this the run time in milliseconds would not fit its 32 bits.
constexpr uint32_t kLongestRun = 4000000;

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

// "--click-pace S": the automatic player clicks at most once every S seconds (1 to 60), as a person
// clicks.
bool readClickPace(const char* text, sPlayOptions& options)
{
    uint32_t seconds = 0;
    if (!readNumber(text, seconds) || seconds == 0 || seconds > 60)
        return false;
    options.clickGapMilliseconds = seconds * 1000;
    return true;
}

// What the command line asks besides the play's options.
struct sCommand
{
    sPlayOptions options;
    bool campaign = false;
    uint32_t lastLevel = 0; // 0: the campaign's last
    std::string userFolder;
};

// The options from argument `first` on; false for one that does not read or does not belong.
bool readOptions(int argc, char** argv, int first, sCommand& command)
{
    sPlayOptions& options = command.options;
    for (int i = first; i < argc; i += 2)
    {
        const std::string_view option = argv[i];
        if (!command.campaign && option == "--sound")
        {
            options.sound = true;
            --i;
            continue;
        }
        if (i + 1 == argc)
            return false;
        if (option == (command.campaign ? "--user-folder" : "--write-script"))
        {
            (command.campaign ? command.userFolder : options.writeScript) = argv[i + 1];
            continue;
        }
        if (option == "--click-pace")
        {
            if (!readClickPace(argv[i + 1], options))
                return false;
            continue;
        }
        uint32_t* value = option == "--seed"                       ? &options.seed
                          : option == "--step"                     ? &options.stepMilliseconds
                          : option == "--max-time"                 ? &options.maxSeconds
                          : command.campaign && option == "--from" ? &options.level
                          : command.campaign && option == "--to"   ? &command.lastLevel
                                                                   : nullptr;
        if (!value || !readNumber(argv[i + 1], *value))
            return false;
    }
    return options.stepMilliseconds > 0 && options.maxSeconds <= kLongestRun && options.level > 0;
}

bool readCommand(int argc, char** argv, sCommand& command)
{
    if (argc < 4 || !readCampaign(argv[2], command.options.campaign))
        return false;
    command.campaign = std::string_view(argv[3]) == "--campaign";
    if (command.campaign)
        return readOptions(argc, argv, 4, command);
    if (argc < 5 || !readNumber(argv[3], command.options.level))
        return false;
    command.options.autoPlay = std::string_view(argv[4]) == "--auto";
    command.options.scriptFile = command.options.autoPlay ? std::string() : argv[4];
    return readOptions(argc, argv, 5, command);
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

// A new folder "play_level.<random>" under the parent.
std::filesystem::path makeFreshFolder(const std::filesystem::path& parent)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const std::filesystem::path folder = parent / ("play_level." + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(folder, error))
            return folder;
    }
    throw Debug::Exception("a fresh user folder cannot be made under the temporary folder");
}

// The user folder of the campaign's player, made fresh unless given; the game's files go under it.
class UserFolder
{
public:
    explicit UserFolder(const std::string& given)
    {
        if (given.empty())
        {
            m_path = makeFreshFolder(std::filesystem::temp_directory_path());
            m_owned = true;
        }
        else
        {
            m_path = std::filesystem::absolute(given);
            std::filesystem::create_directories(m_path);
        }
        const std::u8string utf8 = m_path.u8string();
        os::setDataFolders(std::string(utf8.begin(), utf8.end()));
    }
    ~UserFolder()
    {
        std::error_code ignored;
        if (m_owned)
            std::filesystem::remove_all(m_path, ignored);
    }
    UserFolder(const UserFolder&) = delete;
    UserFolder& operator=(const UserFolder&) = delete;

private:
    std::filesystem::path m_path;
    bool m_owned = false;
};

int run(sCommand& command)
{
    sPlayOptions& options = command.options;
    if (command.campaign)
    {
        const unsigned last =
            command.lastLevel != 0 ? command.lastLevel : countCampaignLevels(options.dataFolder, options.campaign);
        const UserFolder folder(command.userFolder);
        const std::vector<sPlayOutcome> outcomes = playCampaign(options, last, std::cout);
        return std::all_of(outcomes.begin(), outcomes.end(),
                           [](const sPlayOutcome& outcome) { return outcome.isWon(); })
                   ? 0
                   : 2;
    }
    if (!options.autoPlay)
        options.steps = readPlayScript(readScriptFile(options.scriptFile), options.scriptFile);
    return playLevel(options, std::cout).end == ePlayEnd::Finished ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    sCommand command;
    if (!readCommand(argc, argv, command))
    {
        std::fprintf(stderr, "usage: play_level <data folder> <campaign: 0, 1, normal or extra> <level from 1> "
                             "<script | --auto> [--write-script FILE] [--seed N] [--step MS from 1] "
                             "[--max-time S up to 4000000] [--click-pace S from 1 to 60] [--sound]\n"
                             "       play_level <data folder> <campaign> --campaign [--from N] [--to N] "
                             "[--user-folder DIR] [--seed N] [--step MS] [--max-time S] [--click-pace S]\n");
        return 1;
    }
    const std::filesystem::path data = std::filesystem::absolute(argv[1]).lexically_normal();
    command.options.dataFolder = data.has_filename() ? data : data.parent_path();
    try
    {
        return run(command);
    }
    catch (const Debug::Exception& error)
    {
        std::cout.flush();
        std::fprintf(stderr, "%s\n", error.getMessage().toUtf8().c_str());
        return 1;
    }
}
