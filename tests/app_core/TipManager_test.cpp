/*
 * Checks how TipManager picks the next tip of a level and how it keeps its show counters in the
 * player's record. A test describes the tips sheet as rows of cell texts, which become a
 * spreadsheet XML in the data folder; the managers are then started over it. The counters belong
 * to the tips and not to the levels, so tips shown on one level change what another level shows
 * next. They reach the player's "tip_counters" value through save() and come back through load().
 */
#include "app/TipManager.h"

#include "app/LevelManager.h"
#include "app/UserData.h"
#include "engine/base/Exception.h"
#include "tests/app_core/ProgressFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A workbook of one worksheet "Tips" with the rows' cells.
std::string tipsWorkbook(const std::vector<std::vector<std::string>>& rows)
{
    // The table declares its size up front, so the rows are written first and the widest one gives
    // the column count.
    size_t columns = 0;
    std::string table;
    for (const std::vector<std::string>& row : rows)
    {
        columns = std::max(columns, row.size());
        table += "<Row>";
        // An empty text still writes a cell: the cells carry no index, so leaving one out would
        // move the later ones a column to the left. The other texts go in unescaped and must not
        // hold < or &.
        for (const std::string& text : row)
            table += text.empty() ? "<Cell/>" : "<Cell><Data ss:Type=\"String\">" + text + "</Data></Cell>";
        table += "</Row>\n";
    }
    return "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n<Worksheet ss:Name=\"Tips\"><Table "
           "ss:ExpandedColumnCount=\"" +
           std::to_string(columns) + "\" ss:ExpandedRowCount=\"" + std::to_string(rows.size()) + "\">\n" + table +
           "</Table></Worksheet>\n</Workbook>\n";
}

class TipManagerTest : public test::ProgressFixture
{
protected:
    // The files have to be in place before the services and managers start over them. The level
    // manager comes before the tip manager, and both are optionals because the fixture exists
    // before the files do.
    void make(const std::vector<std::vector<std::string>>& rows, int levelCount = 3)
    {
        putLevels("", levelCount);
        putLevels("ce/", 1);
        putData("xml/tips.xml", tipsWorkbook(rows));
        startServices();
        addPlayer("Ann");
        levels.emplace();
        tips.emplace();
    }
    std::vector<std::string> nextTips(int level, int count)
    {
        std::vector<std::string> shown;
        for (int call = 0; call < count; ++call)
            shown.push_back(tips->getTip(level).toUtf8());
        return shown;
    }

    UserData user;
    std::optional<LevelManager> levels;
    std::optional<TipManager> tips;
};

// Tips 3, 5 and 7 on level 2; tip 1 on levels 1 and 3; level 3's column given twice (the later wins).
const std::vector<std::vector<std::string>> kSheet = {
    {"", "1", "2", "3", "3"}, {"1", "x", "", "x", ""}, {"2", "", "X", "", ""},  {"3", "", "x", "", "x"},
    {"5", "", "x", "", ""},   {"6", "x ", "", "", ""}, {"7", "", "x", "", "x"},
};

// The counters explain the order. Level 2 leaves tips 3, 5 and 7 at 2, 1 and 1. Level 3 lists tips
// 3 and 7, so 7 comes first (1 against 2), then 3 as the earlier of two equals, then 7 again. "X"
// and "x " do not mark a tip: tips 2 and 6 stay at 0. Tip 4 has no row but still has a counter, as
// the count is the highest tip number.
TEST_F(TipManagerTest, TheLeastShownTipComesNextTheEarliestOfEquals)
{
    make(kSheet);
    EXPECT_EQ(tips->getTipCount(), 7u);
    EXPECT_EQ(nextTips(2, 4), (std::vector<std::string>{"tip_03", "tip_05", "tip_07", "tip_03"}));
    EXPECT_EQ(nextTips(3, 3), (std::vector<std::string>{"tip_07", "tip_03", "tip_07"}));
    EXPECT_EQ(nextTips(1, 2), (std::vector<std::string>{"tip_01", "tip_01"}));
    tips->save();
    EXPECT_EQ(playerValue("tip_counters"), "2,0,3,0,1,0,3");
}

TEST_F(TipManagerTest, StoredCountersDecideAndAreCutOrPaddedToTheTipCount)
{
    make(kSheet);
    // Nine counters for seven tips: the last two are dropped. On level 2 tip 3 stands at 2 and
    // tips 5 and 7 at 1, so tip 5 is next and its counter becomes 2.
    setPlayerValue("tip_counters", "0,0,2,0,1,0,1,9,9");
    tips->load();
    EXPECT_EQ(tips->getTip(2), "tip_05");
    tips->save();
    EXPECT_EQ(playerValue("tip_counters"), "0,0,2,0,2,0,1");
    setPlayerValue("tip_counters", "1,2");
    tips->load();
    tips->save();
    EXPECT_EQ(playerValue("tip_counters"), "1,2,0,0,0,0,0");
    tips->reset();
    tips->save();
    EXPECT_EQ(playerValue("tip_counters"), "0,0,0,0,0,0,0");
}

TEST_F(TipManagerTest, LevelsWithoutTipsGetNoTextAndCountNothing)
{
    // Level 4 exists but has no column in the sheet; 0, 5 and -1 are no levels at all. All four
    // give an empty text, and the saved counters hold just the one showing of tip 3.
    make(kSheet, 4);
    user.setCampaign(CAMPAIGN_EXTRA);
    // The lists belong to level numbers: the extra campaign's level 2 reads the same list.
    EXPECT_EQ(tips->getTip(2), "tip_03");
    for (int level : {0, 4, 5, -1})
        EXPECT_EQ(tips->getTip(level), "") << level;
    tips->save();
    EXPECT_EQ(playerValue("tip_counters"), "0,0,1,0,0,0,0");
}

TEST_F(TipManagerTest, RowsWithATipNumberOutOfRangeAreSkipped)
{
    make({{"", "1"}, {"0", "x"}, {"1000", "x"}, {"", "x"}, {"4", "x"}, {"no", "x"}}, 1);
    // The highest accepted number is 4; the skipped 1000 does not raise the count.
    EXPECT_EQ(tips->getTipCount(), 4u);
    // Rows without a number count as tip 1: the list holds tip 1 twice, sharing one counter.
    EXPECT_EQ(nextTips(1, 4), (std::vector<std::string>{"tip_01", "tip_04", "tip_01", "tip_04"}));
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{
                  "WARNING TipManager - \"xml/tips.xml\" row 2: tip number 0 is not 1 to 999, the row is skipped",
                  "WARNING TipManager - \"xml/tips.xml\" row 3: tip number 1000 is not 1 to 999, the row is skipped"}));
}

TEST_F(TipManagerTest, AWorkbookWithoutTheTipsSheetFailsTheStart)
{
    putLevels("", 1);
    putData("xml/tips.xml", "<?xml version=\"1.0\"?>\n<Workbook xmlns:ss=\"urn:x\"><Worksheet ss:Name=\"Other\"><Table "
                            "ss:ExpandedColumnCount=\"1\" ss:ExpandedRowCount=\"1\"/></Worksheet></Workbook>\n");
    startServices();
    LevelManager manager;
    EXPECT_THROW(TipManager(), Debug::Exception);
    EXPECT_THROW(resources->getXml("xml/tips.xml"), Debug::Exception);
}

} // namespace
