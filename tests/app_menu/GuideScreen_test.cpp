/*
 * Exercises the guide screen over fake files: page files and level files go in first, the level
 * manager is built over them, and creating the screen turns each level that has a page into one
 * list entry. The list, the two page buttons and the page view share one current page, so the
 * tests change it by one route and read it by the others. Whether an entry is locked follows from
 * the level results and is read at an opening, so results must be stored before openGuide() or
 * reopen() to show.
 */
#include "app/LevelManager.h"
#include "app/menu/GuideScreen.h"
#include "app/menu/MenuLoop.h"
#include "app/menu/TrophyPopup.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ListBox.h"
#include "engine/ui/PageView.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/MessageOf.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Item = Menu::GuideScreen::PageListItem;

const char* const kNormalPattern = "ce/config/menu/guide/normal_%02d.ini";
const char* const kExtraPattern = "ce/config/menu/guide/extra_%1%.ini";

// The guide at (512, 384): the list at its left with items of 200 x 50, the page buttons and the
// back button below, the page view at its right. Normal pages by a printf pattern, extra pages by a
// positional one. Entry buttons turn yellow while selected; the popup of a locked entry (red text)
// stands 40 above it and shows after 0.5 s of resting; the clock steps 0.1 s a frame.
class GuideScreenTest : public test::ButtonFixture
{
protected:
    GuideScreenTest()
    {
        // The guide's ini asks for a list_box, so the creator must be registered before a guide is
        // made.
        UI::registerControlCreator<UI::cListBox>("list_box");
        resources.addTexture("frame.png", 64, 16);
        resources.addIni("config/common/screen_frame.ini", "[TOP_FRAME]\npicture = frame.png\n");
        // The popup of a locked entry takes its 0.5 s delay from this file.
        resources.addIni(Menu::TrophyPopup::kFile,
                         "[POPUP_PANEL]\nshow_delay = 0.5\n"
                         "[POPUP_BACKGROUND]\ntexture_normal = cloud.png\nrect_center = 10, 10, 20, 20\nfont = test\n");
        resources.addIni(Menu::GuideScreen::kFile, guideFile());
        strings.strings["guide_locked"] = "Not yet";
        setLevels(4, 2);
    }
    ~GuideScreenTest() override
    {
        // Controls go first, while the fakes they use and the list box creator are still there;
        // the registration is then undone so that it does not reach into the next test.
        deleteControls();
        UI::unregisterControlCreator("list_box");
    }

    static std::string button(const char* name, int x)
    {
        return std::string("[") + name + "]\ncontrol = button\nposition = " + std::to_string(x) + ", 300\n" +
               faceKeys();
    }
    // In the list box and button sections the control line follows the header at once. A test
    // below finds and spoils exactly that pair of lines, so no key may be put between them. An
    // entry's button is placed within its item: 100, 25 is the centre of 200 x 50.
    static std::string guideFile()
    {
        return std::string("[COMMON]\nvisible = 0\nposition = 512, 384\n[FRAME]\n"
                           "[LISTBOX]\ncontrol = list_box\nposition = -400, -300\ncontainer_pos = 0, 0\n"
                           "container_size = 200, 400\nitem_size = 200, 50\nclick_processing = 0\n") +
               button("BUTTON_PREV_PAGE", -100) + button("BUTTON_NEXT_PAGE", 100) + button("BUTTON_BACK", 300) +
               "[PAGE_VIEW]\nposition = 100, 0\nnormal_pages = " + kNormalPattern + "\nextra_pages = " + kExtraPattern +
               "\n[LISTBOX_ITEM]\n[LISTBOX_ITEM_BUTTON]\nposition = 100, 25\nfont = test\ntext_color = 255, 255, 255, "
               "255\n"
               "text_color_selected = 255, 255, 0, 255\n" +
               faceKeys() +
               "[LISTBOX_ITEM_SELECTION]\npicture = icon.png\n"
               "[LISTBOX_ITEM_POPUP]\nposition = 0, -40\ncolor = 255, 0, 0, 255\ntext = guide_locked\n";
    }

    // A page file with its title key and its own picture "<name>.png".
    void addPage(const std::string& file, const std::string& name)
    {
        const std::string text =
            "[COMMON]\ntitle = title_" + name + "\n[PICTURE]\ncontrol = picture\npicture = " + name + ".png\n";
        // The same text goes to both fakes under one path, so a check that the file exists and the
        // loading of its ini agree.
        files.setFile(RBS::String::fromUtf8(file), text);
        resources.addIni(file, text);
        resources.addTexture(name + ".png", 20, 20);
        strings.strings["title_" + name] = "Page " + name;
    }
    // Pages for normal levels 1, 2 and 4 and extra level 1.
    void addFourPages()
    {
        addPage("ce/config/menu/guide/normal_01.ini", "n1");
        addPage("ce/config/menu/guide/normal_02.ini", "n2");
        addPage("ce/config/menu/guide/normal_04.ini", "n4");
        addPage("ce/config/menu/guide/extra_1.ini", "e1");
    }
    // Level files of both campaigns; the level manager made again over them.
    void setLevels(int normal, int extra)
    {
        // Files from an earlier call stay, so a second call can add levels but not take them away.
        for (int level = 1; level <= normal; ++level)
            files.setFile(RBS::format("levels/%02d/level.xml", level), "<level/>");
        for (int level = 1; level <= extra; ++level)
            files.setFile(RBS::format("ce/levels/%02d/level.xml", level), "<level/>");
        levels.reset();
        levels.emplace();
    }
    // The normal campaign's level won, so that the next one opens.
    void pass(int level)
    {
        // The result carries a level number but no campaign, so the campaign is chosen first; it
        // stays the normal one afterwards.
        user.campaign = CAMPAIGN_NORMAL;
        levels->setLevelResult({level, 10, 3, 0});
    }
    Menu::GuideScreen* openGuide()
    {
        guide = UI::createControl<Menu::GuideScreen>(root);
        reopen();
        return guide;
    }
    // An appear is refused while the guide is shown, so a real second opening needs close() before
    // it.
    void reopen()
    {
        guide->appear(false);
        frame(100);
    }
    void close()
    {
        guide->disappear(false);
        frame(100);
    }
    // The name of the page picture the view holds; empty without a view.
    std::string shownPage() const
    {
        const PageView* view = guide->getPageView();
        if (!view || view->getHeldPictures().empty())
            return std::string();
        return view->getHeldPictures().front().toUtf8();
    }
    Item* item(size_t index) const { return guide->getItems().at(index); }
    void clickButton(const UI::iButton& target) { clickAt(target.getWorldPosition()); }
    // Looks at the control's own flags and not at its parents, so a button can count as usable
    // inside a hidden guide.
    static bool usable(const UI::cControl& control) { return control.isEnabled() && control.isActive(); }

    // Declared before the level manager, which works over the files and the user, so both are
    // destroyed after it.
    test::FakeFileManager files;
    test::FakeUserData user{0, 1};
    // Optional, so that it can be built once the level files are in place, and built again.
    std::optional<LevelManager> levels;
    Menu::GuideScreen* guide = nullptr;
};

TEST_F(GuideScreenTest, AnEntryForEachLevelWithAPageInCampaignAndLevelOrder)
{
    addFourPages();
    openGuide();
    struct sExpected
    {
        eCampaign campaign;
        int level;
        const char* title;
    };
    // Normal level 3 and extra level 2 have level files but no page and get no entry, so index 2
    // is level 4: an index is a place in the list, not a level number.
    const std::vector<sExpected> expected = {{CAMPAIGN_NORMAL, 1, "Page n1"},
                                             {CAMPAIGN_NORMAL, 2, "Page n2"},
                                             {CAMPAIGN_NORMAL, 4, "Page n4"},
                                             {CAMPAIGN_EXTRA, 1, "Page e1"}};
    ASSERT_EQ(guide->getItems().size(), expected.size());
    EXPECT_EQ(guide->getListBox()->getItems().size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(item(index)->getPageIndex(), int(index));
        EXPECT_EQ(item(index)->getCampaign(), expected[index].campaign);
        EXPECT_EQ(item(index)->getLevel(), expected[index].level);
        EXPECT_EQ(item(index)->getButton()->getText().toUtf8(), expected[index].title);
    }
    EXPECT_EQ(item(0)->getPopup()->getBackground()->getText().toUtf8(), "<color 255,0,0,255>Not yet</color>");
    EXPECT_EQ(guide->getCurrentItem(), item(0)) << "the first page is shown from the start";
    EXPECT_TRUE(item(0)->isSelected());
    EXPECT_TRUE(item(0)->getSelectionPicture()->isVisible());
    EXPECT_FALSE(item(1)->getSelectionPicture()->isVisible());
    EXPECT_EQ(shownPage(), "n1.png");
}

TEST_F(GuideScreenTest, NextAndPreviousStepThroughEveryPageAndStopAtTheEnds)
{
    addFourPages();
    // Level 2 opens with this win, while level 4 stays locked behind the unplayed level 3, so the
    // walk crosses both kinds.
    pass(1);
    openGuide();
    EXPECT_FALSE(usable(*guide->getPreviousButton())) << "on the first page";
    EXPECT_TRUE(usable(*guide->getNextButton()));
    const std::vector<std::string> forward = {"n2.png", "n4.png", "e1.png"};
    for (size_t step = 0; step < forward.size(); ++step)
    {
        clickButton(*guide->getNextButton());
        EXPECT_EQ(shownPage(), forward[step]) << "next, locked levels included";
        EXPECT_EQ(guide->getPageIndex(), int(step) + 1);
        EXPECT_EQ(guide->getListBox()->getSelectedItem(), item(step + 1)) << "one entry selected";
        EXPECT_FALSE(item(step)->isSelected());
    }
    EXPECT_TRUE(item(2)->isLocked()) << "level 4 was shown while locked";
    EXPECT_FALSE(usable(*guide->getNextButton())) << "on the last page";
    EXPECT_TRUE(usable(*guide->getPreviousButton()));
    // Called directly, because a click on the disabled button would not get as far as the step
    // itself.
    guide->showNextPage();
    EXPECT_EQ(guide->getPageIndex(), 3) << "nothing beyond the last page";

    clickButton(*guide->getPreviousButton());
    EXPECT_EQ(shownPage(), "n4.png");
    EXPECT_TRUE(usable(*guide->getNextButton()));
    // From index 2 two steps lead to 0, through entry 1, which is selected in passing and has to
    // return to its normal colour.
    guide->showPreviousPage();
    guide->showPreviousPage();
    frame();
    EXPECT_EQ(shownPage(), "n1.png");
    EXPECT_EQ(item(0)->getButton()->getCaption()->getColor(), Color(1, 1, 0, 1)) << "the selected colour";
    EXPECT_EQ(item(1)->getButton()->getCaption()->getColor(), Color(1, 1, 1, 1)) << "the normal colour back";
}

TEST_F(GuideScreenTest, ClickingAnEntrySelectsItAndClickingTheSelectedOneKeepsThePage)
{
    addFourPages();
    pass(1);
    openGuide();
    // Comparing the view's address and not its picture name also catches a view rebuilt with the
    // same page.
    const PageView* first = guide->getPageView();
    clickButton(*item(0)->getButton());
    EXPECT_EQ(guide->getPageView(), first) << "the shown page stays";
    clickButton(*item(1)->getButton());
    EXPECT_EQ(shownPage(), "n2.png");
    EXPECT_FALSE(item(0)->isSelected());
    EXPECT_TRUE(item(1)->isSelected());
    // Level 4 is locked. The page buttons reach such a page, a click on its entry does not.
    clickButton(*item(2)->getButton());
    EXPECT_EQ(shownPage(), "n2.png") << "a locked entry's button does not click";
}

TEST_F(GuideScreenTest, ALockedEntryIsDisabledAndExplainsItselfAfterTheDelay)
{
    addFourPages();
    openGuide();
    EXPECT_FALSE(item(0)->isLocked());
    EXPECT_TRUE(usable(*item(0)->getButton()));
    Item& locked = *item(1);
    ASSERT_TRUE(locked.isLocked());
    EXPECT_FALSE(usable(*locked.getButton()));

    driver.moveMouse(locked.getButton()->getWorldPosition());
    for (int i = 0; i < 4; ++i)
        frame(100);
    EXPECT_FALSE(locked.getPopup()->isVisibleInTree()) << "0.4 s of the 0.5 s delay";
    for (int i = 0; i < 2; ++i)
        frame(100);
    EXPECT_TRUE(locked.getPopup()->isVisibleInTree());
    EXPECT_EQ(locked.getPopup()->getRest().position, Vector2(0, -40));

    driver.moveMouse(item(0)->getButton()->getWorldPosition());
    frame(100);
    frame(100);
    EXPECT_FALSE(locked.getPopup()->isVisibleInTree()) << "gone once the pointer leaves";
    // With the two frames above the pointer rests here for 1 s, twice the delay, so a popup would
    // have had time to show.
    for (int i = 0; i < 8; ++i)
        frame(100);
    EXPECT_FALSE(item(0)->getPopup()->isVisibleInTree()) << "an open entry never explains itself";
}

TEST_F(GuideScreenTest, ALevelOpenedWhileTheGuideWasClosedShowsUnlockedAtTheNextOpening)
{
    addFourPages();
    openGuide();
    close();
    // The win opens level 2, but the entries keep the state read at the last opening until
    // appear() runs again.
    pass(1);
    EXPECT_TRUE(item(1)->isLocked()) << "nothing changes while closed";
    reopen();
    EXPECT_FALSE(item(1)->isLocked());
    EXPECT_TRUE(usable(*item(1)->getButton()));
    EXPECT_TRUE(item(2)->isLocked()) << "level 4 after an unplayed level 3";
}

TEST_F(GuideScreenTest, TheUnlockCheatOpensEveryEntryUntilTheNextOpening)
{
    settings->values["Debug/debug_cheats"] = "1";
    cCheatManager cheats;
    addFourPages();
    openGuide();
    driver.type("o");
    frame();
    for (Item* entry : guide->getItems())
        EXPECT_TRUE(usable(*entry->getButton()) && !entry->isLocked()) << entry->getPageIndex();
    // There is no close() before this, so the appear is refused, the locks are not read again and
    // the cheat's effect stays.
    reopen();
    EXPECT_FALSE(item(1)->isLocked()) << "an appear refused while shown opens nothing again";
    close();
    reopen();
    EXPECT_TRUE(item(1)->isLocked()) << "the cheat lasts until the next opening";
    // The cheat manager is a local and ends with the test body, earlier than the fixture would
    // delete the guide. The guide is therefore deleted here, and the flush carries the deletion
    // out while the manager still lives.
    UI::deleteControl(guide);
    UI::flushDeletedControls();
    EXPECT_FALSE(cheats.hasCheat("O")) << "the entries let go of the cheat";
}

TEST_F(GuideScreenTest, WithoutAnyPageFileTheGuideIsEmptyAndSaysWhichFilesItLookedFor)
{
    openGuide();
    EXPECT_TRUE(guide->getItems().empty());
    EXPECT_EQ(guide->getPageView(), nullptr);
    EXPECT_EQ(guide->getCurrentItem(), nullptr);
    EXPECT_FALSE(usable(*guide->getPreviousButton()));
    EXPECT_FALSE(usable(*guide->getNextButton()));
    // With no pages there is no current one to step from, so both calls must leave the guide as it
    // is.
    guide->showNextPage();
    guide->showPreviousPage();
    EXPECT_EQ(guide->getPageView(), nullptr);
    std::vector<std::string> warnings;
    // Four normal and two extra levels have no page, yet there must be one warning in all, naming
    // both patterns, not one per level.
    for (const auto& [level, text] : logs.lines("game"))
        if (level == eLogLevel::Warning)
            warnings.push_back(text);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(kNormalPattern), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(kExtraPattern), std::string::npos) << warnings[0];
}

TEST_F(GuideScreenTest, AGuideWithoutItsPageButtonsIsTheLayoutsError)
{
    for (const char* section : {"LISTBOX", "BUTTON_PREV_PAGE", "BUTTON_NEXT_PAGE", "BUTTON_BACK"})
    {
        SCOPED_TRACE(section);
        std::string text = guideFile();
        const std::string header = std::string("[") + section + "]\ncontrol";
        // Renaming the key keeps the section but makes no control of it: under [LISTBOX] the line
        // "control = list_box" becomes "not_a_control = list_box". The message must then name that
        // section.
        text.replace(text.find(header), header.size(), std::string("[") + section + "]\nnot_a_control");
        resources.addIni(Menu::GuideScreen::kFile, text);
        const std::string message = test::messageOf([this] { UI::createControl<Menu::GuideScreen>(root); });
        EXPECT_NE(message.find(section), std::string::npos) << message;
        // Clears what the failed creation left under root before the next section is tried.
        deleteControls();
    }
}

TEST_F(GuideScreenTest, TheMenuMakesTheGuideInItsSlotAndBackClosesIt)
{
    addFourPages();
    cGamePanel* screen = Menu::Loop::screenMakers().extras[Menu::Loop::EXTRA_GUIDE](root);
    guide = dynamic_cast<Menu::GuideScreen*>(screen);
    ASSERT_NE(guide, nullptr);
    reopen();
    // The back button: 512 + 300 across, 384 + 300 down.
    clickAt(Vector2(812, 684));
    frame(100);
    EXPECT_FALSE(guide->isVisibleInTree());
}

// The shipped file and pages, their fonts swapped for the test font, their pictures as blank
// textures of the picture maker's sizes.
TEST_F(GuideScreenTest, TheShippedGuideListsItsThreePagesInOrder)
{
    const auto shipped = [](const std::string& name) {
        std::string text = test::readFile(std::string(test::kSourceRoot) + "/assets/" + name);
        // Each search starts again from the beginning and comes to an end because the new text
        // "font = test" matches neither name.
        for (const std::string font : {"font = main", "font = title"})
            for (size_t at = text.find(font); at != std::string::npos; at = text.find(font))
                text.replace(at, font.size(), "font = test");
        return text;
    };
    resources.addIni(Menu::GuideScreen::kFile, shipped(Menu::GuideScreen::kFile));
    resources.addCurveSet("common/panels.curve", test::curveFile({{"appear", {{"alpha", {{0, 0}, {0.2f, 255}}}}},
                                                                  {"disappear", {{"alpha", {{0, 255}, {0.2f, 0}}}}}}));
    resources.addTexture("ce/menu/guide/panel.png", 820, 580);
    resources.addTexture("ce/menu/guide/selection.png", 240, 40);
    for (const char* state : {"normal", "hover", "pressed", "disabled"})
    {
        resources.addTexture(std::string("menu/screens/button_") + state + ".png", 200, 56);
        for (const char* direction : {"prev", "next"})
            resources.addTexture(std::string("ce/menu/guide/") + direction + "_" + state + ".png", 56, 56);
    }
    // The shipped extra page is padded, extra_01, unlike the one of the test's own pattern; the
    // pattern in the shipped guide file has to find it.
    for (const char* page : {"normal_01", "normal_02", "extra_01"})
    {
        const std::string file = std::string("ce/config/menu/guide/") + page + ".ini";
        files.setFile(RBS::String::fromUtf8(file), shipped(file));
        resources.addIni(file, shipped(file));
        resources.addTexture(std::string("ce/menu/guide/page_") + page + ".png", 420, 240);
    }
    openGuide();
    ASSERT_EQ(guide->getItems().size(), 3u);
    EXPECT_EQ(item(1)->getLevel(), 2);
    EXPECT_EQ(item(2)->getCampaign(), CAMPAIGN_EXTRA);
    EXPECT_EQ(shownPage(), "ce/menu/guide/page_normal_01.png");
    // openGuide() ran one frame of 0.1 s, and the appear curve lasts 0.2 s. The click below needs
    // the guide enabled, so ten more frames go by first.
    for (int i = 0; i < 10; ++i)
        frame(100);
    ASSERT_TRUE(guide->getListBox()->isEnabledInTree()) << "the guide has appeared";
    clickButton(*item(1)->getButton());
    EXPECT_EQ(shownPage(), "ce/menu/guide/page_normal_01.png") << "a click on a locked entry selects nothing";
    guide->showNextPage();
    EXPECT_EQ(shownPage(), "ce/menu/guide/page_normal_02.png");
}

} // namespace
