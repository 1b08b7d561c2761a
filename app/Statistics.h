#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "game/world/iStatistics.h"

#include <vector>

// The report's path "docs:<title>/<player>/001.txt" with both names cleaned: no "/", "\", "|", "*",
// "?", ":", quotation mark, "<", ">" or control character, none of the units its UTF-8 form leaves
// out (byte order mark, U+FFFE, U+FFFF), no blanks at either end, at most 64 code points; a name left
// empty or made only of dots becomes "fenwold" (title) or "player".
RBS::String makeReportPath(const RBS::String& title, const RBS::String& player);

// The total time the program has run, kept in the global record of the user-data store
// ("total_run_time"), and, when the setting Statistics/use is on, a tab-separated report in the
// documents folder with one line per played level (header and columns: kReportHeader).
class Statistics : public iStatistics, public Singleton<Statistics>
{
public:
    using Singleton<Statistics>::getInstance;

    static const char* const kReportHeader;

    // Reads the setting and the stored run time (a value that is negative or not a finite number
    // reads as 0).
    Statistics();
    // Stores the run time and writes the store file.
    ~Statistics() override;

    bool isEnabled() const { return m_enabled; }
    float getTotalRunTime() const { return m_totalRunTime; }
    // Adds the frame's real time to the run time, also while disabled.
    void update();

    void startLevel() override;
    void addUsedSkill(eSkill skill) override;
    void updateMaxChain(uint32_t count) override;
    // The record's line goes to the report (created with its header when missing); a report that
    // cannot be written costs the line and, once a run, a warning naming it. Then, also while
    // disabled or without a record, the run time is stored and the store file written.
    void writeLevelResult(float levelTime, float playerTime, bool exited, bool won, eMedal medal, int score) override;

    // The path of the open record's report (empty before the first record).
    const RBS::String& getReportPath() const { return m_reportPath; }

private:
    RBS::String makeLine(float levelTime, float playerTime, bool exited, bool won, eMedal medal, int score) const;
    void appendToReport(const RBS::String& line);
    // The run time into the store, then the store file written.
    void saveRunTime() const;

    bool m_enabled = false;
    float m_totalRunTime = 0;
    float m_runTimeAtLevelStart = 0;
    bool m_levelOpen = false;
    std::vector<eSkill> m_usedSkills;
    uint32_t m_maxChain = 0;
    RBS::String m_reportPath;
    bool m_reportFailureLogged = false;
};
