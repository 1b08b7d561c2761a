#pragma once

#include "game/interface/HintMarkup.h"
#include "game/interface/iHintData.h"
#include "game/world/ParamList.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Game {

// A hint of a dark red title and requirement lines: a label, then the character and resource
// counts as icons and numbers, red where the player lacks them (workplaces, enemies, the
// "not enough" message). The icons come from section "ICONS" of hint_popup.ini, "ICONS_EXTRA" in
// the extra campaign.
class HintDataResource : public iHintData
{
public:
    // The bits of addLine's flags.
    enum eLineFlag : unsigned
    {
        LINE_RED_WHEN_LACKING = 1, // a count the player has less of is red
        LINE_ALWAYS_RED = 2,       // every count is red
        LINE_WAREHOUSE_BONUS = 4,  // the warehouse bonus is added to every resource amount
        LINE_KEEP_WHEN_EMPTY = 8,  // shown even when all seven counts are 0
    };

    struct sLine
    {
        RBS::String label;
        CharacterList characters{};
        ResourceList resources{};
        bool redWhenLacking = false;
        bool alwaysRed = false;
        bool warehouseBonus = false;
        bool keepWhenEmpty = false;
    };

    // Reads the icon names of the current campaign.
    HintDataResource();

    // Composed again only when the data, the stock, the characters or the bonus changed.
    RBS::String getText() override;
    bool isEmpty() const override { return m_title.isEmpty() && m_lines.empty(); }
    void setActive(bool) override {}

    void setTitle(const RBS::String& title);
    // A line of copies of the label and lists, with the eLineFlag bits of `flags`.
    void addLine(const RBS::String& label, const CharacterList& characters, const ResourceList& resources,
                 unsigned flags);
    // No title, no lines.
    void clear();

private:
    void compose(const HintMarkup::sWorld& world);
    void appendLine(RBS::String& text, const sLine& line, const HintMarkup::sWorld& world) const;

    RBS::String m_title;
    std::vector<sLine> m_lines;
    std::array<RBS::String, CHARACTER_COUNT> m_characterIcons;
    std::array<RBS::String, RESOURCE_COUNT> m_resourceIcons;
    RBS::String m_composed;
    // What the composed text was made for.
    HintMarkup::sWorld m_composedFor;
    bool m_dirty = true;
};

} // namespace Game
