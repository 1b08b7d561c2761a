/*
 * Keeps the program's running time and a record of the level being played. startLevel opens the
 * record, addUsedSkill and updateMaxChain fill it, and writeLevelResult turns it into one
 * tab-separated line, appends that to the player's report and closes the record. The running time
 * takes a separate path: read in the constructor, increased by update, and stored after a level
 * result and in the destructor, whatever the setting says.
 */
#include "app/Statistics.h"

#include "engine/base/Format.h"
#include "engine/base/Time.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iSettings.h"
#include "engine/base/iUserData.h"
#include "game/world/iTrophyManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char* const kRunTimeKey = "total_run_time";
const char* const kReportPattern = "docs:%1%/%2%/001.txt";
const uint32_t kMaxNameLength = 64;

// Control characters are tested first, because strchr would find a zero unit at the string's end.
// The test below 0x80 keeps larger units out of strchr, which narrows its argument to char: 0x12F
// would become 0x2F, a slash.
bool isRemovedFromNames(RBS::String::Unit unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || (unit < 0x80 && std::strchr("/\\|*?:\"<>", int(unit)));
}

// Filters, trims and shortens a name; the second trim removes a blank that the cut may leave at
// the end. "a/b: c" becomes "ab c".
RBS::String cleanName(const RBS::String& text, const char* fallback)
{
    RBS::String kept;
    for (uint32_t index = 0; index < text.length(); ++index)
        if (!isRemovedFromNames(text[index]))
            kept += text[index];
    // As the path's UTF-8 form holds it, without the byte order marks and non-characters it leaves out.
    kept = RBS::String::fromUtf8(kept.toUtf8()).trim().substr(0, kMaxNameLength).trim();
    // One character other than a dot is enough to keep the name. A name such as ".." would act as
    // a step up in the path; an empty one skips the loop and gets the fallback.
    for (uint32_t index = 0; index < kept.length(); ++index)
        if (kept[index] != '.')
            return kept;
    return fallback;
}

// Whole seconds of a time, within 0..INT_MAX.
int wholeSeconds(float seconds)
{
    // Written as a negation so that NaN gives 0 too.
    if (!(seconds > 0))
        return 0;
    // float(INT_MAX) rounds up to 2147483648, so a smaller float fits an int.
    return seconds >= float(INT_MAX) ? INT_MAX : int(seconds);
}

RBS::String formatMinutesSeconds(float seconds)
{
    // 125.9 seconds give "2:05"; minutes run on past 59, so an hour is "60:00".
    const int whole = wholeSeconds(seconds);
    return RBS::format("%d:%02d", whole / 60, whole % 60);
}

RBS::String usedTimePart(float levelTime, float playerTime)
{
    // Without a level time there is nothing to divide by and the cell stays empty; 90 of 120
    // seconds make 75 percent.
    if (!(levelTime > 0))
        return RBS::String();
    const float percent = playerTime / levelTime * 100.0f;
    return RBS::format("%1%%%", wholeSeconds(percent));
}

RBS::String skillLetters(const std::vector<eSkill>& skills)
{
    RBS::String letters;
    for (size_t index = 0; index < skills.size(); ++index)
    {
        if (index > 0)
            letters += ",";
        letters += toString(skills[index]).substr(0, 1);
    }
    return letters;
}

RBS::String trophyNames()
{
    RBS::String names;
    const iTrophyManager* trophies = iTrophyManager::getInstance();
    if (!trophies)
        return names;
    for (eTrophy trophy : trophies->getRecentTrophies())
    {
        if (!names.isEmpty())
            names += ", ";
        names += toString(trophy).replace("_", " ");
    }
    return names;
}

RBS::String medalName(eMedal medal)
{
    return medal >= MEDAL_GOLD && medal <= MEDAL_BRONZE ? toString(medal) : RBS::String();
}

RBS::String joinCells(std::initializer_list<RBS::String> cells)
{
    RBS::String line;
    for (const RBS::String& cell : cells)
    {
        line += cell;
        line += "\t";
    }
    // The tab after the last cell matches the header, which ends in a tab as well.
    return line + "\n";
}

void writeBytes(iFileManager& files, const RBS::String& path, eFileMode mode, const std::string& bytes)
{
    const std::unique_ptr<iFile> file(files.open(path, mode));
    if (file->write(bytes.data(), uint32_t(bytes.size())) != bytes.size())
        throw Debug::Exception(RBS::format("short write to \"%1%\"", path));
}

} // namespace

const char* const Statistics::kReportHeader = "Campaign\tLevel\tRun Time\tResult\tMedal\tScore\tLevel Time\tPlayer "
                                              "Time\tUsed Time Part\tSkills\tMax Chain\tTrophies\t\n";

RBS::String makeReportPath(const RBS::String& title, const RBS::String& player)
{
    return RBS::format(kReportPattern, cleanName(title, "fenwold"), cleanName(player, "player"));
}

Statistics::Statistics() : m_enabled(readBoolSetting("Statistics", "use"))
{
    const iPrefs* store = iPrefs::getInstance();
    if (!store || !store->hasKey(kRunTimeKey, iPrefs::kGlobalUser))
        return;
    const RBS::String text = store->get(kRunTimeKey, iPrefs::kGlobalUser);
    fromString(m_totalRunTime, text);
    // A NaN or infinity would outlast the later additions in update and be stored again.
    if (!std::isfinite(m_totalRunTime) || m_totalRunTime < 0)
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("Statistics - stored run time \"%1%\" is not valid, 0 is taken", text));
        m_totalRunTime = 0;
    }
}

Statistics::~Statistics() { saveRunTime(); }

void Statistics::update()
{
    if (const iTime* time = iTime::getInstance())
        m_totalRunTime += time->getRealDelta();
}

void Statistics::startLevel()
{
    if (!m_enabled)
        return;
    m_levelOpen = true;
    // Kept for the report's Run Time column, which thus shows when the level began.
    m_runTimeAtLevelStart = m_totalRunTime;
    m_usedSkills.clear();
    m_maxChain = 0;
    const iPrefs* store = iPrefs::getInstance();
    const RBS::String player = store ? store->getUserName(iPrefs::kCurrentUser) : RBS::String();
    // Fixed at the start, so the line goes to the player who began the level.
    m_reportPath = makeReportPath(getLocalizedText("window_title"), player);
}

void Statistics::addUsedSkill(eSkill skill)
{
    if (m_enabled)
        m_usedSkills.push_back(skill);
}

void Statistics::updateMaxChain(uint32_t count)
{
    if (m_enabled)
        m_maxChain = std::max(m_maxChain, count);
}

void Statistics::writeLevelResult(float levelTime, float playerTime, bool exited, bool won, eMedal medal, int score)
{
    if (m_enabled && m_levelOpen)
    {
        // Closed before the writing, so a second result without a new startLevel adds no line.
        m_levelOpen = false;
        appendToReport(makeLine(levelTime, playerTime, exited, won, medal, score));
    }
    saveRunTime();
}

RBS::String Statistics::makeLine(float levelTime, float playerTime, bool exited, bool won, eMedal medal,
                                 int score) const
{
    // The cells follow the columns of kReportHeader one for one, so both must change together. An
    // exit takes precedence over a win in the result cell, and the score is 0 unless won is set.
    // Campaign and level are read here, so the result must be written before they move on.
    return joinCells(
        {toString(eCampaign(currentCampaign())), toString(currentLevel()), formatMinutesSeconds(m_runTimeAtLevelStart),
         exited ? "exit"
         : won  ? "win"
                : "fail",
         medalName(medal), toString(won ? score : 0), formatMinutesSeconds(levelTime), formatMinutesSeconds(playerTime),
         usedTimePart(levelTime, playerTime), skillLetters(m_usedSkills), toString(m_maxChain), trophyNames()});
}

void Statistics::appendToReport(const RBS::String& line)
{
    iFileManager* files = iFileManager::getInstance();
    if (!files)
        return;
    try
    {
        if (!files->exists(m_reportPath))
            writeBytes(*files, m_reportPath, FILE_MODE_WRITE, kReportHeader);
        writeBytes(*files, m_reportPath, FILE_MODE_APPEND, line.toUtf8());
    }
    catch (const Debug::Exception& e)
    {
        // Later levels still try to write; only the repeated warning is dropped.
        if (m_reportFailureLogged)
            return;
        m_reportFailureLogged = true;
        writeLogLine(
            "game", eLogLevel::Warning,
            RBS::format("Statistics - the report \"%1%\" cannot be written: %2%", m_reportPath, e.getMessage()));
    }
}

void Statistics::saveRunTime() const
{
    iPrefs* store = iPrefs::getInstance();
    if (!store)
        return;
    store->set(kRunTimeKey, toString(m_totalRunTime), iPrefs::kGlobalUser);
    store->save();
}
