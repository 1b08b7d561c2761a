// The shipped texts fit their places, in every language of the string tables, laid out by the game's own text
// layout with the fonts the build bakes into the data folder: every goal line of every level as the
// start panel lists it and as the goal panel's row shows it (with the widest counter the goal can
// have), the label of every button the shipped layouts make with a string-table text, and the
// options dialog's language row. And every text of the shipped panels, dialogs and pop-up clouds
// stands out from the pixels under it (WCAG AA, 4.5:1).
//
// A text's place is the field of its picture it stands on: from the text's anchor along its middle
// row, the run of pixels of the colour at the anchor, up to a rim, a mark or the picture's edge.
#include "engine/base/CharClass.h"
#include "engine/base/Format.h"
#include "engine/base/Language.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iTexture.h"
#include "engine/files/FontManager.h"
#include "engine/files/Ini.h"
#include "engine/files/StringManager.h"
#include "engine/files/Xml.h"
#include "engine/platform/CounterText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalFactory.h"
#include "game/interface/GoalList.h"
#include "game/interface/GoalPanel.h"
#include "game/interface/GoalSlot.h"
#include "game/interface/HintMarkup.h"
#include "tests/common/Contrast.h"
#include "tests/common/DataInis.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/JournalControl.h"
#include "tests/common/PngPicture.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/ShippedLanguages.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace texts_fit {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);
const char* const kCampaignFolders[] = {"levels", "ce/levels"};
const char* const kStartPanel = "config/game/interface/panel_start.ini";
const char* const kGoalPanel = "config/game/interface/panel_goal.ini";
const char* const kOptions = "config/common/options.ini";

// How far a text keeps from the end of its place, in pixels: about a letter's width in the shipped
// fonts (8 to 10 pixels). The layout's width is the pens' advance, a pixel or so past the last
// letter's ink, and glyphs land on whole pixels; a line ending nearer its frame or the end of its
// band reads as running into it (5 to 7 pixels looked cramped on the shipped panels), where the
// panels' other texts keep 20 pixels and more.
constexpr float kMargin = 8.0f;

std::string utf8(const RBS::String& text) { return text.toUtf8(); }

// A picture of the data folder, read once.
const test::sPngPicture& picture(const std::string& name)
{
    static std::map<std::string, test::sPngPicture> pictures;
    auto found = pictures.find(name);
    if (found == pictures.end())
        found = pictures.emplace(name, test::readPng((kData / name).string())).first;
    return found->second;
}

// The picture's middle: where a panel or button centred on its origin has that origin.
Vector2 centreOf(const test::sPngPicture& picture) { return {float(picture.width) / 2, float(picture.height) / 2}; }

bool isNear(const sRgba& a, const sRgba& b)
{
    // Fields differ from their rims, bands and marks by far more; anti-aliasing inside a field by less.
    constexpr int kTolerance = 12;
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance && std::abs(a.a - b.a) <= kTolerance;
}

// The columns [left, right) of the picture's row y round x whose colour is near the colour at x:
// the field under a text anchored there. Empty when the point is off the picture or clear.
struct sField
{
    int left = 0;
    int right = 0;
};

sField fieldAround(const test::sPngPicture& picture, int x, int y)
{
    const sRgba at = picture.at(x, y);
    if (at.a == 0)
        return {x, x};
    sField field{x, x + 1};
    while (field.left > 0 && isNear(picture.at(field.left - 1, y), at))
        --field.left;
    while (unsigned(field.right) < picture.width && isNear(picture.at(field.right, y), at))
        ++field.right;
    return field;
}

// One laid-out line of a text: its ends and middle row in the coordinates of the picture behind it,
// and the point it grows from (its left end, right end or middle by its alignment).
struct sLine
{
    std::string text;
    float left;
    float right;
    float middle;
    float anchor;
    UI::eAlign align;
};

// The lines of the text as its layout placed them, `origin` being where the text's own origin lies
// on the picture.
// The rows the text's lines take on the picture, top to bottom, `origin` being where the text's own
// origin lies on it.
struct sRows
{
    float top;
    float bottom;
};

sRows rowsOf(UI::cText& text, const Vector2& origin)
{
    const float height = text.getTextSize().y * text.getScale().y;
    float top = origin.y + text.getPosition().y;
    if (text.getAlignVer() == UI::ALIGN_CENTER)
        top -= height / 2;
    else if (text.getAlignVer() == UI::ALIGN_BOTTOM)
        top -= height;
    return {top, top + height};
}

std::vector<sLine> linesOf(UI::cText& text, const Vector2& origin)
{
    const Vector2 size = text.getTextSize();
    const Vector2 scale = text.getScale();
    const Vector2 at = origin + text.getPosition();
    const float top = rowsOf(text, origin).top;
    // The line's characters, for the report.
    std::vector<RBS::String> characters(text.getLines().size());
    for (const UI::cText::sToken& token : text.getTokens())
        if (token.kind == UI::cText::TOKEN_CHARACTER && token.code != 10 && token.lineIndex < characters.size())
            characters[token.lineIndex] += RBS::String::Unit(token.code);
    std::vector<sLine> lines;
    for (size_t i = 0; i < text.getLines().size(); ++i)
    {
        const UI::cText::sLine& line = text.getLines()[i];
        const float width = text.isJustified() && !line.hardBreak ? size.x : line.width;
        float start = 0.0f;
        if (text.getAlignHor() == UI::ALIGN_CENTER)
            start = -width / 2;
        else if (text.getAlignHor() == UI::ALIGN_RIGHT)
            start = -width;
        const float left = at.x + start * scale.x;
        lines.push_back({utf8(characters[i]), left, left + width * scale.x,
                         top + (line.top + line.height / 2) * scale.y, at.x, text.getAlignHor()});
    }
    return lines;
}

// The line keeps the margin inside the field of the picture it stands on, on the sides it grows
// towards.
testing::AssertionResult fits(const sLine& line, const std::string& pictureName)
{
    const test::sPngPicture& face = picture(pictureName);
    if (face.width == 0)
        return testing::AssertionFailure() << "no picture " << pictureName;
    const sField field = fieldAround(face, int(std::floor(line.anchor)), int(std::floor(line.middle)));
    if (field.left == field.right)
        return testing::AssertionFailure() << "\"" << line.text << "\" stands off its picture " << pictureName;
    const bool leftFits = line.align == UI::ALIGN_LEFT || line.left >= float(field.left) + kMargin;
    const bool rightFits = line.align == UI::ALIGN_RIGHT || line.right <= float(field.right) - kMargin;
    if (leftFits && rightFits)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << line.text << "\" spans " << line.left << " to " << line.right
                                       << " on " << pictureName << " row " << int(line.middle) << ", its place "
                                       << field.left << " to " << field.right << " less " << kMargin;
}

// The line's rows, `height` tall round its middle, stand on the field under its anchor: its top and
// bottom rows show the colour its middle does (a line of a band does not run over the band's edge).
testing::AssertionResult standsInItsField(const sLine& line, float height, const std::string& pictureName)
{
    const test::sPngPicture& face = picture(pictureName);
    const int x = int(std::floor(line.anchor));
    const int top = int(std::floor(line.middle - height / 2));
    const int bottom = int(std::ceil(line.middle + height / 2)) - 1;
    if (face.width == 0 || top < 0 || bottom >= int(face.height))
        return testing::AssertionFailure()
               << "\"" << line.text << "\" rows " << top << " to " << bottom << " are off its picture " << pictureName;
    const sRgba middle = face.at(x, int(std::floor(line.middle)));
    for (const int y : {top, bottom})
        if (!isNear(face.at(x, y), middle))
            return testing::AssertionFailure()
                   << "\"" << line.text << "\" rows " << top << " to " << bottom << " run off the field of row "
                   << int(line.middle) << " on " << pictureName << " at row " << y;
    return testing::AssertionSuccess();
}

// A goal of a level file: its start panel line, the game lines of every counter it can show, and
// whether it is active when the level starts (no goal names it as its next).
struct sGoal
{
    std::string level;
    RBS::String startText;
    std::vector<RBS::String> gameTexts;
    bool activeAtStart = true;
    // The string-table key of the level's intro on the start panel.
    std::string introKey;
    // The goal's text without its counter.
    std::string bareText;
};

// The number a goal of the element counts to, as its kind reads it; none for a skill goal.
std::optional<unsigned> counterTarget(const iXml& goal)
{
    const RBS::String type = goal.getAttribute("type");
    const auto number = [&goal](const char* attribute, unsigned fallback) {
        unsigned value = fallback;
        if (goal.hasAttribute(attribute))
            fromString(value, goal.getAttribute(attribute));
        return value;
    };
    if (type == "skill")
        return std::nullopt;
    if (type == "artifact")
        return number("count", 1);
    if (type == "resource")
        return number("count", 0);
    return unsigned(Game::splitGoalNames(goal.getAttribute("objects")).size());
}

// The goals of the level files of both campaigns, with the current string table's texts. A counter
// shows "current/target" in the game from 0 up to the target, "(target)" on the start panel.
std::vector<sGoal> shippedGoals()
{
    Game::registerGoalTypes();
    std::vector<sGoal> goals;
    for (unsigned campaign = 0; campaign < 2; ++campaign)
        for (unsigned number = 1;; ++number)
        {
            const std::string file =
                std::string(kCampaignFolders[campaign]) + RBS::format("/%02d/level.xml", number).toUtf8();
            if (!fs::is_regular_file(kData / file))
                break;
            const std::string bytes = test::readFile((kData / file).string());
            cXml level(RBS::String::fromUtf8(file), false);
            level.parse(bytes.data(), uint32_t(bytes.size()));
            std::vector<iXml*> elements;
            if (const iXml* list = level.getChild("goals"))
                list->getChildren("goal", elements);
            std::set<RBS::String> followers;
            for (const iXml* element : elements)
                if (element->hasAttribute("next_goal"))
                    followers.insert(element->getAttribute("next_goal"));
            for (const iXml* element : elements)
            {
                const std::unique_ptr<Game::Goal> made(Game::GoalFactory::instance().create(*element));
                sGoal goal;
                goal.level = file;
                goal.startText = made->getText(false);
                goal.activeAtStart = followers.count(made->getName()) == 0;
                const RBS::String pattern = getLocalizedText(element->getAttribute("text"));
                goal.introKey =
                    RBS::format(campaign == 0 ? "level_intro_%02d" : "ce_level_intro_%02d", number).toUtf8();
                goal.bareText = utf8(pattern);
                if (const size_t counter = goal.bareText.find("%1%"); counter != std::string::npos)
                    goal.bareText.erase(counter, 3);
                goal.bareText.erase(goal.bareText.find_last_not_of(' ') + 1);
                const std::optional<unsigned> target = counterTarget(*element);
                if (!target)
                {
                    EXPECT_EQ(made->getText(true), pattern) << file;
                    goal.gameTexts.push_back(pattern);
                }
                else
                {
                    // The texts the test lays out are the goal's own.
                    EXPECT_EQ(formatGoalCounter(pattern, 0, *target, false), goal.startText) << file;
                    EXPECT_EQ(formatGoalCounter(pattern, 0, *target, true), made->getText(true)) << file;
                    for (unsigned current = 0; current <= *target; ++current)
                        goal.gameTexts.push_back(formatGoalCounter(pattern, current, *target, true));
                }
                goals.push_back(goal);
            }
        }
    return goals;
}

Vector2 iniVector(const iIni& ini, const char* section, const char* key)
{
    Vector2 value;
    fromString(value, ini.getValue(section, key));
    return value;
}

// Buttons whose text is not their label: the trophy room shows a medal's count below it and the
// section's text in a pop-up that sizes itself to the text.
const std::set<std::pair<std::string, std::string>> kNotLabels = {
    {"config/menu/screen_trophy_room.ini", "MEDAL_GOLD"},
    {"config/menu/screen_trophy_room.ini", "MEDAL_SILVER"},
    {"config/menu/screen_trophy_room.ini", "MEDAL_BRONZE"},
};

// The sections of the data folder's inis that make a button with a string-table label, as
// "<file> [<section>]" by file and section.
std::vector<std::pair<std::string, std::string>> labelledSections()
{
    std::vector<std::pair<std::string, std::string>> sections;
    test::forEachIni(kData, [&](const std::string& file, const cIni& ini) {
        std::list<RBS::String> names;
        ini.getSections(names);
        for (const RBS::String& section : names)
            if (!ini.getValue(section, "text").trim().isEmpty() && !kNotLabels.count({file, utf8(section)}))
                sections.emplace_back(file, utf8(section));
    });
    std::sort(sections.begin(), sections.end());
    return sections;
}

// The states a button can show.
const std::vector<UI::eButtonState> kEveryState = {UI::BUTTON_NORMAL, UI::BUTTON_HOVER, UI::BUTTON_PRESSED,
                                                   UI::BUTTON_DISABLED};

// Shows each look a button can have in the states, a check button's each checked and not, and hands
// the face and caption to `read` while that look shows: the button has one face and one caption,
// which the next look sets anew. A button of another kind fails.
template <typename Read>
void forEachLook(UI::iButton& button, const std::vector<UI::eButtonState>& states, const Read& read)
{
    auto* check = dynamic_cast<UI::cCheckButton*>(&button);
    auto* plain = dynamic_cast<UI::cButton*>(&button);
    for (const bool checked : {false, true})
    {
        if (checked && !check)
            break;
        if (check)
            check->setChecked(checked);
        for (const UI::eButtonState state : states)
        {
            button.setState(state);
            button.refreshLook();
            UI::cPicture* face = check ? check->getFace() : plain ? plain->getFace() : nullptr;
            UI::cText* caption = check ? check->getCaption() : plain ? plain->getCaption() : nullptr;
            ASSERT_TRUE(face && caption && face->getTexture()) << "a button without a face or caption";
            read(*face, *caption);
        }
    }
}

// The button's caption stands inside its face's field in each of its looks. The looks mostly share a
// face: each misfit is told once.
void expectCaptionFitsFace(UI::iButton& button)
{
    std::set<std::string> misfits;
    forEachLook(button, kEveryState, [&](UI::cPicture& face, UI::cText& caption) {
        const std::string name = utf8(face.getTexture()->getName());
        for (const sLine& line : linesOf(caption, centreOf(picture(name))))
            if (const testing::AssertionResult fit = fits(line, name); !fit)
                misfits.insert(fit.message());
    });
    for (const std::string& misfit : misfits)
        ADD_FAILURE() << misfit;
}

// A control tree with the data folder's resources, fonts and string tables (both campaigns') in
// one language at a time.
class TextsFit : public test::ControlTreeFixture
{
protected:
    TextsFit()
    {
        // The files are read as the program reads them without a language's overlay folder: the
        // overlays hold no file the test reads.
        expectOverlaysHoldOnlyInputLanguages();
        UI::registerControlCreator<UI::cText>("text");
        resources.readMissingFrom(kData);
        for (const char* file : {cStringManager::kMainFile, "ce/xml/ce_strings.xml", "config/fonts.ini"})
            files.setFile(file, test::readFile((kData / file).string()));
        fonts = std::make_unique<cFontManager>();
    }
    ~TextsFit() override
    {
        while (!root->getChildren().empty())
        {
            UI::deleteControl(root->getChildren().front());
            UI::flushDeletedControls();
        }
        UI::unregisterControlCreator("text");
        Language::setLanguages("");
    }

    // The language overlays (local/<language>/) hold their input language and the pictures of the
    // game's name (the title splash, the menu's board) and of the extras' word (the extra logo's
    // ribbon), which carry no text the texts' layouts show.
    static void expectOverlaysHoldOnlyInputLanguages()
    {
        if (!fs::exists(kData / "local"))
            return;
        for (const auto& entry : fs::recursive_directory_iterator(kData / "local"))
            if (entry.is_regular_file())
            {
                const fs::path relative = entry.path().lexically_relative(kData / "local");
                const fs::path own = relative.lexically_relative(*relative.begin());
                EXPECT_TRUE(own == "config/language.ini" || own == "branding/splash2.png" || own == "menu/logo.png" ||
                            own == "ce/menu/logo_extra.png")
                    << entry.path() << ": the test reads the files without the overlay";
            }
    }

    // The string tables of the language, as the program reads them.
    void useLanguage(const char* language)
    {
        strings.reset();
        Language::setLanguages(language);
        strings = std::make_unique<cStringManager>();
        strings->addFile("ce/xml/ce_strings.xml", false);
    }

    // A text loaded from the section, as the panels load theirs.
    UI::cText* loadText(const char* file, const char* section)
    {
        auto* text = UI::createControl<UI::cText>(root);
        text->load(*resources.getIni(file), section);
        return text;
    }

    test::SilentLogManager logs;
    test::FakeFileManager files;
    test::FakeSettings settings;
    test::FakeResourceManager resources;
    std::unique_ptr<cFontManager> fonts;
    std::unique_ptr<cStringManager> strings;
};

// The start panel lists a level's active goals one a line, each beside a bullet of its own, in a
// column that runs to the panel's frame and is centred below the "Goals:" heading: no goal line may
// wrap or reach the frame, and a level's list may not climb into the heading.
TEST_F(TextsFit, EveryGoalLineOfEveryLevelFitsTheStartPanel)
{
    const iIni& ini = *resources.getIni(kStartPanel);
    const std::string face = utf8(ini.getValue("COMMON", "picture"));
    ASSERT_GT(picture(face).width, 0u) << face;
    const Vector2 centre = centreOf(picture(face));
    for (const char* language : test::shippedLanguages())
    {
        SCOPED_TRACE(language);
        useLanguage(language);
        std::map<std::string, std::vector<RBS::String>> levels;
        for (const sGoal& goal : shippedGoals())
            if (goal.activeAtStart)
                levels[goal.level].push_back(goal.startText);
        ASSERT_GE(levels.size(), 2u);
        UI::cText* heading = loadText(kStartPanel, "GOALS_TITLE");
        const float headingBottom = rowsOf(*heading, centre).bottom;
        UI::deleteControl(heading);
        for (const auto& [level, lines] : levels)
        {
            SCOPED_TRACE(level);
            UI::cText* goals = loadText(kStartPanel, "GOALS");
            RBS::String joined;
            for (const RBS::String& line : lines)
                joined += (joined.isEmpty() ? RBS::String() : RBS::String("<br>")) + line;
            goals->setText(joined);
            const std::vector<sLine> laid = linesOf(*goals, centre);
            EXPECT_EQ(laid.size(), lines.size()) << "a goal wrapped: its bullet stands beside the next line";
            EXPECT_GE(rowsOf(*goals, centre).top, headingBottom) << lines.size() << " goals climb into the heading";
            for (const sLine& line : laid)
                EXPECT_TRUE(fits(line, face));
            UI::deleteControl(goals);
        }
    }
}

// The goal panel of each level in each language, built as the level builds it on the level's goals,
// its lines laid out by the panel's own row layout (GoalPanel::placeLines). Every goal's line, with
// the widest counter it can show, fits a row at its start (else it never shows); every goal active
// when the level starts has its line in the rows from the start, and would with every one of them at
// its widest, each keeping the margin inside the band it is drawn on, top and bottom too; the
// lines' texts shrink for that no further than the panel's stated limit; and the row's end, where a
// line placed after others may end, keeps the margin in every row.
TEST_F(TextsFit, EveryLevelsGoalsFitTheGoalPanelsRowsInEveryLanguage)
{
    const iIni& ini = *resources.getIni(kGoalPanel);
    const std::string face = utf8(ini.getValue("PANEL", "picture"));
    ASSERT_GT(picture(face).width, 0u) << face;
    const Vector2 centre = centreOf(picture(face));
    const Vector2 first = centre + iniVector(ini, "SLOT_COMMON", "first_position");
    float placeWidth = 0.0f;
    float minScale = 1.0f;
    unsigned rows = 1;
    float rowStep = 0.0f;
    fromString(placeWidth, ini.getValue("SLOT_COMMON", "place_width"));
    fromString(minScale, ini.getValue("SLOT_COMMON", "min_text_scale"));
    fromString(rows, ini.getValue("SLOT_COMMON", "rows"));
    fromString(rowStep, ini.getValue("SLOT_COMMON", "row_step"));
    rows = std::max(1u, rows);
    EXPECT_GE(minScale, 0.8f) << "texts shrunk further read badly in the panel's font";
    const float rowEnd = first.x + placeWidth;
    float lineHeight = 0.0f;
    // A line of the first row.
    std::optional<sLine> anyLine;
    test::FakeLevel level;
    for (const char* language : test::shippedLanguages())
    {
        SCOPED_TRACE(language);
        useLanguage(language);
        std::map<std::string, std::vector<sGoal>> levels;
        for (const sGoal& goal : shippedGoals())
            levels[goal.level].push_back(goal);
        ASSERT_GE(levels.size(), 2u);
        for (const auto& [file, goals] : levels)
        {
            SCOPED_TRACE(file);
            const std::string bytes = test::readFile((kData / file).string());
            cXml xml(RBS::String::fromUtf8(file), false);
            xml.parse(bytes.data(), uint32_t(bytes.size()));
            level.goals.load(xml.getChild("goals"));
            ASSERT_EQ(level.goals.getGoals().size(), goals.size());
            auto* panel = UI::createControl<Game::GoalPanel>(root);
            EXPECT_GE(panel->getTextScale(), minScale);
            for (const Game::GoalSlot* waiting : panel->getWaitingSlots())
                EXPECT_FALSE(waiting->isGoalActive())
                    << "\"" << utf8(waiting->getText()->getText())
                    << "\" is active at the start but finds no room in the goal rows at the scale "
                    << panel->getTextScale();
            // Each goal's widest line, in its line's text at the panel's scale.
            std::vector<float> startRights;
            std::vector<std::pair<UI::cText*, RBS::String>> startLines;
            for (size_t i = 0; i < goals.size(); ++i)
            {
                const Game::Goal* goal = level.goals.getGoals()[i];
                Game::GoalSlot* slot = panel->findSlot(goal);
                for (Game::GoalSlot* waiting : panel->getWaitingSlots())
                    if (waiting->getGoal() == goal)
                        slot = waiting;
                ASSERT_NE(slot, nullptr) << "goal " << i + 1;
                UI::cText& text = *slot->getText();
                float right = 0.0f;
                RBS::String widest;
                for (const RBS::String& shown : goals[i].gameTexts)
                {
                    text.setText(shown);
                    ASSERT_EQ(text.getLines().size(), 1u) << utf8(shown);
                    const sRows taken = rowsOf(text, first);
                    lineHeight = std::max(lineHeight, taken.bottom - taken.top);
                    if (slot->getTextRight() > right)
                    {
                        right = slot->getTextRight();
                        widest = shown;
                    }
                }
                EXPECT_EQ(panel->placeLines({right}).size(), 1u)
                    << "\"" << utf8(widest) << "\" is wider than the row: it never shows";
                if (goals[i].activeAtStart)
                {
                    startRights.push_back(right);
                    startLines.emplace_back(&text, widest);
                }
            }
            // The rows with every line active at the start at its widest.
            const std::vector<Vector2> places = panel->placeLines(startRights);
            EXPECT_EQ(places.size(), startRights.size()) << "the goals a level starts with at their widest";
            for (size_t i = 0; i < places.size(); ++i)
            {
                UI::cText& text = *startLines[i].first;
                text.setText(startLines[i].second);
                const std::vector<sLine> laid = linesOf(text, centre + places[i]);
                const sRows taken = rowsOf(text, centre + places[i]);
                EXPECT_TRUE(fits(laid[0], face)) << "at the start";
                EXPECT_TRUE(standsInItsField(laid[0], taken.bottom - taken.top, face)) << "at the start";
                if (i == 0)
                    anyLine = laid[0];
            }
            UI::deleteControl(panel);
            UI::flushDeletedControls();
            level.goals.clear();
        }
    }
    ASSERT_TRUE(anyLine);
    sLine atRowEnd = *anyLine;
    atRowEnd.text = "a line ending at the row's end";
    atRowEnd.right = rowEnd;
    for (unsigned row = 0; row < rows; ++row)
    {
        EXPECT_TRUE(fits(atRowEnd, face)) << "in row " << row + 1;
        EXPECT_TRUE(standsInItsField(atRowEnd, lineHeight, face)) << "in row " << row + 1;
        atRowEnd.middle += rowStep;
    }
}

// A goal that comes later in a level (another goal names it as its next) has no line on the start
// panel: the level's intro there announces it, naming it in the words of its goal line, in every
// language.
TEST_F(TextsFit, EveryGoalThatComesLaterIsAnnouncedInItsLevelsIntro)
{
    // Letters of every cased script in their small forms, by the character classes.
    const auto lower = [](const std::string& text) {
        const RBS::String units = RBS::String::fromUtf8(text);
        RBS::String small;
        for (uint32_t i = 0; i < units.length(); ++i)
            small += RBS::String::Unit(toSmallLetter(units[i]));
        return small.toUtf8();
    };
    for (const char* language : test::shippedLanguages())
    {
        SCOPED_TRACE(language);
        useLanguage(language);
        size_t later = 0;
        for (const sGoal& goal : shippedGoals())
        {
            if (goal.activeAtStart)
                continue;
            ++later;
            const std::string intro = utf8(getLocalizedText(RBS::String::fromUtf8(goal.introKey)));
            EXPECT_NE(intro, goal.introKey) << goal.level << ": no intro";
            EXPECT_NE(lower(intro).find(lower(goal.bareText)), std::string::npos)
                << goal.level << ": the intro \"" << intro << "\" does not announce \"" << goal.bareText << "\"";
        }
        EXPECT_GE(later, 1u) << "the shipped levels' later goals";
    }
}

// Each button a shipped layout makes with a label from the string table, in the current language;
// a section with a text that makes no button (a pop-up's text) is left out. Gives the count.
template <class Check>
int forEachLabelledButton(UI::cControl* root, test::FakeResourceManager& resources, const Check& check)
{
    static const std::vector<std::pair<std::string, std::string>> sections = labelledSections();
    int buttons = 0;
    for (const auto& [file, section] : sections)
    {
        SCOPED_TRACE(file + " [" + section + "]");
        UI::iButton* button = nullptr;
        try
        {
            button = UI::iButton::create(root, *resources.getIni(RBS::String::fromUtf8(file)),
                                         RBS::String::fromUtf8(section));
        }
        catch (const Debug::Exception& error)
        {
            if (utf8(error.getMessage()).find("can't define button type") != std::string::npos)
                continue;
            ADD_FAILURE() << utf8(error.getMessage());
            continue;
        }
        ++buttons;
        check(*button);
        UI::deleteControl(button);
        UI::flushDeletedControls();
    }
    return buttons;
}

// Every button a shipped layout makes with a label from the string table: in each of its looks the
// label stands inside the face's field, clear of its rim and of a check button's mark.
TEST_F(TextsFit, EveryButtonLabelFitsItsFace)
{
    UI::registerControlCreator<UI::cPicture>("picture");
    for (const char* language : test::shippedLanguages())
    {
        SCOPED_TRACE(language);
        useLanguage(language);
        const int buttons = forEachLabelledButton(
            root, resources, [](UI::iButton& button) { ASSERT_NO_FATAL_FAILURE(expectCaptionFitsFace(button)); });
        EXPECT_GE(buttons, 20) << "the shipped layouts' labelled buttons";
    }
    UI::unregisterControlCreator("picture");
}

// The options dialog's language row: its label, then the button that names a language, then a note
// below the button. In each language, the label ends before the button, every language's name fits
// the button's face in each look, and the note is one line on the box, clear of the button.
TEST_F(TextsFit, TheOptionsDialogsLanguageRowFitsItsBoxAndButton)
{
    UI::registerControlCreator<UI::cPicture>("picture");
    const iIni& ini = *resources.getIni(kOptions);
    const std::string box = utf8(ini.getValue("COMMON", "picture"));
    ASSERT_GT(picture(box).width, 0u) << box;
    const Vector2 centre = centreOf(picture(box));
    for (const char* language : test::shippedLanguages())
    {
        SCOPED_TRACE(language);
        useLanguage(language);
        UI::iButton* button = UI::iButton::create(root, ini, "BUTTON_LANGUAGE");
        for (const char* named : test::shippedLanguages())
        {
            button->setTextByKey(RBS::String("language_") + named);
            ASSERT_NO_FATAL_FAILURE(expectCaptionFitsFace(*button));
        }
        const Vector2 buttonTopLeft = centre + button->getPosition() - button->getSize() / 2;
        const float buttonBottom = buttonTopLeft.y + button->getSize().y;

        UI::cText* label = loadText(kOptions, "LABEL_LANGUAGE");
        const std::vector<sLine> labelLines = linesOf(*label, centre);
        ASSERT_EQ(labelLines.size(), 1u);
        EXPECT_TRUE(fits(labelLines[0], box));
        EXPECT_LE(labelLines[0].right, buttonTopLeft.x - kMargin)
            << "\"" << labelLines[0].text << "\" runs into the button";

        UI::cText* note = loadText(kOptions, "TEXT_LANGUAGE_NOTE");
        const std::vector<sLine> noteLines = linesOf(*note, centre);
        ASSERT_EQ(noteLines.size(), 1u);
        EXPECT_TRUE(fits(noteLines[0], box));
        EXPECT_GE(noteLines[0].middle - note->getTextSize().y / 2, buttonBottom) << "the note runs into the button";
        UI::deleteControl(button);
        UI::deleteControl(label);
        UI::deleteControl(note);
        UI::flushDeletedControls();
    }
    UI::unregisterControlCreator("picture");
}

// ---- Contrast: every text stands out from what lies under it ----

// The share of the pixels under a text's lines that may fall short: a line's box takes the room
// round its letters, where an anti-aliased rim or a small mark may reach in.
constexpr double kShortShare = 0.05;

// The pictures of a layout drawn in their places, premultiplied by their alpha: over the world a
// pixel shows its colour plus (1 - alpha) times the world's, which may be anything from black to
// white.
struct sBacking
{
    int width = 0;
    int height = 0;
    // Where the layout's origin lies.
    Vector2 origin;
    std::vector<std::array<float, 4>> pixels;

    // A backing the size of the picture, its origin at the picture's middle.
    explicit sBacking(const test::sPngPicture& panel)
        : width(int(panel.width)),
          height(int(panel.height)),
          origin(centreOf(panel)),
          pixels(size_t(width) * size_t(height), {0, 0, 0, 0})
    {
        draw(panel, Vector2());
    }

    // The picture centred at `at` from the origin, tinted by its control's colour, over what is drawn.
    void draw(const test::sPngPicture& picture, const Vector2& at, const Color& tint = Color())
    {
        const Vector2 topLeft = origin + at - centreOf(picture);
        for (unsigned y = 0; y < picture.height; ++y)
            for (unsigned x = 0; x < picture.width; ++x)
            {
                const int px = int(std::floor(topLeft.x)) + int(x);
                const int py = int(std::floor(topLeft.y)) + int(y);
                if (px < 0 || py < 0 || px >= width || py >= height)
                    continue;
                const sRgba source = picture.at(int(x), int(y));
                const float alpha = float(source.a) / 255.0f * tint.a;
                std::array<float, 4>& target = pixels[size_t(py) * size_t(width) + size_t(px)];
                const float colour[3] = {float(source.r) / 255.0f * tint.r, float(source.g) / 255.0f * tint.g,
                                         float(source.b) / 255.0f * tint.b};
                for (size_t c = 0; c < 3; ++c)
                    target[c] = colour[c] * alpha + target[c] * (1.0f - alpha);
                target[3] = alpha + target[3] * (1.0f - alpha);
            }
    }

    // Clear off the backing.
    std::array<float, 4> at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return {0, 0, 0, 0};
        return pixels[size_t(y) * size_t(width) + size_t(x)];
    }
};

// The backing of a picture of the data folder alone, composed once.
const sBacking& backingOf(const std::string& pictureName)
{
    static std::map<std::string, sBacking> backings;
    return backings.try_emplace(pictureName, picture(pictureName)).first->second;
}

// The text colour reaches the contrast against the backing under the box [left, right) x [top,
// bottom) (in backing pixels) on all but kShortShare of its pixels, over a black and a white world.
testing::AssertionResult standsOut(const Color& colour, const sBacking& backing, float left, float right, float top,
                                   float bottom)
{
    const double text = test::relativeLuminance(colour.r, colour.g, colour.b);
    size_t pixels = 0;
    size_t shortOnes = 0;
    double worst = 21.0;
    for (int y = int(std::floor(top)); y < int(std::ceil(bottom)); ++y)
        for (int x = int(std::floor(left)); x < int(std::ceil(right)); ++x)
        {
            const std::array<float, 4> under = backing.at(x, y);
            for (const float world : {0.0f, 1.0f})
            {
                const float clear = (1.0f - under[3]) * world;
                const double ratio = test::contrastRatio(
                    text, test::relativeLuminance(under[0] + clear, under[1] + clear, under[2] + clear));
                ++pixels;
                worst = std::min(worst, ratio);
                if (ratio < test::kMinTextContrast)
                    ++shortOnes;
            }
        }
    if (pixels == 0)
        return testing::AssertionFailure() << "an empty box";
    if (double(shortOnes) <= kShortShare * double(pixels))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "colour " << int(colour.r * 255) << "," << int(colour.g * 255) << ","
                                       << int(colour.b * 255) << ": " << shortOnes * 100 / pixels
                                       << "% of the pixels under it below " << test::kMinTextContrast << ":1 (worst "
                                       << worst << ":1)";
}

// The colours a text's letters take: its own, times each colour tag's.
std::vector<Color> letterColours(UI::cText& text)
{
    std::vector<Color> colours;
    for (const UI::cText::sToken& token : text.getTokens())
    {
        if (token.kind != UI::cText::TOKEN_CHARACTER || token.code == 10 || token.code == 32)
            continue;
        const Color own = text.getColor();
        const Color colour(own.r * token.color.r, own.g * token.color.g, own.b * token.color.b, own.a);
        if (std::none_of(colours.begin(), colours.end(),
                         [&](const Color& c) { return c.r == colour.r && c.g == colour.g && c.b == colour.b; }))
            colours.push_back(colour);
    }
    return colours;
}

// Every line of the text stands out from the backing in every colour its letters take.
void expectStandsOut(UI::cText& text, const sBacking& backing, const Vector2& origin, const std::string& what)
{
    const float lineHeight = text.getLines().empty() ? 0.0f : text.getLines().front().height * text.getScale().y;
    for (const sLine& line : linesOf(text, origin))
        for (const Color& colour : letterColours(text))
            EXPECT_TRUE(standsOut(colour, backing, line.left, line.right, line.middle - lineHeight / 2,
                                  line.middle + lineHeight / 2))
                << what << ": \"" << line.text << "\"";
}

// A value of the section, or of the section it includes ("ini" and "tag").
RBS::String includedValue(test::FakeResourceManager& resources, const iIni& ini, const RBS::String& section,
                          const char* key, int depth = 0)
{
    if (const RBS::String& own = ini.getValue(section, key); !own.isEmpty() || depth > 4)
        return own;
    const RBS::String& file = ini.getValue(section, "ini");
    const RBS::String& tag = ini.getValue(section, "tag");
    if (tag.isEmpty())
        return RBS::String();
    const iIni* included = file.isEmpty() ? &ini : resources.getIni(file);
    return included ? includedValue(resources, *included, tag, key, depth + 1) : RBS::String();
}

// What a code-filled text shows in the test: a line as long as most such texts.
const char* const kSampleText = "Sample 00/00 text";

// Texts placed inside a control of their layout rather than on its panel: the offset of that
// control from the panel's origin, as the layout gives it.
struct sInner
{
    const char* file;
    const char* section;
    const char* offsetSection;
    const char* offsetKey;
};
const sInner kInnerTexts[] = {
    {"config/game/interface/panel_goal.ini", "SLOT_TEXT", "SLOT_COMMON", "first_position"},
    {"config/menu/screen_player_setup.ini", "TEXT_PLAYER", "LISTBOX", "position"},
};

// Texts that stand on a picture of their own rather than on their layout's panel: the picture
// (centred on the text's control's origin, or placed by the layout as the text is) and what the
// code shows in it, at its widest.
struct sOnPiece
{
    const char* file;
    const char* section;
    const char* pictureSection;
    const char* sample;
    // The picture and the text both placed from the layout's origin, the picture at its "position".
    bool placedByLayout = false;
};
const sOnPiece kPieceTexts[] = {
    {"config/game/interface/panel_storage.ini", "SLOT_SCORE_TEXT", "SLOT_SCORE", kSampleText},
    {"config/game/interface/panel_storage.ini", "SLOT_COUNTER", "PANEL_SLOT", "999/999"},
    {"config/common/loader.ini", "TIP_LOADING", "PICTURE_TIP", kSampleText, true},
    {"config/menu/screen_main.ini", "TEXT_PLAYER_NAME", "PANEL_BOTTOM", kSampleText},
};

bool isPieceText(const std::string& file, const std::string& section)
{
    for (const sOnPiece& piece : kPieceTexts)
        if (file == piece.file && section == piece.section)
            return true;
    return false;
}

// Panels of a layout that show one at a time over its main panel (the player list's questions):
// their texts stand on them alone, and they are no piece of the main panel.
struct sSubPanel
{
    const char* file;
    const char* panelSection;
    std::vector<const char*> texts;
};
const sSubPanel kSubPanels[] = {
    {"config/menu/screen_player_setup.ini",
     "PANEL_DELETE",
     {"TEXT_DELETE_TOP", "TEXT_DELETE_NAME", "TEXT_DELETE_BOTTOM"}},
    {"config/menu/screen_player_setup.ini", "PANEL_NEW", {"TEXT_NEW"}},
    {"config/menu/screen_player_setup.ini", "PANEL_EXIST", {"TEXT_EXIST"}},
};

// The sub-panel of the file whose text the section is; null for the main panel's texts.
const sSubPanel* subPanelOf(const std::string& file, const std::string& section)
{
    for (const sSubPanel& panel : kSubPanels)
        if (file == panel.file && (section == panel.panelSection ||
                                   std::find(panel.texts.begin(), panel.texts.end(), section) != panel.texts.end()))
            return &panel;
    return nullptr;
}

// The sections of a layout that show a text of their own: a font, and no button face or control
// kind other than text.
bool isTextSection(test::FakeResourceManager& resources, const iIni& ini, const RBS::String& section)
{
    // A list's item buttons colour their captions by "text_color", an edit box draws its own field:
    // neither is a text of the panel's.
    const RBS::String control = ini.getValue(section, "control");
    return !includedValue(resources, ini, section, "font").isEmpty() &&
           includedValue(resources, ini, section, "text_color").isEmpty() &&
           includedValue(resources, ini, section, "picture_normal").isEmpty() &&
           includedValue(resources, ini, section, "texture_normal").isEmpty() &&
           (control.isEmpty() || control == "text");
}

// The data folder's layouts that stand on a panel picture ("COMMON" or "PANEL"), by file, with the
// section naming it.
std::vector<std::pair<std::string, std::string>> panelLayouts()
{
    std::vector<std::pair<std::string, std::string>> layouts;
    test::forEachIni(kData, [&](const std::string& file, const cIni& ini) {
        for (const char* section : {"COMMON", "PANEL"})
            if (!ini.getValue(section, "picture").trim().isEmpty())
            {
                layouts.emplace_back(file, section);
                break;
            }
    });
    std::sort(layouts.begin(), layouts.end());
    return layouts;
}

// The panel and the pictures its layout places on it ("picture" and "position" in a section).
sBacking backingOf(const iIni& ini, const RBS::String& panelSection, const std::string& file)
{
    sBacking backing(picture(utf8(ini.getValue(panelSection, "picture"))));
    std::list<RBS::String> sections;
    ini.getSections(sections);
    for (const RBS::String& section : sections)
    {
        const RBS::String& name = ini.getValue(section, "picture");
        if (section == panelSection || name.isEmpty() || ini.getValue(section, "position").isEmpty() ||
            subPanelOf(file, utf8(section)))
            continue;
        const RBS::String control = ini.getValue(section, "control");
        if (!control.isEmpty() && control != "picture")
            continue;
        Color tint;
        fromString(tint, ini.getValue(section, "color"));
        backing.draw(picture(utf8(name)), iniVector(ini, utf8(section).c_str(), "position"), tint);
    }
    return backing;
}

// The text of the section, loaded as its panel loads it (a level's text of level 1), stands out
// from the backing.
void expectText(UI::cControl* root, const iIni& ini, const RBS::String& section, const sBacking& backing,
                const Vector2& origin, const std::string& file, const char* sample = kSampleText)
{
    // A key of a level's text ("level_title_%02d") is read as level 1's, from a copy of the section.
    cIni levelOne(ini.getName(), false);
    const iIni* from = &ini;
    if (ini.getValue(section, "string").find("%") != RBS::String::npos)
    {
        std::string copy = "[" + utf8(section) + "]\n";
        std::list<RBS::String> keys;
        ini.getKeys(section, keys);
        for (const RBS::String& key : keys)
        {
            const RBS::String& value = ini.getValue(section, key);
            copy += utf8(key) + " = " + utf8(key == "string" ? RBS::format(value, 1u) : value) + "\n";
        }
        levelOne.parse(copy.data(), uint32_t(copy.size()));
        from = &levelOne;
    }
    auto* text = UI::createControl<UI::cText>(root);
    try
    {
        text->load(*from, section);
    }
    catch (const Debug::Exception& error)
    {
        ADD_FAILURE() << file << " [" << utf8(section) << "]: " << utf8(error.getMessage());
        UI::deleteControl(text);
        UI::flushDeletedControls();
        return;
    }
    if (text->getText().isEmpty())
        text->setText(sample);
    expectStandsOut(*text, backing, origin, file + " [" + utf8(section) + "]");
    UI::deleteControl(text);
    UI::flushDeletedControls();
}

// Every text of every layout that stands on a panel (the in-level panels, the dialogs, the start
// messages, the guide and its pages, the map's and the menus' panels) reaches 4.5:1 against the
// panel and the pictures its layout puts on it, in every colour its letters take, in both
// languages; a text set by the code is tried with a line of sample text.
TEST_F(TextsFit, EveryPanelTextStandsOutFromThePixelsUnderIt)
{
    UI::registerControlCreator<UI::cPicture>("picture");
    const std::vector<std::pair<std::string, std::string>> layouts = panelLayouts();
    ASSERT_GE(layouts.size(), 20u);
    // The pixels under the texts are the same in every language: composed once.
    std::vector<sBacking> backings;
    for (const auto& [file, panelSection] : layouts)
        backings.push_back(
            backingOf(*resources.getIni(RBS::String::fromUtf8(file)), RBS::String::fromUtf8(panelSection), file));
    for (const char* language : test::shippedLanguages())
    {
        SCOPED_TRACE(language);
        useLanguage(language);
        size_t texts = 0;
        for (size_t layout = 0; layout < layouts.size(); ++layout)
        {
            const auto& [file, panelSection] = layouts[layout];
            const iIni& ini = *resources.getIni(RBS::String::fromUtf8(file));
            const sBacking& backing = backings[layout];
            std::list<RBS::String> sections;
            ini.getSections(sections);
            for (const RBS::String& section : sections)
            {
                if (!isTextSection(resources, ini, section) || isPieceText(file, utf8(section)))
                    continue;
                if (const sSubPanel* sub = subPanelOf(file, utf8(section)))
                {
                    const sBacking& own = backingOf(utf8(ini.getValue(sub->panelSection, "picture")));
                    expectText(root, ini, section, own, own.origin, file);
                    ++texts;
                    continue;
                }
                Vector2 origin = backing.origin;
                for (const sInner& inner : kInnerTexts)
                    if (file == inner.file && utf8(section) == inner.section)
                        origin += iniVector(ini, inner.offsetSection, inner.offsetKey);
                expectText(root, ini, section, backing, origin, file);
                ++texts;
            }
        }
        EXPECT_GE(texts, 100u) << "the shipped panels' texts";
        for (const sOnPiece& piece : kPieceTexts)
        {
            const iIni& ini = *resources.getIni(piece.file);
            const sBacking& backing = backingOf(utf8(ini.getValue(piece.pictureSection, "picture")));
            ASSERT_GT(backing.width, 0) << piece.file << " [" << piece.pictureSection << "]";
            const Vector2 origin = piece.placedByLayout
                                       ? backing.origin - iniVector(ini, piece.pictureSection, "position")
                                       : backing.origin;
            expectText(root, ini, piece.section, backing, origin, piece.file, piece.sample);
        }
    }
    UI::unregisterControlCreator("picture");
}

// An earned trophy's title shows over the world in the middle of a level: every trophy's title, in
// every language, is one line inside the plate under it and reaches 4.5:1 against it.
TEST_F(TextsFit, EveryTrophysTitleFitsAndStandsOutOnItsPlate)
{
    const char* const trophyIni = "config/game/effects/trophy.ini";
    const iIni& look = *resources.getIni(trophyIni);
    const std::string plate = utf8(look.getValue("PICTURE_BACK", "picture"));
    ASSERT_FALSE(plate.empty()) << "the title has no plate";
    ASSERT_GT(picture(plate).width, 0u) << plate;
    sBacking backing(picture(plate));
    // The text's position and the plate's both count from the trophy's picture.
    const Vector2 origin = backing.origin - iniVector(look, "PICTURE_BACK", "position");
    const iIni& trophies = *resources.getIni("config/trophy/trophies.ini");
    std::list<RBS::String> sections;
    trophies.getSections(sections);
    for (const char* language : test::shippedLanguages())
    {
        SCOPED_TRACE(language);
        useLanguage(language);
        size_t titles = 0;
        for (const RBS::String& section : sections)
        {
            const RBS::String& key = trophies.getValue(section, "text_title");
            if (key.isEmpty())
                continue;
            UI::cText* text = loadText(trophyIni, "TEXT_TITLE");
            text->setText(getLocalizedText(key));
            const std::vector<sLine> lines = linesOf(*text, origin);
            ASSERT_EQ(lines.size(), 1u) << utf8(section);
            EXPECT_TRUE(fits(lines[0], plate)) << utf8(section);
            expectStandsOut(*text, backing, origin, utf8(section));
            UI::deleteControl(text);
            ++titles;
        }
        EXPECT_GE(titles, 30u);
    }
    UI::flushDeletedControls();
}

// The loading screen shows one of its tips each time a stage loads: every tip it goes through, in
// every language, is a text of the string table whose lines keep inside the strip under it, its
// rows between the strip's top and bottom, standing out from it.
TEST_F(TextsFit, EveryLoadingTipFitsAndStandsOutOnItsStrip)
{
    const char* const loader = "config/common/loader.ini";
    const iIni& ini = *resources.getIni(loader);
    const std::string strip = utf8(ini.getValue("PICTURE_TIP", "picture"));
    ASSERT_GT(picture(strip).width, 0u) << strip;
    const sBacking backing(picture(strip));
    const Vector2 origin = backing.origin - iniVector(ini, "PICTURE_TIP", "position");
    std::vector<RBS::String> keys;
    const std::string list = utf8(ini.getValue("TIP_LOADING", "strings"));
    for (size_t start = 0; start < list.size();)
    {
        const size_t end = std::min(list.find(',', start), list.size());
        const RBS::String key = RBS::String::fromUtf8(list.substr(start, end - start)).trim();
        if (!key.isEmpty())
            keys.push_back(key);
        start = end + 1;
    }
    ASSERT_GE(keys.size(), 2u) << "one tip shows at every load";
    for (const char* language : test::shippedLanguages())
    {
        SCOPED_TRACE(language);
        useLanguage(language);
        for (const RBS::String& key : keys)
        {
            SCOPED_TRACE(utf8(key));
            EXPECT_TRUE(utf8(key).starts_with("tip_")) << "none of the game's tips";
            const RBS::String text = getLocalizedText(key);
            ASSERT_FALSE(text.isEmpty() || text == key) << "not in the string table";
            UI::cText* tip = loadText(loader, "TIP_LOADING");
            tip->setTextByKey(key);
            for (const sLine& line : linesOf(*tip, origin))
                EXPECT_TRUE(fits(line, strip));
            const sRows rows = rowsOf(*tip, origin);
            EXPECT_GE(rows.top, 4.0f) << "the tip climbs over the strip's top";
            EXPECT_LE(rows.bottom, float(picture(strip).height) - 4.0f) << "the tip hangs below the strip";
            expectStandsOut(*tip, backing, origin, utf8(key));
            UI::deleteControl(tip);
        }
    }
    UI::flushDeletedControls();
}

// Each cut-scene stage's texts stand over its backdrop (the stage's first picture, centred on the
// stage's origin): in every language, every line keeps the margin inside the backdrop's width and
// its rows inside its height, so no text runs onto the dark frame round the stage, and it stands
// out from the backdrop under it.
TEST_F(TextsFit, EveryCutSceneTextFitsItsStagesPicture)
{
    const iIni& list = *resources.getIni("cutscenes/cutscenes.ini");
    std::vector<std::string> stages;
    for (int scene = 1; list.hasSection(RBS::String::printf("CUTSCENE_%d", scene)); ++scene)
        for (int stage = 1;; ++stage)
        {
            const RBS::String file =
                list.getValue(RBS::String::printf("CUTSCENE_%d", scene), RBS::String::printf("stage_%d", stage));
            if (file.isEmpty())
                break;
            stages.push_back(utf8(file));
        }
    ASSERT_GE(stages.size(), 5u) << "the opening scene's stages and the others'";
    for (const char* language : test::shippedLanguages())
    {
        SCOPED_TRACE(language);
        useLanguage(language);
        size_t texts = 0;
        for (const std::string& stage : stages)
        {
            SCOPED_TRACE(stage);
            const iIni& ini = *resources.getIni(RBS::String::fromUtf8(stage));
            const std::string backdrop = utf8(ini.getValue("PICTURE_1", "picture"));
            ASSERT_GT(picture(backdrop).width, 0u) << backdrop;
            const Vector2 origin = centreOf(picture(backdrop));
            const sBacking& backing = backingOf(backdrop);
            for (int number = 1; ini.hasSection(RBS::String::printf("TEXT_%d", number)); ++number)
            {
                const RBS::String section = RBS::String::printf("TEXT_%d", number);
                const RBS::String key = ini.getValue(section, "string");
                EXPECT_NE(getLocalizedText(key), key) << utf8(key) << " is not in the string table";
                UI::cText* text = loadText(stage.c_str(), utf8(section).c_str());
                for (const sLine& line : linesOf(*text, origin))
                {
                    EXPECT_GE(line.left, kMargin) << "\"" << line.text << "\" runs off the stage's left";
                    EXPECT_LE(line.right, float(picture(backdrop).width) - kMargin)
                        << "\"" << line.text << "\" runs off the stage's right";
                }
                const sRows rows = rowsOf(*text, origin);
                EXPECT_GE(rows.top, 0.0f) << utf8(key);
                EXPECT_LE(rows.bottom, float(picture(backdrop).height)) << utf8(key) << " hangs below the stage";
                expectStandsOut(*text, backing, origin, utf8(key));
                UI::deleteControl(text);
                ++texts;
            }
        }
        EXPECT_GE(texts, stages.size()) << "a text on every stage";
    }
    UI::flushDeletedControls();
}

// The pop-up clouds (object and skill hints, trophies, map places): their text colour, and in the
// hint clouds every colour the hint markup gives, stands out from the cloud's middle piece, which
// stretches under the text.
TEST_F(TextsFit, EveryCloudsTextStandsOutFromTheCloud)
{
    struct sCloud
    {
        const char* file;
        const char* section;
        std::vector<Color> markup;
    };
    const sCloud clouds[] = {
        {Game::HintMarkup::kIni,
         "BACKGROUND",
         {Game::HintMarkup::kTitleColour, Game::HintMarkup::kLineColour, Game::HintMarkup::kMissingColour}},
        {"config/menu/screen_trophy_room.ini", "POPUP_BACKGROUND", {}},
        {"config/map/panel_map.ini", "POPUP_BACKGROUND", {}},
    };
    for (const sCloud& cloud : clouds)
    {
        SCOPED_TRACE(std::string(cloud.file) + " [" + cloud.section + "]");
        const iIni& ini = *resources.getIni(cloud.file);
        const sBacking backing(picture(utf8(ini.getValue(cloud.section, "texture_normal"))));
        ASSERT_GT(backing.width, 0);
        float middle[4] = {};
        ASSERT_EQ(std::sscanf(utf8(ini.getValue(cloud.section, "rect_center")).c_str(), "%f , %f , %f , %f", &middle[0],
                              &middle[1], &middle[2], &middle[3]),
                  4);
        Color own;
        fromString(own, ini.getValue(cloud.section, "text_color"));
        std::vector<Color> colours = cloud.markup;
        if (cloud.markup.empty())
            colours.push_back(own);
        for (const Color& colour : colours)
            EXPECT_TRUE(standsOut(colour, backing, middle[0], middle[2], middle[1], middle[3]));
    }
}

// A list's selected entry: its name over the mark of the selection, in the entry's cell (whose
// origin is its top left corner; the first cell's is the list's position on the panel).
struct sSelectedEntry
{
    const char* file;
    const char* listSection;
    const char* textSection;
    const char* markSection;
};
const sSelectedEntry kSelectedEntries[] = {
    {"config/menu/screen_player_setup.ini", "LISTBOX", "TEXT_PLAYER", "PIC_SELECT_PLAYER"},
};

// The selected entry of each list that marks its selection with a picture under the entry's name
// (the player list's current player) reads at 4.5:1 on the mark and the panel round it.
TEST_F(TextsFit, ASelectedListEntryStandsOutFromItsMark)
{
    for (const char* language : test::shippedLanguages())
    {
        SCOPED_TRACE(language);
        useLanguage(language);
        for (const sSelectedEntry& entry : kSelectedEntries)
        {
            const iIni& ini = *resources.getIni(entry.file);
            sBacking backing(picture(utf8(ini.getValue("COMMON", "picture"))));
            ASSERT_GT(backing.width, 0) << entry.file;
            const Vector2 cell = iniVector(ini, entry.listSection, "position");
            const std::string mark = utf8(ini.getValue(entry.markSection, "picture"));
            ASSERT_GT(picture(mark).width, 0u) << mark;
            backing.draw(picture(mark), cell + iniVector(ini, entry.markSection, "position"));
            expectText(root, ini, entry.textSection, backing, backing.origin + cell, entry.file, "Sample name");
        }
    }
}

// The lines of a caption that fall short of the contrast against its face, in any colour its
// letters take, one message each.
std::set<std::string> shortCaptionLines(UI::cText& caption, const std::string& face)
{
    std::set<std::string> faults;
    const sBacking& backing = backingOf(face);
    const float lineHeight =
        caption.getLines().empty() ? 0.0f : caption.getLines().front().height * caption.getScale().y;
    for (const sLine& line : linesOf(caption, backing.origin))
        for (const Color& colour : letterColours(caption))
            if (const testing::AssertionResult result = standsOut(
                    colour, backing, line.left, line.right, line.middle - lineHeight / 2, line.middle + lineHeight / 2);
                !result)
                faults.insert("\"" + line.text + "\" on " + face + ": " + result.message());
    return faults;
}

// Every button a shipped layout makes with a label from the string table (the menus', the
// dialogs', the map's and the level's): in each look it can show, the disabled one too, a check
// button's each checked and not, its caption in that look's colour reaches 4.5:1 against the face
// under it, in every language: a player reads a disabled button to learn what it would do.
TEST_F(TextsFit, EveryButtonCaptionStandsOutFromItsFaceInEachLook)
{
    UI::registerControlCreator<UI::cPicture>("picture");
    for (const char* language : test::shippedLanguages())
    {
        SCOPED_TRACE(language);
        useLanguage(language);
        const int buttons = forEachLabelledButton(root, resources, [](UI::iButton& button) {
            std::set<std::string> faults;
            forEachLook(button, kEveryState, [&](UI::cPicture& face, UI::cText& caption) {
                const std::set<std::string> found = shortCaptionLines(caption, utf8(face.getTexture()->getName()));
                faults.insert(found.begin(), found.end());
            });
            for (const std::string& fault : faults)
                ADD_FAILURE() << fault;
        });
        EXPECT_GE(buttons, 20) << "the shipped layouts' labelled buttons";
    }
    UI::unregisterControlCreator("picture");
}

} // namespace texts_fit
