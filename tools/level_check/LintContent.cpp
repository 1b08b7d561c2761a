/*
 * Checks that the texts, pictures and side files a level names exist. The collect functions walk
 * the level file and the layouts, hints, tips and guide pages around it, and put each text key and
 * picture they meet, with the place that names it, into one shared sNamed. Missing side files are
 * reported on the way. Once everything is gathered, the keys are looked up in the string tables
 * and the pictures among the files, so a new source only has to add its uses before those last two
 * steps.
 */
#include "tools/level_check/LintContent.h"

#include "app/LevelManager.h"
#include "app/ResourceHold.h"
#include "app/TipManager.h"
#include "app/map/LevelButton.h"
#include "app/map/MapPanel.h"
#include "app/menu/GuideScreen.h"
#include "engine/base/Format.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/base/iXml.h"
#include "engine/files/SpreadsheetXml.h"
#include "engine/files/StringManager.h"
#include "engine/platform/ContentPath.h"
#include "engine/sound/AmbientPlayer.h"
#include "game/interface/GuidePanel.h"
#include "game/interface/StartPanel.h"
#include "game/interface/TutorialFile.h"
#include "game/interface/TutorialHint.h"
#include "game/interface/TutorialHintManager.h"
#include "game/world/LevelParts.h"
#include "tools/level_check/Lint.h"
#include "tools/level_check/Quoted.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

const char* const kPictureEndings[] = {".png", ".jpg"};
// The level file's attributes that hold a text key: goals' lines, figures' titles and messages.
const char* const kLevelTextAttributes[] = {"text", "title", "msg_hover", "msg_click"};
// The keys of a layout file's sections that hold a text key: a text control's and a button's.
const char* const kLayoutTextKeys[] = {"string", "text"};
// The key of a hints file's sections that holds a text key, and the skill hint's placeholder.
const char* const kHintTextKey = "window_text";
const char* const kSkillPlaceholder = "%1%";

bool exists(const RBS::String& file) { return iFileManager::getInstance()->exists(file); }

// A text key named somewhere.
struct sKeyUse
{
    std::string file;
    std::string where;
    RBS::String key;
};

// The texts of every key by language, from the string tables.
class StringTables
{
public:
    // The main table has to exist, while the extra one is read only when it does. It is read
    // second, so where both hold the same key and language its text replaces the main one.
    StringTables()
    {
        read(cStringManager::kMainFile);
        if (exists(cStringManager::kExtraFile))
            read(cStringManager::kExtraFile);
    }

    void check(const std::vector<sKeyUse>& uses, LintReport& report) const
    {
        // Keys whose languages have been looked at. A key that no table holds is reported at each
        // place that names it, but a missing translation only once, against the table and with the
        // first use named. A key used three times gives three faults in the first case and one per
        // missing language in the second.
        std::set<RBS::String> checked;
        for (const sKeyUse& use : uses)
        {
            const auto found = m_rows.find(use.key);
            if (found == m_rows.end())
            {
                report.add(use.file, use.where, "names the text " + text(use.key) + ", which no string table holds");
                continue;
            }
            if (!checked.insert(use.key).second)
                continue;
            // The languages are those of all the worksheets together, so a key on a sheet without
            // a column for one of them is reported for that language too.
            for (const RBS::String& language : m_languages)
            {
                const auto cell = found->second.texts.find(language);
                // A text counts as missing when its cell was never read, as in a short row, and
                // also when it holds nothing but blanks.
                if (cell == found->second.texts.end() || cell->second.trim().isEmpty())
                    report.add(found->second.file, text(use.key),
                               "no " + text(language) + " text (named by " + use.file + ")");
            }
        }
    }

private:
    // The file is the last table that gave the row; faults about missing translations are filed
    // under it.
    struct sRow
    {
        std::string file;
        std::map<RBS::String, RBS::String> texts;
    };

    // Every worksheet as the string manager reads it: the first row names the columns, "id" first.
    void read(const RBS::String& file)
    {
        // Keeps the table loaded while the document reference below and the elements taken from it
        // are in use.
        const ResourceHold hold(file);
        const iXml& document = *iResourceManager::getInstance()->getXml(file);
        for (const iXml* worksheet : SpreadsheetXml::getWorksheets(document))
        {
            const iXml* table = SpreadsheetXml::getTable(*worksheet);
            const std::vector<iXml*> rows = table ? SpreadsheetXml::getRows(*table) : std::vector<iXml*>();
            if (rows.empty())
                continue;
            const std::vector<RBS::String> header = cellsOf(*rows.front());
            // Sheets whose first column is not "id" are passed over whole, so their headings do
            // not count as languages.
            if (header.empty() || !(header.front() == "id"))
                continue;
            // The header is known not to be empty here, so begin() + 1 is valid. A header of id, A
            // and B adds A and B.
            m_languages.insert(header.begin() + 1, header.end());
            for (size_t row = 1; row < rows.size(); ++row)
                addRow(header, cellsOf(*rows[row]), text(file));
        }
    }

    static std::vector<RBS::String> cellsOf(const iXml& row)
    {
        std::vector<iXml*> cells;
        row.getChildren("Cell", cells);
        std::vector<RBS::String> texts;
        for (const iXml* cell : cells)
            texts.push_back(SpreadsheetXml::getCellText(*cell));
        return texts;
    }

    void addRow(const std::vector<RBS::String>& header, const std::vector<RBS::String>& cells, const std::string& file)
    {
        // A row without an id cannot be looked up, so it is dropped. No empty key therefore ever
        // enters the table.
        if (cells.empty() || cells.front().isEmpty())
            return;
        // Finds or makes the row. A repeated id adds to the same row: cells of the later one
        // replace the earlier texts, and columns it does not reach keep theirs.
        sRow& entry = m_rows[cells.front()];
        entry.file = file;
        // Cells belong to the heading at the same position, up to the shorter of the two. With a
        // header of four columns and a row of three cells, two languages get a text and the third
        // stays absent, which check then reports.
        for (size_t column = 1; column < header.size() && column < cells.size(); ++column)
            entry.texts[header[column]] = cells[column];
    }

    std::set<RBS::String> m_languages;
    std::map<RBS::String, sRow> m_rows;
};

bool namesPicture(const RBS::String& value)
{
    // Blanks around the value do not hide the ending; the callers trim the value again before they
    // store it as a file name.
    for (const char* ending : kPictureEndings)
        if (value.trim().endsWith(ending, true))
            return true;
    return false;
}

// What the checks gather: the text keys named, the pictures named.
struct sNamed
{
    std::vector<sKeyUse> keys;
    std::vector<sKeyUse> pictures;
};

// Walks the element and all its descendants, testing every attribute both as a text key and as a
// picture name. Text values are stored untrimmed and even when empty, unlike those of a layout, so
// an empty title ends up as a fault: no table row has an empty key.
void collectLevelElement(const iXml& element, const std::string& file, sNamed& named)
{
    const std::string where = "line " + std::to_string(element.getLine());
    for (const auto& [attribute, value] : element.getAttributeMap())
    {
        for (const char* key : kLevelTextAttributes)
            if (attribute == key)
                named.keys.push_back({file, where + " " + key, value});
        if (namesPicture(value))
            named.pictures.push_back({file, where + " " + text(attribute), value.trim()});
    }
    for (const auto& [tag, child] : element.getChildMap())
        collectLevelElement(*child, file, named);
}

std::list<RBS::String> sectionsOf(const iIni& ini)
{
    std::list<RBS::String> sections;
    ini.getSections(sections);
    return sections;
}

std::list<RBS::String> keysOf(const iIni& ini, const RBS::String& section)
{
    std::list<RBS::String> keys;
    ini.getKeys(section, keys);
    return keys;
}

// The text keys and pictures of a layout file: a start message or a guide page.
void collectLayout(const iIni& ini, sNamed& named)
{
    const std::string file = text(ini.getName());
    for (const RBS::String& section : sectionsOf(ini))
        for (const RBS::String& key : keysOf(ini, section))
        {
            const RBS::String& value = ini.getValue(section, key);
            const std::string where = "[" + text(section) + "] " + text(key);
            // An empty text value is skipped here, so a control without text is no fault.
            for (const char* textKey : kLayoutTextKeys)
                if (key == textKey && !value.trim().isEmpty())
                    named.keys.push_back({file, where, value.trim()});
            if (namesPicture(value))
                named.pictures.push_back({file, where, value.trim()});
        }
}

// The file when it exists, held while the object lives; a fault naming what it is for when not.
class SideFile
{
public:
    // Reports a missing file at once, so the caller only has to test ini() and go on without it.
    // The purpose is put into the message after "the level has no".
    SideFile(const RBS::String& name, const char* purpose, LintReport& report) : m_name(name)
    {
        if (exists(name))
            m_hold = std::make_unique<ResourceHold>(name);
        else
            report.add(text(name), "file", std::string("missing: the level has no ") + purpose);
    }
    // Null when the file is missing. The pointer is good only while this object lives, since the
    // hold it comes from goes with it.
    const iIni* ini() const { return m_hold ? &m_hold->ini() : nullptr; }
    const RBS::String& getName() const { return m_name; }

private:
    RBS::String m_name;
    std::unique_ptr<ResourceHold> m_hold;
};

void collectStartPanel(unsigned campaign, unsigned level, const std::string& levelFile, sNamed& named,
                       LintReport& report)
{
    const iIni& panel = *iResourceManager::getInstance()->getIni(Game::StartPanel::kPanelIni);
    // The suffix completes the section name put before it: campaign 0 gives "[TITLE] string", any
    // other "[TITLE] ce_string".
    const std::string where = campaign == 0 ? "] string" : "] ce_string";
    for (const char* section : {"TITLE", "INTRO"})
        named.keys.push_back({Game::StartPanel::kPanelIni, "[" + std::string(section) + where,
                              Game::StartPanel::getTextKey(panel, section, campaign, level)});
    const auto paths = Game::StartPanel::getStartPicturePaths(panel, campaign, level);
    // Either of the two pictures is enough; the fault is raised only when both are missing, and it
    // names both.
    if (!exists(paths[0]) && !exists(paths[1]))
        report.add(levelFile, "start picture", "missing: neither " + text(paths[0]) + " nor " + text(paths[1]));
}

void collectMapTitle(unsigned level, sNamed& named)
{
    const iIni& map = Map::getMapIni();
    // The key comes from a pattern in the map's settings with the level number put in, so the
    // fault names the pattern's place and not a key written there.
    named.keys.push_back({text(map.getName()), "[POPUP_PANEL] string_title",
                          RBS::format(Map::MapPanel::readTitleKeyPattern(map), level)});
}

void collectTips(unsigned level, sNamed& named, LintReport& report)
{
    const TipManager tips;
    const std::vector<unsigned>& numbers = tips.getLevelTips(int(level));
    // Having no tips is a fault of its own; the loop below then adds no keys.
    if (numbers.empty())
        report.add(TipManager::kTipFile, "level " + std::to_string(level), "no tip is marked for the level");
    for (const unsigned tip : numbers)
        named.keys.push_back({TipManager::kTipFile, "tip " + std::to_string(tip), TipManager::getTipKey(tip)});
}

void collectHints(sNamed& named, LintReport& report)
{
    const SideFile hints(Game::levelHintsFile(), "hints file", report);
    // The constructor has already reported the missing file, and without it there are no sections
    // to read.
    if (!hints.ini())
        return;
    const Game::TutorialHintManager manager;
    const iIni& ini = *hints.ini();
    for (const RBS::String& section : sectionsOf(ini))
    {
        const RBS::String key = ini.getValue(section, kHintTextKey).trim();
        const std::string where = "[" + text(section) + "] " + kHintTextKey;
        if (key.isEmpty())
            continue;
        // A key with the placeholder stands for one key per skill of the manager's skill hint:
        // with two skills two keys are gathered under the same place. When the manager has no
        // skills, such a key adds nothing and is not checked.
        if (key.find(kSkillPlaceholder) == RBS::String::npos)
            named.keys.push_back({text(ini.getName()), where, key});
        else
            for (const eSkill skill : manager.getSkills())
                named.keys.push_back({text(ini.getName()), where, RBS::format(key, toString(skill))});
    }
}

void collectTutorial(unsigned level, sNamed& named)
{
    const RBS::String name = RBS::format(Game::TutorialFile::kPattern, level);
    // A level may go without a tutorial, so a missing file is no fault here, unlike a missing
    // hints file.
    if (!exists(name))
        return;
    const ResourceHold hold(name);
    const Game::TutorialFile file = Game::readTutorialFile(hold.ini());
    // Steps are counted from 0 in the list but from 1 in the place shown, so the first one is
    // given as [STEP_1]. Steps without a window text are passed over.
    for (size_t step = 0; step < file.steps.size(); ++step)
        if (!file.steps[step].windowText.isEmpty())
            named.keys.push_back(
                {text(name), "[STEP_" + std::to_string(step + 1) + "] window_text", file.steps[step].windowText});
}

void collectGuidePages(unsigned campaign, unsigned level, sNamed& named, LintReport& report)
{
    // The guide panel's own settings may be missing without a fault. Only when they exist is the
    // level expected to have a page there, and then a missing page is reported.
    if (exists(Game::LevelParts::kGuideIni))
    {
        const ResourceHold panel(Game::LevelParts::kGuideIni);
        const SideFile page(Game::GuidePanel::getPageFile(panel.ini(), campaign, level), "page in the level's guide",
                            report);
        if (page.ini())
            collectLayout(*page.ini(), named);
    }
    if (exists(Menu::GuideScreen::kFile))
    {
        const ResourceHold screen(Menu::GuideScreen::kFile);
        const RBS::String pattern = Menu::GuideScreen::readPagePattern(screen.ini(), eCampaign(campaign));
        const SideFile page(RBS::format(pattern, level), "page on the guide screen", report);
        // Leaves the whole function, which is right only while nothing follows this block.
        if (!page.ini())
            return;
        collectLayout(*page.ini(), named);
        // The page's title key is gathered on its own, besides what collectLayout finds in the
        // page's sections.
        named.keys.push_back({text(page.getName()), "[COMMON] title", Menu::GuideScreen::getPageTitleKey(*page.ini())});
    }
}

void checkAmbient(unsigned campaign, unsigned level, LintReport& report)
{
    const RBS::String campaignName = iCampaigns::getInstance()->getCampaignName(campaign);
    const RBS::String file = cAmbientPlayer::getOwnLevelFile(
        *iResourceManager::getInstance()->getIni(cAmbientPlayer::kIniFile), campaignName, level);
    // Only the place shown in a fault: level 7 gives "level_07" after the section with the
    // campaign's name in capitals.
    const std::string where =
        RBS::String::printf("[LEVELS_%s] level_%02u", text(campaignName.toUpper()).c_str(), level).toUtf8();
    // Two different faults: no entry for the level at all, or an entry whose file does not exist.
    // The second is tested only when there is a name to look for.
    if (file.isEmpty())
        report.add(cAmbientPlayer::kIniFile, where, "missing: the level has no ambient entry of its own");
    else if (!exists(file))
        report.add(cAmbientPlayer::kIniFile, where, "names " + text(file) + ", which does not exist");
}

void checkPictures(const std::vector<sKeyUse>& pictures, LintReport& report)
{
    // Reports per use, so a missing picture named in two places gives two faults, each with its
    // own place.
    for (const sKeyUse& picture : pictures)
        if (!exists(picture.key))
            report.add(picture.file, picture.where,
                       "names the picture " + text(picture.key) + ", which does not exist");
}

} // namespace

void lintContent(const iXml& level, const std::string& levelFile, LintReport& report)
{
    const unsigned campaign = currentCampaign();
    const unsigned number = currentLevel();
    const LevelManager levels;
    // Shared by all the collect calls below, which only add to it; their order sets the order of
    // the faults found in the two checks at the end.
    sNamed named;
    collectLevelElement(level, levelFile, named);
    const SideFile message(campaignContentPath(Game::LevelParts::kStartMessage), "start message", report);
    if (message.ini())
        collectLayout(*message.ini(), named);
    collectStartPanel(campaign, number, levelFile, named, report);
    collectMapTitle(number, named);
    // Tips, hints and the tutorial are looked at for the normal campaign only; in any other
    // campaign their absence gives no fault.
    if (campaign == CAMPAIGN_NORMAL)
    {
        collectTips(number, named, report);
        collectHints(named, report);
        collectTutorial(number, named);
    }
    collectGuidePages(campaign, number, named, report);
    checkAmbient(campaign, number, report);
    // The tables are read only now and dropped at the end of the statement. A key gathered after
    // this line would go unchecked.
    StringTables().check(named.keys, report);
    checkPictures(named.pictures, report);
}
