/*
 * Drives the two player setup screens by clicks, keys and direct calls over a preferences store in
 * memory, then compares the store, the list entries, the opened panels and the progress requests.
 * The fixture registers the screens' ini texts and the progress hook first. A test then adds its
 * players and opens the screen, which also empties the request record, so later checks see just
 * what the test's own actions caused. Players are told apart by their index in the store, and the
 * list is expected to keep the store's order.
 */
#include "app/menu/PlayerSetupScreen.h"

#include "engine/files/Prefs.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "tests/app_menu/ShownCharacters.h"
#include "tests/common/DialogFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Menu::PlayerSetupScreen;
using Menu::PlayerSetupStartScreen;

// A store in memory whose writes are kept as the names it then held.
class RecordingPrefs : public cPrefs
{
public:
    RecordingPrefs() : cPrefs(false) {}
    // Keeps a snapshot of the names at the moment of the call and reports success, so a test can
    // tell both how often the store was written and what each write held.
    bool save() override
    {
        writes.push_back(names());
        return true;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (int i = 0; i < getUserCount(); ++i)
            result.push_back(getUserName(i).toUtf8());
        return result;
    }
    // A negative current index means that no player is current. It becomes "-" so that getUserName
    // is not asked for a negative index.
    std::string currentName() const
    {
        return getCurrentUser() < 0 ? std::string("-") : getUserName(getCurrentUser()).toUtf8();
    }

    // One inner list per save, oldest first.
    std::vector<std::vector<std::string>> writes;
};

// Both screens over the store; the general loop's progress requests are kept as "request name"
// with the name of the player current at the time.
class PlayerSetupTest : public test::DialogFixture
{
protected:
    // The hook reads the current name while the request is being made, so the record shows whether
    // a request came before or after a change of player.
    PlayerSetupTest()
    {
        resources.addIni(PlayerSetupScreen::kFile, setupFile("max_players = 3\n"));
        resources.addIni(PlayerSetupStartScreen::kFile,
                         "[COMMON]\nvisible = 0\n[TEXT]\nfont = test\n[EDITBOX]\n" + std::string(kBox) +
                             "[FADE]\npicture = icon.png\n[SOUND]\nerror = name_missing\n[BUTTON_OK]\n" + faceKeys());
        // The markup and the placeholder are both needed by the delete question tests: for Bob the
        // text becomes "<b>Bob</b>?", whose shown characters are "Bob?".
        strings.strings["delete_name"] = "<b>%1%</b>?";
        generalLoop.onProgress = [this](const char* request) {
            progress.push_back(std::string(request) + " " + prefs.currentName());
        };
    }
    // The controls go here, while the store and the progress record that the screens and the hook
    // use still exist; members are destroyed only after this body.
    ~PlayerSetupTest() override { deleteControls(); }

    // The keys land inside [COMMON], directly before the next section header, so a non-empty
    // argument must end with a line break. An empty one leaves max_players out.
    static std::string setupFile(const std::string& commonKeys)
    {
        std::string ini = "[COMMON]\nvisible = 0\n" + commonKeys +
                          "[TITLE]\nfont = test\n"
                          "[LISTBOX]\ncontainer_pos = -100, -100\ncontainer_size = 200, 200\nitem_size = 200, 40\n"
                          "[PANEL_PLAYER]\n[TEXT_PLAYER]\nfont = test\n[PIC_SELECT_PLAYER]\npicture = icon.png\n"
                          "[PANEL_DELETE]\nvisible = 0\n[TEXT_DELETE_TOP]\nfont = test\n"
                          "[TEXT_DELETE_NAME]\nfont = test\nstring = delete_name\n[TEXT_DELETE_BOTTOM]\nfont = test\n"
                          "[PANEL_NEW]\nvisible = 0\n[TEXT_NEW]\nfont = test\n[EDITBOX_NEW]\n" +
                          std::string(kBox) +
                          "[PANEL_EXIST]\nvisible = 0\n[TEXT_EXIST]\nfont = test\n"
                          "[FADE]\npicture = icon.png\n";
        // Raised before each use, so the eight buttons stand apart at x = 110, 220 and so on up to
        // 880.
        int x = 0;
        for (const char* button : {"BUTTON_OK", "BUTTON_NEW", "BUTTON_DELETE", "BUTTON_DELETE_YES", "BUTTON_DELETE_NO",
                                   "BUTTON_NEW_OK", "BUTTON_NEW_CANCEL", "BUTTON_EXIST_OK"})
            ini +=
                std::string("[") + button + "]\n" + faceKeys() + "position = " + std::to_string(x += 110) + ", 300\n";
        return ini;
    }
    // The current player is an index into the store, so it is set only after the names are in.
    void addPlayers(std::initializer_list<const char*> names, int current)
    {
        for (const char* name : names)
            prefs.addUser(RBS::String::fromUtf8(name));
        prefs.setCurrentUser(current);
    }
    // The setup screen made and shown, as the main screen's player button does.
    PlayerSetupScreen* openSetup()
    {
        // The requests made while the screen is shown are dropped after the first frame; tests
        // compare the whole record with what follows.
        auto* screen = UI::createControl<PlayerSetupScreen>(root);
        screen->appear(false);
        frame();
        progress.clear();
        return screen;
    }
    static std::vector<std::string> entryNames(const PlayerSetupScreen& screen)
    {
        // The cast relies on the list holding nothing but PlayerItem entries.
        std::vector<std::string> names;
        for (const UI::cListBox::iItem* item : screen.getList()->getItems())
            names.push_back(static_cast<const PlayerSetupScreen::PlayerItem*>(item)->getName().toUtf8());
        return names;
    }
    static void selectEntry(PlayerSetupScreen& screen, size_t entry)
    {
        // Clearing first leaves the given entry as the only selected one. An entry past the end
        // throws in at() instead of reading outside the list.
        screen.getList()->clearSelection();
        screen.getList()->getItems().at(entry)->select();
    }
    // The new-player panel's OK with the name typed.
    void addNamed(PlayerSetupScreen& screen, const char* name)
    {
        screen.getNewButton()->click();
        screen.getNameBox()->setText(RBS::String::fromUtf8(name));
        screen.getNewOkButton()->click();
    }
    static bool usable(const UI::iButton* button) { return button->isEnabled() && button->isActive(); }

    static constexpr const char* kBox = "font = test\nmax_text_size = 1000\nadd_letters = 1\nadd_space = 1\n";
    RecordingPrefs prefs;
    std::vector<std::string> progress;
};

// The name typed has spaces and a tab around it, and both the store and the list must hold plain
// "Bob".
TEST_F(PlayerSetupTest, ANewNameBecomesCurrentWithFreshProgressAfterTheOldOneIsSaved)
{
    addPlayers({"Anna"}, 0);
    PlayerSetupScreen* screen = openSetup();
    addNamed(*screen, "  Bob \t");
    EXPECT_EQ(prefs.names(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(entryNames(*screen), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(prefs.currentName(), "Bob");
    // The order matters: Anna's progress is saved while she is still current. Had the switch come
    // first, the record would begin with "save Bob".
    EXPECT_EQ(progress, (std::vector<std::string>{"save Anna", "reset Bob", "save Bob", "load Bob"}));
    EXPECT_TRUE(screen->getNameBox()->getText().isEmpty());
    // Only the new-player panel was opened, so the name was not taken for an existing one.
    EXPECT_EQ(generalLoop.windows, std::vector<cGamePanel*>{screen->getNewPanel()});
}

// In the new-player panel's name box Enter is OK and Esc is Cancel.
TEST_F(PlayerSetupTest, EnterInTheNewPlayersNameBoxAddsThePlayerAndEscCancels)
{
    addPlayers({"Anna"}, 0);
    PlayerSetupScreen* screen = openSetup();
    // The test shows the panel itself after the click, lets it settle and focuses the box, so that
    // the key tapped next goes to the name box.
    const auto typeInTheNewPanel = [&](const char* name) {
        screen->getNewButton()->click();
        screen->getNewPanel()->appear(false);
        settle();
        screen->getNameBox()->focus();
        screen->getNameBox()->setText(RBS::String::fromUtf8(name));
    };

    typeInTheNewPanel("Bob");
    tap(os::eScanCode::Return);
    EXPECT_EQ(prefs.names(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(prefs.currentName(), "Bob");
    // Visibility is checked after settling, so that a closing that takes several frames has ended.
    settle();
    EXPECT_FALSE(screen->getNewPanel()->isVisible());

    typeInTheNewPanel("Cid");
    tap(os::eScanCode::Escape);
    // Cancel must leave the store as Enter left it, and also drop the typed "Cid".
    EXPECT_EQ(prefs.names(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_TRUE(screen->getNameBox()->getText().isEmpty());
    settle();
    EXPECT_FALSE(screen->getNewPanel()->isVisible());
}

// The names are Cyrillic and Polish, so a comparison that folds the case of ASCII letters only
// would add "анна" as a new player. " АННА " checks that trimming comes before the comparison.
TEST_F(PlayerSetupTest, ANameListedInAnyCaseOpensTheExistsPanelAndABlankOneAddsNothing)
{
    // One below the maximum of three, so a new one could be added.
    const std::vector<std::string> listed = {"Анна", "Łukasz"};
    addPlayers({"Анна", "Łukasz"}, 0);
    PlayerSetupScreen* screen = openSetup();
    for (const char* name : {"анна", " АННА ", "аННА", "ŁUKASZ", "łukasz", "", "   "})
    {
        // Emptied in each round, so the panels expected below belong to this name alone.
        generalLoop.windows.clear();
        addNamed(*screen, name);
        EXPECT_EQ(prefs.names(), listed) << name;
        EXPECT_EQ(entryNames(*screen), listed) << name;
        // True for the empty name and for spaces alone: those open no second panel, while the
        // other names also open the exists panel.
        const bool blank = std::string(name).find_first_not_of(' ') == std::string::npos;
        std::vector<cGamePanel*> expected{screen->getNewPanel()};
        if (!blank)
            expected.push_back(screen->getExistPanel());
        EXPECT_EQ(generalLoop.windows, expected) << name;
    }
}

TEST_F(PlayerSetupTest, TheButtonsFollowThePlayerCountAndTheMaximum)
{
    addPlayers({"Anna"}, 0);
    PlayerSetupScreen* screen = openSetup();
    EXPECT_FALSE(usable(screen->getDeleteButton())) << "the last player cannot be deleted";
    // Called directly, past the unusable button: the method itself must refuse to remove the last
    // player.
    screen->deletePlayer();
    EXPECT_EQ(prefs.names(), std::vector<std::string>{"Anna"});
    EXPECT_TRUE(usable(screen->getNewButton()));
    addNamed(*screen, "Bob");
    EXPECT_TRUE(usable(screen->getDeleteButton()));
    addNamed(*screen, "Cleo");
    EXPECT_EQ(screen->getPlayerCount(), 3);
    EXPECT_FALSE(usable(screen->getNewButton())) << "3 of at most 3";
}

TEST_F(PlayerSetupTest, WithoutMaxPlayersNoneCanBeAddedAndAWarningNamesTheFile)
{
    // Takes the place of the text registered by the constructor, so it has to come before the
    // screen is made.
    resources.addIni(PlayerSetupScreen::kFile, setupFile(""));
    addPlayers({"Anna"}, 0);
    PlayerSetupScreen* screen = openSetup();
    EXPECT_FALSE(usable(screen->getNewButton()));
    const std::vector<std::string> warnings = logs.warnings("game");
    // Stops the test if there is no warning, since the next line reads the first one.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(PlayerSetupScreen::kFile), std::string::npos) << warnings[0];
}

// Cleo is current and Bob is selected, so the test tells the selected player from the current one:
// Bob goes, yet the current player changes from Cleo to Anna.
TEST_F(PlayerSetupTest, DeletingTheSelectedPlayerWritesTheStoreAndMakesTheFirstOneCurrent)
{
    addPlayers({"Anna", "Bob", "Cleo"}, 2);
    PlayerSetupScreen* screen = openSetup();
    selectEntry(*screen, 1);
    screen->getDeleteButton()->click();
    EXPECT_EQ(generalLoop.windows, std::vector<cGamePanel*>{screen->getDeletePanel()});
    EXPECT_EQ(test::shownCharacters(*screen->getDeleteNameText()), "Bob?");
    screen->getDeleteYesButton()->click();

    EXPECT_EQ(prefs.names(), (std::vector<std::string>{"Anna", "Cleo"}));
    // Exactly one write, already without Bob, although the screen's OK button was never clicked.
    EXPECT_EQ(prefs.writes, (std::vector<std::vector<std::string>>{{"Anna", "Cleo"}})) << "written before OK";
    EXPECT_EQ(entryNames(*screen), (std::vector<std::string>{"Anna", "Cleo"}));
    EXPECT_EQ(prefs.currentName(), "Anna");
    EXPECT_TRUE(screen->getList()->getItems().front()->isSelected());
    // A single load for the new current player; no save or reset goes with it.
    EXPECT_EQ(progress, std::vector<std::string>{"load Anna"});
}

TEST_F(PlayerSetupTest, OfTwoRecordsWithOneNameTheEntrysOwnRecordGoesAndIsMadeCurrent)
{
    // An old store may hold one name twice; each record keeps its own value.
    addPlayers({"Anna", "Anna"}, 0);
    // The tags are the only difference between the two records, and show at the end which one was
    // left.
    prefs.set("tag", "first", 0);
    prefs.set("tag", "second", 1);
    PlayerSetupScreen* screen = openSetup();
    selectEntry(*screen, 1);
    screen->getOkButton()->click();
    // A search by name would have stopped at index 0.
    EXPECT_EQ(prefs.getCurrentUser(), 1) << "the second entry's own record";

    screen->appear(false);
    frame();
    selectEntry(*screen, 1);
    screen->getDeleteButton()->click();
    screen->getDeleteYesButton()->click();
    ASSERT_EQ(prefs.getUserCount(), 1);
    // The record at index 1 was deleted, so "first" remains. Deleting by name could have removed
    // index 0 and left "second".
    EXPECT_EQ(prefs.get("tag", 0).toUtf8(), "first");
}

TEST_F(PlayerSetupTest, WithNoEntrySelectedApplySelectsTheFirstAndDeleteDoesNothing)
{
    addPlayers({"Anna", "Bob"}, 1);
    PlayerSetupScreen* screen = openSetup();
    // Removes whatever selection the screen made when it was shown.
    screen->getList()->clearSelection();
    screen->getDeleteButton()->click();
    // Deletion is tried by the button and by the method; neither may open the delete panel or
    // touch the store.
    screen->deletePlayer();
    EXPECT_EQ(prefs.names(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_TRUE(generalLoop.windows.empty());

    // Bob was current at index 1, so Anna becoming current shows that the first entry was chosen,
    // not the earlier player kept.
    screen->getOkButton()->click();
    EXPECT_EQ(prefs.currentName(), "Anna");
    EXPECT_TRUE(screen->getList()->getItems().front()->isSelected());
}

// These names hold characters that a text could take for markup or for the placeholder. The name
// "%1%" put into "<b>%1%</b>?" must show as "%1%?", without being replaced a second time.
TEST_F(PlayerSetupTest, NamesShowAsTheirCharactersInTheListAndTheDeleteQuestion)
{
    const char* names[] = {"<img src=x>", "<b>Bo", "a/nb", "%1%"};
    for (const char* name : names)
        prefs.addUser(name);
    prefs.setCurrentUser(0);
    PlayerSetupScreen* screen = nullptr;
    // Declared outside the macro because the loop below uses it; a throw while the list is built
    // ends the test here.
    ASSERT_NO_THROW(screen = openSetup());
    for (size_t i = 0; i < std::size(names); ++i)
    {
        const auto* item = static_cast<const PlayerSetupScreen::PlayerItem*>(screen->getList()->getItems()[i]);
        EXPECT_EQ(test::shownCharacters(*item->getText()), names[i]);
        selectEntry(*screen, i);
        ASSERT_NO_THROW(screen->getDeleteButton()->click());
        EXPECT_EQ(test::shownCharacters(*screen->getDeleteNameText()), std::string(names[i]) + "?");
    }
}

// The store starts empty, as no players are added. The blank name must leave it so, play the sound
// named by the ini's error key and keep the screen open.
TEST_F(PlayerSetupTest, TheStartScreenTakesATrimmedNameOnOkOrEnterAndSoundsAnErrorForABlankOne)
{
    auto* screen = UI::createControl<PlayerSetupStartScreen>(root);
    screen->appear(false);
    frame();
    screen->getNameBox()->setText("   ");
    screen->getOkButton()->click();
    EXPECT_EQ(prefs.getUserCount(), 0);
    EXPECT_EQ(namedSounds(), std::vector<std::string>{"name_missing"});
    EXPECT_TRUE(screen->isVisible());

    screen->getNameBox()->focus();
    screen->getNameBox()->setText(" Anna");
    tap(os::eScanCode::Return);
    EXPECT_EQ(prefs.names(), std::vector<std::string>{"Anna"});
    EXPECT_EQ(prefs.currentName(), "Anna");
    // The record is not cleared in this test, so this also shows that neither showing the screen
    // nor the blank name made a request.
    EXPECT_EQ(progress, std::vector<std::string>{"reset Anna"});
    settle();
    EXPECT_FALSE(screen->isVisible());
}

} // namespace
