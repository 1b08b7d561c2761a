/*
 * Feeds level records to Statistics and compares the report on disk, the stored run time and the
 * logged warnings with the expected text. A record is opened by startLevel, filled by addUsedSkill
 * and updateMaxChain and closed by writeLevelResult; campaign, level and trophies come from the
 * services the fixture provides. The last two tests need no fixture, as they only compare the
 * paths that makeReportPath builds from names.
 */
#include "app/Statistics.h"

#include "app/UserData.h"
#include "engine/base/ManualTime.h"
#include "tests/app_core/ProgressFixture.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/FakeTrophyManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

// A tab follows each of the twelve columns, the last one too, so the expected lines below also end
// in a tab before the line break.
const std::string kHeader = "Campaign\tLevel\tRun Time\tResult\tMedal\tScore\tLevel Time\tPlayer Time\tUsed Time "
                            "Part\tSkills\tMax Chain\tTrophies\t\n";

class StatisticsTest : public test::ProgressFixture
{
protected:
    void SetUp() override
    {
        // Tests build their own Statistics after this, so one that wants the report off can still
        // change the setting first.
        settings.set("Statistics", "use", "1");
        startServices();
        addPlayer("Ann");
    }
    std::string report(const std::string& player = "Ann") const
    {
        // The "docs:" prefix of a report path stands for the Documents folder here. "Fenwold Test"
        // is the window title " Fenwold: Test " without its colon and outer blanks.
        return test::readFile(home() + "/Documents/Fenwold Test/" + player + "/001.txt");
    }
    std::string runTime() const { return prefs->get("total_run_time", iPrefs::kGlobalUser).toUtf8(); }

    test::FakeSettings settings;
    test::FakeStringManager strings{{"window_title", " Fenwold: Test "}};
    test::FakeTrophyManager trophies;
    UserData user;
};

TEST_F(StatisticsTest, ALevelRecordBecomesOneLineBelowTheHeader)
{
    // 3725.9 seconds are 62 minutes and 5.9 seconds, written as 62:05: the fraction is dropped and
    // the minutes do not roll over into hours.
    prefs->set("total_run_time", "3725.9", iPrefs::kGlobalUser);
    Statistics statistics;
    EXPECT_TRUE(statistics.isEnabled());
    user.setCurrentLevel(2);
    statistics.startLevel();
    EXPECT_EQ(statistics.getReportPath(), "docs:Fenwold Test/Ann/001.txt");
    for (eSkill skill : {SKILL_WORK, SKILL_WORK, SKILL_FIGHT})
        statistics.addUsedSkill(skill);
    // The largest value comes in the middle, so keeping the last chain (5) or the first (3) would
    // both fail against the expected 7.
    for (uint32_t chain : {3u, 7u, 5u})
        statistics.updateMaxChain(chain);
    trophies.award(TROPHY_SWEET_SUCCESS);
    trophies.award(TROPHY_SKILL_TESTER);
    // 300 and 225.9 seconds become 5:00 and 3:45, and 225.9 / 300 gives 75%. Of the two flags the
    // first stands for a level left early, the second for a win; with both false the result is
    // "fail".
    statistics.writeLevelResult(300, 225.9f, false, true, MEDAL_GOLD, 1234);
    const std::string won =
        "normal\t2\t62:05\twin\tgold\t1234\t5:00\t3:45\t75%\tw,w,f\t7\tsweet success, skill tester\t\n";
    EXPECT_EQ(report(), kHeader + won);
    // The tear-down's write finds no open record.
    statistics.writeLevelResult(300, 230, true, false, MEDAL_NONE, 0);
    EXPECT_EQ(report(), kHeader + won);

    // A level left early; a fresh record (no skills, chain 0).
    trophies.clearRecentTrophies();
    // The line expected below says level 1, although level 2 was set before: that was the normal
    // campaign's level.
    user.setCampaign(CAMPAIGN_EXTRA);
    statistics.startLevel();
    // 12 / 90.5 is 13.26%, written as 13%. The score of 800 is not kept, since the level was not
    // won.
    statistics.writeLevelResult(90.5f, 12, true, false, MEDAL_NONE, 800);
    EXPECT_EQ(report(), kHeader + won + "extra\t1\t62:05\texit\t\t0\t1:30\t0:12\t13%\t\t0\t\t\n");
    // The text is that of a float with six decimals, and 3725.9 has no exact float.
    EXPECT_EQ(runTime(), "3725.899902");
}

TEST_F(StatisticsTest, TheReportGrowsAcrossRunsAndAFailKeepsNoScore)
{
    {
        Statistics statistics;
        statistics.startLevel();
        statistics.writeLevelResult(60, 61, false, false, MEDAL_NONE, 99);
    }
    // Imitates a second run of the program: the first Statistics ended with its block, the
    // services start afresh and the player has to be chosen again. The line of the first run must
    // still be there.
    prefs.reset();
    resources.reset();
    startServices();
    prefs->setCurrentUser(0);
    Statistics statistics;
    statistics.startLevel();
    // A level time of 0 leaves the percentage empty, as there is nothing to divide by. In the line
    // before, 61 / 60 is 101.67% and reads 101%: cut, not rounded, and not held at 100.
    statistics.writeLevelResult(0, 10, false, true, MEDAL_BRONZE, 5);
    EXPECT_EQ(report(), kHeader + "normal\t1\t0:00\tfail\t\t0\t1:00\t1:01\t101%\t\t0\t\t\n" +
                            "normal\t1\t0:00\twin\tbronze\t5\t0:00\t0:10\t\t\t0\t\t\n");
}

TEST_F(StatisticsTest, OffItTouchesNoFileButStillKeepsTheRunTime)
{
    settings.set("Statistics", "use", "0");
    cManualTime time(1000);
    Statistics statistics;
    EXPECT_FALSE(statistics.isEnabled());
    // The clock starts at 1000 and moves on by 1500 milliseconds; only the 1.5 seconds since
    // Statistics was built count.
    time.step(1500);
    statistics.update();
    statistics.startLevel();
    statistics.addUsedSkill(SKILL_RUN);
    statistics.writeLevelResult(300, 100, false, true, MEDAL_GOLD, 10);
    // Not even the folder may appear when the report is off.
    EXPECT_FALSE(std::filesystem::exists(home() + "/Documents"));
    EXPECT_EQ(runTime(), "1.500000");
    // Written to the store's file as well.
    prefs->reload();
    EXPECT_EQ(runTime(), "1.500000");
}

TEST_F(StatisticsTest, AStoredRunTimeThatIsNoTimeReadsAsZero)
{
    // A negative number, two values that are not finite and a plain word, each of which must read
    // as zero.
    for (const char* stored : {"-5", "inf", "nan", "soon"})
    {
        prefs->set("total_run_time", stored, iPrefs::kGlobalUser);
        Statistics statistics;
        EXPECT_EQ(statistics.getTotalRunTime(), 0.0f) << stored;
    }
    prefs->set("total_run_time", "12.5", iPrefs::kGlobalUser);
    Statistics statistics;
    EXPECT_EQ(statistics.getTotalRunTime(), 12.5f);
}

TEST_F(StatisticsTest, AReportThatCannotBeWrittenCostsItsLinesAndOneWarning)
{
    // A plain file in the place of the folder makes it impossible to create the player's folder
    // below it.
    test::put(home() + "/Documents/Fenwold Test", "a file where the folder would be");
    Statistics statistics;
    // Two levels, so that the single warning expected below shows that the second failure is not
    // logged again.
    for (int level = 0; level < 2; ++level)
    {
        statistics.startLevel();
        EXPECT_NO_THROW(statistics.writeLevelResult(300, 100, false, true, MEDAL_GOLD, 10));
    }
    const std::vector<std::string> lines = warnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(
        lines[0].rfind("WARNING Statistics - the report \"docs:Fenwold Test/Ann/001.txt\" cannot be written: ", 0), 0u)
        << lines[0];
    EXPECT_EQ(runTime(), "0.000000");
}

TEST(StatisticsReportPath, NamesAreCleanedIntoOneFolderEachUnderTheDocuments)
{
    struct Case
    {
        const char* player;
        const char* folder;
    };
    // Forbidden characters are dropped and not replaced, and blanks at the ends are trimmed. A
    // name with nothing left, or with only dots, becomes "player", while "..x" stays as it is.
    // Letters outside ASCII are kept.
    const Case cases[] = {
        {"a/b?c", "abc"},
        {"///", "player"},
        {"..", "player"},
        {"\x01x", "x"},
        {"", "player"},
        {" . ", "player"},
        {"...", "player"},
        {"a\\b|c*d:e\"f<g>h", "abcdefgh"},
        {"..x", "..x"},
        {"\t tab\x7f ", "tab"},
        {"Zoë", "Zoë"},
        {"Анна", "Анна"},
        {"Łukasz Dvořák", "Łukasz Dvořák"},
        {"Ἀλέξης", "Ἀλέξης"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(makeReportPath("T", RBS::String::fromUtf8(c.player)).toUtf8(),
                  std::string("docs:T/") + c.folder + "/001.txt")
            << c.player;
    EXPECT_EQ(makeReportPath(":?", "p"), "docs:fenwold/p/001.txt");
    // 70 letters and an "ö" are cut to the first 64 characters.
    const RBS::String longName = RBS::String::fromUtf8(std::string(70, 'n') + "ö");
    EXPECT_EQ(makeReportPath(longName, "p"), "docs:" + RBS::String(std::string(64, 'n')) + "/p/001.txt");
}

TEST(StatisticsReportPath, ANameLeftEmptyByTheCleaningTakesTheDefaultFolder)
{
    struct Case
    {
        const char* name;
        const char* folder; // null: the default folder
    };
    const Case cases[] = {
        {"\x05\x01\x1f\x7f", nullptr},                     // control characters
        {"\xEF\xBA\xFF", nullptr},                         // invalid UTF-8 read as a byte order mark
        {"\xEF\xBB\xBF\xEF\xBF\xBE\xEF\xBF\xBF", nullptr}, // byte order mark, non-characters
        {" \t  ", nullptr},                                // blanks
        {"\x05\xEF\xBA\xFF ", nullptr},                    // all of them
        {"Ann Lee", "Ann Lee"},                            // a plain name
        {" \xEF\xBB\xBF Ann \xEF\xBF\xBF ", "Ann"},        // blanks inside the marks
    };
    for (const Case& c : cases)
    {
        // The same name serves once as the title and once as the player, because the defaults
        // differ: "fenwold" and "player". In the last case the blanks lie inside the marks, so the
        // trimming has to reach them after the marks are gone to leave "Ann".
        const RBS::String name = RBS::String::fromUtf8(c.name);
        EXPECT_EQ(makeReportPath(name, "p").toUtf8(),
                  std::string("docs:") + (c.folder ? c.folder : "fenwold") + "/p/001.txt")
            << c.name;
        EXPECT_EQ(makeReportPath("T", name).toUtf8(),
                  std::string("docs:T/") + (c.folder ? c.folder : "player") + "/001.txt")
            << c.name;
    }
}

} // namespace
