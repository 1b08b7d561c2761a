#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "game/world/iTips.h"

#include <vector>

// The level panels' tips: which tips belong to which level number (worksheet "Tips" of
// "xml/tips.xml": row 1 holds level numbers, column 1 the tip numbers 1..999, an "x" attaches the
// row's tip to the column's level) and how often the current player has seen each one (player key
// "tip_counters"). The texts are the string table's "tip_NN".
class TipManager : public iTips, public Singleton<TipManager>
{
public:
    using Singleton<TipManager>::getInstance;

    static constexpr const char* kTipFile = "xml/tips.xml";
    static constexpr unsigned kMaxTip = 999;

    // Lists for the levels of the current campaign (the normal one at start-up).
    TipManager();

    // The least shown tip of the level's list (the earliest of equals), counted as shown; empty
    // for a level without tips or outside the lists.
    RBS::String getTip(int level) override;
    // The tip number getTip would take now, 0 for none; nothing is counted.
    unsigned peekTip(int level) const;
    unsigned getTipCount() const { return m_tipCount; }
    // The tip numbers of the level's list in row order; none outside the lists.
    const std::vector<unsigned>& getLevelTips(int level) const;
    // The string-table key of the tip's text: "tip_NN".
    static RBS::String getTipKey(unsigned tip);

    // Every counter 0.
    void reset();
    // Resets, then reads the current player's counters (cut or padded with 0 to the tip count).
    void load();
    // Writes them; nothing while no player is current.
    void save() const;
    // Reads the lists from the workbook (the resource manager and the workbook throw when it is
    // missing or broken); a row whose tip number is 0 or above kMaxTip is skipped with a warning.
    void loadTips();

private:
    unsigned m_tipCount = 0;
    // By level - 1: the tip numbers in row order.
    std::vector<std::vector<unsigned>> m_levelTips;
    // By tip number - 1.
    std::vector<unsigned> m_counters;
};
