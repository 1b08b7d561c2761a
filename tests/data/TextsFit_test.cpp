// The shipped texts fit their places, in English and in German, laid out by the game's own text
// layout with the fonts the build bakes into the data folder: every goal line of every level as the
// start panel lists it and as the goal panel's row shows it (with the widest counter the goal can
// have), the label of every button the shipped layouts make with a string-table text, and the
// options dialog's language row.
//
// A text's place is the field of its picture it stands on: from the text's anchor along its middle
// row, the run of pixels of the colour at the anchor, up to a rim, a mark or the picture's edge.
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
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/JournalControl.h"
#include "tests/common/PngPicture.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

const fs::path kData(DATA_FOLDER);
const char* const kLanguages[] = {"en", "de"};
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

// A goal of a level file: its start panel line, the game lines of every counter it can show, and
// whether it is active when the level starts (no goal names it as its next).
struct sGoal
{
    std::string level;
    RBS::String startText;
    std::vector<RBS::String> gameTexts;
    bool activeAtStart = true;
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
    for (const auto& entry : fs::recursive_directory_iterator(kData))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".ini")
            continue;
        const std::string file = entry.path().lexically_relative(kData).generic_string();
        cIni ini(RBS::String::fromUtf8(file), false);
        const std::string bytes = test::readFile(entry.path().string());
        ini.parse(bytes.data(), uint32_t(bytes.size()));
        std::list<RBS::String> names;
        ini.getSections(names);
        for (const RBS::String& section : names)
            if (!ini.getValue(section, "text").trim().isEmpty() && !kNotLabels.count({file, utf8(section)}))
                sections.emplace_back(file, utf8(section));
    }
    std::sort(sections.begin(), sections.end());
    return sections;
}

// The face and caption of a button in one of its looks.
struct sLook
{
    UI::cPicture* face;
    UI::cText* caption;
};

// Every look a button can show: its four states, and a check button's each checked and not.
std::vector<sLook> looksOf(UI::iButton& button)
{
    std::vector<sLook> looks;
    auto* check = dynamic_cast<UI::cCheckButton*>(&button);
    auto* plain = dynamic_cast<UI::cButton*>(&button);
    for (const bool checked : {false, true})
    {
        if (checked && !check)
            break;
        if (check)
            check->setChecked(checked);
        for (const UI::eButtonState state :
             {UI::BUTTON_NORMAL, UI::BUTTON_HOVER, UI::BUTTON_PRESSED, UI::BUTTON_DISABLED})
        {
            button.setState(state);
            button.refreshLook();
            if (check)
                looks.push_back({check->getFace(), check->getCaption()});
            else if (plain)
                looks.push_back({plain->getFace(), plain->getCaption()});
        }
    }
    return looks;
}

// The button's caption stands inside its face's field in each of its looks. The looks mostly share a
// face: each misfit is told once.
void expectCaptionFitsFace(UI::iButton& button)
{
    std::set<std::string> misfits;
    for (const sLook& look : looksOf(button))
    {
        ASSERT_TRUE(look.face->getTexture());
        const std::string face = utf8(look.face->getTexture()->getName());
        for (const sLine& line : linesOf(*look.caption, centreOf(picture(face))))
            if (const testing::AssertionResult fit = fits(line, face); !fit)
                misfits.insert(fit.message());
    }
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
        // The files are read as the program reads them without a language's overlay folder.
        EXPECT_FALSE(fs::exists(kData / "local")) << "the test reads no language overlay (local/<language>/)";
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
    for (const char* language : kLanguages)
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

// The goal panel shows the lines in a row from its first place on, each as wide as its text and
// the interval apart; a line that would pass the row's end waits until lines before it have gone.
// Each line, with the widest counter its goal can show, fits the row at its start (else it never
// shows); the lines the row takes when a level starts keep the margin inside the band the row is
// drawn on; and so does the row's end, where a line placed after others, in any order, may end.
TEST_F(TextsFit, EveryGoalLineOfEveryLevelFitsTheGoalPanelsRow)
{
    const iIni& ini = *resources.getIni(kGoalPanel);
    const std::string face = utf8(ini.getValue("PANEL", "picture"));
    ASSERT_GT(picture(face).width, 0u) << face;
    const Vector2 centre = centreOf(picture(face));
    const Vector2 first = centre + iniVector(ini, "SLOT_COMMON", "first_position");
    float placeWidth = 0.0f;
    float interval = 0.0f;
    fromString(placeWidth, ini.getValue("SLOT_COMMON", "place_width"));
    fromString(interval, ini.getValue("SLOT_COMMON", "interval_width"));
    const float rowEnd = first.x + placeWidth;
    std::optional<sLine> anyLine;
    for (const char* language : kLanguages)
    {
        SCOPED_TRACE(language);
        useLanguage(language);
        std::map<std::string, std::vector<sGoal>> levels;
        for (const sGoal& goal : shippedGoals())
            levels[goal.level].push_back(goal);
        ASSERT_GE(levels.size(), 2u);
        for (const auto& [level, goals] : levels)
        {
            SCOPED_TRACE(level);
            // Each goal's widest line at the row's start.
            std::vector<sLine> widest;
            UI::cText* text = loadText(kGoalPanel, "SLOT_TEXT");
            for (const sGoal& goal : goals)
            {
                std::optional<sLine> wide;
                for (const RBS::String& shown : goal.gameTexts)
                {
                    text->setText(shown);
                    const std::vector<sLine> laid = linesOf(*text, first);
                    ASSERT_EQ(laid.size(), 1u) << utf8(shown);
                    if (!wide || laid[0].right > wide->right)
                        wide = laid[0];
                }
                EXPECT_LE(wide->right, rowEnd) << "\"" << wide->text << "\" is wider than the row: it never shows";
                widest.push_back(*wide);
            }
            UI::deleteControl(text);
            anyLine = widest.front();
            // The row at the start: the active lines in order, as long as they fit.
            float x = 0.0f;
            for (size_t i = 0; i < goals.size(); ++i)
            {
                if (!goals[i].activeAtStart)
                    continue;
                sLine line = widest[i];
                line.left += x;
                line.right += x;
                line.anchor += x;
                if (line.right > rowEnd)
                    break;
                EXPECT_TRUE(fits(line, face)) << "in the row at the start";
                x += widest[i].right - first.x + interval;
            }
        }
    }
    ASSERT_TRUE(anyLine);
    sLine atRowEnd = *anyLine;
    atRowEnd.text = "a line ending at the row's end";
    atRowEnd.right = rowEnd;
    EXPECT_TRUE(fits(atRowEnd, face));
}

// Every button a shipped layout makes with a label from the string table: in each of its looks the
// label stands inside the face's field, clear of its rim and of a check button's mark. A section
// with a text that makes no button (a pop-up's text) is left out.
TEST_F(TextsFit, EveryButtonLabelFitsItsFace)
{
    UI::registerControlCreator<UI::cPicture>("picture");
    const std::vector<std::pair<std::string, std::string>> sections = labelledSections();
    for (const char* language : kLanguages)
    {
        SCOPED_TRACE(language);
        useLanguage(language);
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
            ASSERT_NO_FATAL_FAILURE(expectCaptionFitsFace(*button));
            UI::deleteControl(button);
            UI::flushDeletedControls();
        }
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
    for (const char* language : kLanguages)
    {
        SCOPED_TRACE(language);
        useLanguage(language);
        UI::iButton* button = UI::iButton::create(root, ini, "BUTTON_LANGUAGE");
        for (const char* named : kLanguages)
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

} // namespace texts_fit
