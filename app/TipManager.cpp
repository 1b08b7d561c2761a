/*
 * Chooses a tip for a level so that the tips take turns. loadTips reads from a workbook which tips
 * belong to which level, and one counter per tip number holds how often getTip has given it out.
 * The counters are shared by the levels, so a tip seen in one level is less likely to come up in
 * another. load and save carry them through the player's store as a comma-separated list.
 */
#include "app/TipManager.h"

#include "app/ProgressStore.h"
#include "app/ResourceHold.h"
#include "engine/base/Format.h"
#include "engine/base/iCampaigns.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iUserData.h"
#include "engine/files/ExcelXml.h"

#include <algorithm>
#include <climits>

namespace {

const char* const kSheet = "Tips";
const char* const kCountersKey = "tip_counters";
const char* const kTipText = "tip_%02d";

// The cell's text; empty past the row's cells.
RBS::String cellOf(const cExcelXml::cRow& row, uint32_t column)
{
    return column <= row.getCellCount() ? row.getCell(column) : RBS::String();
}

} // namespace

TipManager::TipManager()
{
    const iCampaigns* campaigns = iCampaigns::getInstance();
    // The list is sized for the campaign that is current now, and loadTips ignores levels beyond
    // it. Without campaigns no level has tips.
    m_levelTips.resize(campaigns ? campaigns->getLevelCount(currentCampaign()) : 0);
    loadTips();
    reset();
}

void TipManager::loadTips()
{
    // Declared before the workbook, so the hold is let go only after the workbook is gone.
    const ResourceHold hold(kTipFile);
    const cExcelXml workbook(kTipFile);
    const cExcelXml::cSheet& sheet = workbook.getSheet(kSheet);
    m_tipCount = 0;
    for (std::vector<unsigned>& tips : m_levelTips)
        tips.clear();
    if (sheet.getRowCount() > 0)
    {
        // The column of each level, 0 for none.
        std::vector<uint32_t> columns(m_levelTips.size(), 0);
        const cExcelXml::cRow& header = sheet.getRow(0);
        // Cells count from 1 and rows from 0. Column 1 holds the tip numbers, so the levels begin
        // at column 2; if two columns name the same level, the later one counts.
        for (uint32_t column = 2; column <= header.getCellCount(); ++column)
        {
            const unsigned level = toUnsigned(header.getCell(column));
            if (level >= 1 && level <= columns.size())
                columns[level - 1] = column;
        }
        for (uint32_t index = 1; index < sheet.getRowCount(); ++index)
        {
            const cExcelXml::cRow& row = sheet.getRow(index);
            const unsigned tip = toUnsigned(cellOf(row, 1), 1);
            if (tip < 1 || tip > kMaxTip)
            {
                writeLogLine(
                    "game", eLogLevel::Warning,
                    RBS::format("TipManager - \"%1%\" row %2%: tip number %3% is not 1 to %4%, the row is skipped",
                                RBS::String(kTipFile), index + 1, tip, kMaxTip));
                continue;
            }
            // The highest number, not the number of rows: tips 1, 2 and 9 need nine counters,
            // because a tip's counter stands at its number minus 1.
            m_tipCount = std::max(m_tipCount, tip);
            for (size_t level = 0; level < columns.size(); ++level)
                if (columns[level] != 0 && cellOf(row, columns[level]) == "x")
                    m_levelTips[level].push_back(tip);
        }
    }
    m_counters.assign(m_tipCount, 0);
}

const std::vector<unsigned>& TipManager::getLevelTips(int level) const
{
    static const std::vector<unsigned> none;
    return level < 1 || size_t(level) > m_levelTips.size() ? none : m_levelTips[size_t(level) - 1];
}

RBS::String TipManager::getTipKey(unsigned tip) { return RBS::format(kTipText, tip); }

unsigned TipManager::peekTip(int level) const
{
    const std::vector<unsigned>& tips = getLevelTips(level);
    if (tips.empty())
        return 0;
    // The least shown tip wins, and among equals the one listed first. Tips 3, 5, 8 with counts 2,
    // 1, 1 give 5; once getTip has counted it, 8 follows, then 3.
    return *std::min_element(tips.begin(), tips.end(),
                             [this](unsigned a, unsigned b) { return m_counters[a - 1] < m_counters[b - 1]; });
}

RBS::String TipManager::getTip(int level)
{
    const unsigned tip = peekTip(level);
    if (tip == 0)
        return RBS::String();
    // Stops at the maximum, since a wrap to 0 would make the most shown tip the preferred one.
    if (m_counters[tip - 1] < UINT_MAX)
        ++m_counters[tip - 1];
    return getLocalizedText(getTipKey(tip));
}

void TipManager::reset() { m_counters.assign(m_tipCount, 0); }

void TipManager::load()
{
    // Reset first, so without a store, or with a list shorter than the tips, the remaining
    // counters are 0 and not those from before.
    reset();
    const iPrefs* store = Progress::playerStore();
    if (!store)
        return;
    std::vector<RBS::String> parts;
    split(Progress::readText(*store, kCountersKey), ",", parts, true, false);
    for (size_t tip = 0; tip < m_counters.size() && tip < parts.size(); ++tip)
        m_counters[tip] = toUnsigned(parts[tip]);
}

void TipManager::save() const
{
    iPrefs* store = Progress::playerStore();
    if (!store)
        return;
    RBS::String text;
    // The place in the list is the tip number, so tips never shown are written as 0 too: "2,0,1"
    // means tip 1 twice and tip 3 once.
    for (size_t tip = 0; tip < m_counters.size(); ++tip)
    {
        if (tip > 0)
            text += ",";
        text += toString(m_counters[tip]);
    }
    Progress::write(*store, kCountersKey, text);
}
