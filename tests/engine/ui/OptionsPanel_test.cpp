/*
 * Runs the options dialog against real settings and a real user-data store on disk, with clicks
 * and drags as input. Volumes and mute take effect while the dialog is open, and Cancel puts back
 * the values found when it opened. Full screen and language wait for OK and are written only if
 * they changed. After an answer the tests let the closing transition end before they open the
 * dialog again, and they check both the values in memory and the files in the user's folder. The
 * game folder and the locale must be ready before the start that reads them.
 */
#include "engine/ui/OptionsPanel.h"

#include "engine/base/Language.h"
#include "engine/files/LanguageChoice.h"
#include "engine/files/Prefs.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ScrollBar.h"
#include "tests/common/CallCounter.h"
#include "tests/common/DialogFixture.h"
#include "tests/common/FakeAmbientPlayer.h"
#include "tests/common/TempFolder.h"
#include "tests/engine/files/DataTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

namespace {

// The options dialog over the real settings and user-data store of a game folder whose defaults
// are windowed, not muted, music 80 %, effects 70 % and ambient 60 %, in English, with HOME in a
// temporary folder. Its string table offers English, German and French, the first two with a name;
// the locale asks for German.
class Options : public test::DialogFixture, public test::DataTree
{
protected:
    // The order matters: files, names and locale first, then the start that picks the language
    // from them, then the settings and the store, and last the panel, which works on all of these.
    Options() : DialogFixture(false)
    {
        putData("config/config.ini", "[Game]\nlanguage = en\n[Graphics]\nfullscreen = 0\n[Sound]\nmute = 0\n"
                                     "music_volume = 80\nsound_volume = 70\nambient_volume = 60\n");
        // One header row is enough: after the id column, its cells give the languages on offer and
        // their order, en, de, fr.
        putData("xml/strings.xml", "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">"
                                   "<Worksheet><Table><Row><Cell><Data>id</Data></Cell><Cell><Data>en</Data></Cell>"
                                   "<Cell><Data>de</Data></Cell><Cell><Data>fr</Data></Cell></Row></Table>"
                                   "</Worksheet></Workbook>");
        // French gets no name here, which lets a test see what the button shows for a language
        // without one.
        strings.strings["language_en"] = "English";
        strings.strings["language_de"] = "Deutsch";
        env.setLocale("", "", "", "de_DE.UTF-8");
        DataTree::start();
        settings = std::make_unique<cSettings>();
        prefs = std::make_unique<cPrefs>(true);
        panel = UI::createControl<cOptionsPanel>(root);
        panel->onClosed.add(closed.delegate());
    }
    // The panel goes first, while the settings and the store it uses still exist, since members
    // are destroyed only after this body. The languages are global state and are cleared for the
    // tests that follow.
    ~Options() override
    {
        UI::deleteControl(panel);
        frame();
        Language::setLanguages("");
    }

    UI::cScrollBar* bar(const char* name) const { return panel->getLayout().getScrollBar(name); }
    UI::cCheckButton* check(const char* name) const { return panel->getLayout().getCheckButton(name); }
    UI::iButton* button(const char* name) const { return panel->getLayout().getControl<UI::iButton>(name); }
    // Asks the settings object in memory. What has reached the disk is checked through userConfig.
    std::string setting(const char* section, const char* key) const { return settings->get(section, key).toUtf8(); }
    std::string languageShown() const { return button("BUTTON_LANGUAGE")->getText().toUtf8(); }
    // The user's config.ini as it is on disk.
    std::string userConfig() const { return test::readFile(userFolder() + "/config.ini"); }
    float music() const { return prefs->getMusicVolume(iPrefs::kGlobalUser); }
    // The start of a test leaves no such file, so its presence shows that the store was saved.
    bool storeSaved() const { return std::filesystem::exists(userFolder() + "/data.plsv"); }
    // The slider of the bar dragged to the value, holding the button down until `release`.
    void dragSlider(UI::cScrollBar& trackbar, int value)
    {
        // The press comes first and gets a frame of its own, so that the drag has begun on the
        // slider before the mouse moves.
        moveTo(trackbar.getSliderButton()->getWorldPosition());
        driver.pressButton(0);
        frame();
        // The track runs from 100 left of the bar's position to 100 right of it, two pixels per
        // percent. A value of 30 is 30 * 2 - 100 = -40.
        moveTo(trackbar.getWorldPosition() + Vector2(float(value) * 2 - 100, 0));
    }
    void release()
    {
        driver.releaseButton(0);
        frame();
    }

    test::FakeAmbientPlayer ambient;
    std::unique_ptr<cSettings> settings;
    std::unique_ptr<cPrefs> prefs;
    cOptionsPanel* panel = nullptr;
    // Counts how often the panel reports that it was closed by an answer.
    test::CallCounter closed;
};

TEST_F(Options, AVolumeActsAtOnceAndCancelPutsBackWhatTheDialogFound)
{
    open(*panel);
    EXPECT_EQ(bar("TRACKBAR_MUSIC_VOLUME")->getValue(), 80);
    EXPECT_EQ(bar("TRACKBAR_SOUND_VOLUME")->getValue(), 70);
    EXPECT_EQ(bar("TRACKBAR_AMBIENT_VOLUME")->getValue(), 60);
    dragSlider(*bar("TRACKBAR_MUSIC_VOLUME"), 30);
    release();
    EXPECT_FLOAT_EQ(music(), 0.3f) << "while the dialog is open";
    click(*button("BUTTON_CANCEL"));
    // The drag had already written 0.3 to the store, so Cancel has to write the 0.8 found at
    // opening back over it.
    EXPECT_FLOAT_EQ(music(), 0.8f);
    EXPECT_EQ(closed.calls, 1);
    EXPECT_FALSE(storeSaved()) << "Cancel saves nothing";
    settle();
    EXPECT_FALSE(panel->isVisibleInTree());
}

TEST_F(Options, OkKeepsTheVolumesAndSavesTheStore)
{
    open(*panel);
    // Setting the bar by code changes the volume just as a drag does.
    bar("TRACKBAR_SOUND_VOLUME")->setValue(25);
    click(*button("BUTTON_OK"));
    EXPECT_FLOAT_EQ(prefs->getSoundVolume(iPrefs::kGlobalUser), 0.25f);
    EXPECT_EQ(closed.calls, 1);
    EXPECT_TRUE(storeSaved());
    settle();
    // The old store is destroyed before the new one is made, so the volume read below can come
    // only from the saved file.
    prefs.reset();
    prefs = std::make_unique<cPrefs>(true);
    prefs->reload();
    EXPECT_FLOAT_EQ(prefs->getSoundVolume(iPrefs::kGlobalUser), 0.25f) << "read back from the file";
}

TEST_F(Options, AShownVolumeIsTakenInWholePercentsAndOneTheDialogStoredReadsBackTheSame)
{
    // 55.7 percent is cut to 55 and not rounded to 56. The store takes the cut value too, so the
    // bar and the volume agree.
    prefs->setMusicVolume(0.557f, iPrefs::kGlobalUser);
    open(*panel);
    EXPECT_FLOAT_EQ(music(), 0.55f) << "written back at show";
    close(*panel);
    // Some of these percents have no exact float. 53 / 100 is stored as about 0.52999997, and
    // cutting 100 times that would show 52. The dialog must give back 53 here and still cut 55.7
    // to 55.
    for (const int percent : {53, 59, 29, 100, 0})
    {
        SCOPED_TRACE(percent);
        prefs->setMusicVolume(float(percent) / 100.0f, iPrefs::kGlobalUser);
        open(*panel);
        EXPECT_EQ(bar("TRACKBAR_MUSIC_VOLUME")->getValue(), percent);
        close(*panel);
    }
}

TEST_F(Options, AVolumeFarOutsideItsRangeInADamagedStoreShowsAsTheBarsEnd)
{
    // Converting a float this large, or infinity, to an integer is undefined in C++. The value
    // therefore has to be limited to the bar's range before the conversion, not after it.
    const struct
    {
        float volume;
        int32_t shown;
    } cases[] = {{1e30f, 100}, {-1e30f, 0}, {std::numeric_limits<float>::infinity(), 100}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.volume);
        prefs->setMusicVolume(c.volume, iPrefs::kGlobalUser);
        open(*panel);
        EXPECT_EQ(bar("TRACKBAR_MUSIC_VOLUME")->getValue(), c.shown);
        close(*panel);
    }
}

TEST_F(Options, MuteActsAtOnceAndCancelRestoresTheSettingAndTheLook)
{
    open(*panel);
    UI::cCheckButton* mute = check("CHECKBUTTON_MUTE");
    // The picture of the unticked button is kept to check that Cancel restores the look together
    // with the state.
    const RBS::String uncheckedFace = mute->getFace()->getPictureName();
    click(*mute);
    EXPECT_TRUE(mute->isChecked());
    EXPECT_EQ(setting("Sound", "mute"), "1") << "at once";
    click(*button("BUTTON_CANCEL"));
    EXPECT_EQ(setting("Sound", "mute"), "0");
    EXPECT_FALSE(mute->isChecked());
    EXPECT_EQ(mute->getFace()->getPictureName(), uncheckedFace);

    settle();
    // The second round starts from 0 again, so the 1 read at the end comes from this click, kept
    // by OK.
    open(*panel);
    click(*mute);
    click(*button("BUTTON_OK"));
    EXPECT_EQ(setting("Sound", "mute"), "1");
}

TEST_F(Options, FullScreenIsWrittenAndResetOnlyByOkWithAChangedTick)
{
    // The tick says whether the box is clicked before the answer. The last two fields are the
    // setting and the number of device resets expected afterwards.
    struct sCase
    {
        const char* name;
        bool tick;
        const char* answer;
        const char* setting;
        int resets;
    };
    const sCase cases[] = {
        {"ticked, Cancel", true, "BUTTON_CANCEL", "0", 0},
        {"ticked, OK", true, "BUTTON_OK", "1", 1},
        {"unchanged, OK", false, "BUTTON_OK", "0", 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts windowed and with the counter at 0, so the cases do not depend on
        // their order.
        settings->set("Graphics", "fullscreen", "0");
        graphics.resetRequests = 0;
        open(*panel);
        if (c.tick)
            click(*check("CHECKBUTTON_FULLSCREEN"));
        click(*button(c.answer));
        settle();
        EXPECT_EQ(setting("Graphics", "fullscreen"), c.setting);
        EXPECT_EQ(graphics.resetRequests, c.resets);
    }
    // The setting is changed here without the dialog, which must read it at each opening and not
    // remember its own last tick.
    settings->set("Graphics", "fullscreen", "1");
    open(*panel);
    EXPECT_TRUE(check("CHECKBUTTON_FULLSCREEN")->isChecked()) << "each show reads the setting";
}

TEST_F(Options, TheFullScreenButtonIsHiddenWhenAWindowOfTheGameSizeDoesNotFit)
{
    // The window that does not fit comes first, so the second round also shows that a hidden
    // button returns at a later opening.
    for (const bool fits : {false, true})
    {
        SCOPED_TRACE(fits);
        graphics.windowFits = fits;
        open(*panel);
        EXPECT_EQ(check("CHECKBUTTON_FULLSCREEN")->isVisible(), fits);
        close(*panel);
    }
}

TEST_F(Options, TheTestAmbientPlaysWhileTheSliderIsDraggedOutsideALevel)
{
    struct sCase
    {
        int stage;
        int testSounds;
        int stops;
    };
    // Outside a level the drag starts one test sound and the release stops it. In the game loop
    // neither happens, though the drag still changes the ambient volume.
    for (const sCase& c : {sCase{iGeneralLoop::kNoLoop, 1, 1}, sCase{3, 1, 1}, sCase{iGeneralLoop::kGameLoop, 0, 0}})
    {
        SCOPED_TRACE(c.stage);
        ambient.testSounds = ambient.stops = ambient.updates = 0;
        generalLoop.currentLoop = c.stage;
        open(*panel);
        dragSlider(*bar("TRACKBAR_AMBIENT_VOLUME"), 20);
        EXPECT_EQ(ambient.testSounds, c.testSounds);
        EXPECT_EQ(panel->isAmbientPreviewOn(), c.testSounds > 0);
        // Updates made during the drag are left out by taking the count here, so exactly one frame
        // is measured.
        const int updates = ambient.updates;
        frame();
        EXPECT_EQ(ambient.updates - updates, c.testSounds > 0 ? 1 : 0) << "the test sound follows the slider";
        EXPECT_FLOAT_EQ(prefs->getAmbientVolume(iPrefs::kGlobalUser), 0.2f);
        release();
        EXPECT_EQ(ambient.stops, c.stops);
        EXPECT_FALSE(panel->isAmbientPreviewOn());
        close(*panel);
    }
}

TEST_F(Options, TheLanguageButtonStepsThroughTheTablesLanguagesByTheirNames)
{
    // The locale wins over the language = en of the defaults. The steps below start from German,
    // so the test stops here if that does not hold.
    ASSERT_EQ(Language::getLanguage(), "de") << "the locale's";
    open(*panel);
    EXPECT_EQ(languageShown(), "Deutsch");
    std::vector<std::string> shown;
    // From de the table's order gives fr, then wraps to en, then comes back to de.
    for (int i = 0; i < 3; ++i)
    {
        click(*button("BUTTON_LANGUAGE"));
        shown.push_back(languageShown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"fr", "English", "Deutsch"}))
        << "a language without a name shows its code";
    EXPECT_EQ(Language::getLanguage(), "de") << "this run's texts stay";
}

TEST_F(Options, OkStoresAChangedLanguageInTheUsersConfigAtOnceAndCancelLeavesIt)
{
    // The cases build on each other: the language stored by the fourth is where the fifth begins.
    struct sCase
    {
        const char* name;
        int clicks;
        const char* answer;
        const char* stored; // the user's config.ini on disk after the answer: its language, if any
        const char* shown;  // the button's caption at the next show
    };
    // Three clicks go all the way round to German, which counts as unchanged and stores nothing.
    // Two clicks from German reach English. In the last case one click leaves English for German,
    // and Cancel drops it.
    const sCase cases[] = {
        {"unchanged, OK", 0, "BUTTON_OK", "", "Deutsch"},
        {"changed, Cancel", 2, "BUTTON_CANCEL", "", "Deutsch"},
        {"changed and back, OK", 3, "BUTTON_OK", "", "Deutsch"},
        {"changed, OK", 2, "BUTTON_OK", "en", "English"},
        {"changed again, Cancel", 1, "BUTTON_CANCEL", "en", "English"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        open(*panel);
        for (int i = 0; i < c.clicks; ++i)
            click(*button("BUTTON_LANGUAGE"));
        click(*button(c.answer));
        settle();
        // The user's config.ini may not exist as long as nothing was written to it. A missing file
        // is read as empty text, in which no language is found.
        const std::string onDisk = std::filesystem::exists(userFolder() + "/config.ini") ? userConfig() : "";
        if (*c.stored)
            EXPECT_NE(onDisk.find(std::string("language = ") + c.stored + "\r\n"), std::string::npos) << onDisk;
        else
            EXPECT_EQ(onDisk.find("language"), std::string::npos) << onDisk;
        // The dialog is opened once more to see what it offers after the answer, then closed for
        // the next case.
        open(*panel);
        EXPECT_EQ(languageShown(), c.shown);
        close(*panel);
    }
    EXPECT_EQ(Language::getLanguage(), "de") << "this run's texts stay";
    // Starting again reads the files as a new launch would. Until then the stored English has no
    // effect on the running texts.
    DataTree::start();
    EXPECT_EQ(Language::getLanguage(), "en") << "the next start's";
}

TEST_F(Options, ALayoutWithoutTheLanguageRowOpensWorksAndOffersNoLanguage)
{
    // The constructor has already made a panel with the language row. It is deleted and the layout
    // written anew without that row before another panel reads it, and the new panel needs its own
    // link to the close counter.
    UI::deleteControl(panel);
    frame();
    putDialogs("BUTTON_LANGUAGE");
    panel = UI::createControl<cOptionsPanel>(root);
    panel->onClosed.add(closed.delegate());
    // Makes sure that the row is really missing, as the rest of the test would prove nothing
    // otherwise.
    ASSERT_EQ(panel->getLayout().findControl("BUTTON_LANGUAGE"), nullptr);

    open(*panel);
    EXPECT_EQ(bar("TRACKBAR_MUSIC_VOLUME")->getValue(), 80);
    // A volume, both ticks and OK are used in one go, to show that the missing row does not cut
    // short the saving of the others.
    bar("TRACKBAR_SOUND_VOLUME")->setValue(25);
    click(*check("CHECKBUTTON_MUTE"));
    click(*check("CHECKBUTTON_FULLSCREEN"));
    click(*button("BUTTON_OK"));
    settle();
    EXPECT_EQ(closed.calls, 1);
    EXPECT_FLOAT_EQ(prefs->getSoundVolume(iPrefs::kGlobalUser), 0.25f);
    EXPECT_TRUE(storeSaved());
    EXPECT_EQ(setting("Sound", "mute"), "1");
    EXPECT_EQ(setting("Graphics", "fullscreen"), "1");
    EXPECT_EQ(graphics.resetRequests, 1);
    EXPECT_EQ(userConfig().find("language"), std::string::npos) << "no language is offered, none is stored";

    open(*panel);
    // Mute was left on by the OK above, so this click turns it off and Cancel must bring back 1,
    // the value at this opening and not the default.
    click(*check("CHECKBUTTON_MUTE"));
    click(*button("BUTTON_CANCEL"));
    EXPECT_EQ(setting("Sound", "mute"), "1") << "Cancel puts back what the dialog found";
    settle();
    open(*panel);
    click(*button("BUTTON_CREDITS"));
    EXPECT_EQ(generalLoop.creditsOpened, 1);
}

TEST_F(Options, TheCreditsButtonAsksTheApplicationForTheCredits)
{
    open(*panel);
    click(*button("BUTTON_CREDITS"));
    EXPECT_EQ(generalLoop.creditsOpened, 1);
    // Asking for the credits is no answer to the dialog, so it does not report itself closed.
    EXPECT_EQ(closed.calls, 0);
}

} // namespace
