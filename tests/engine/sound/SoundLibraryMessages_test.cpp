// The sound libraries' own messages on a machine where ALSA finds no device: OpenAL is made to use
// ALSA on a device that does not exist, in a child process (OpenAL reads its settings once).
#include "engine/os/SoundLibraryMessages.h"

#include "tests/common/RecordingLogManager.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <AL/alc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class SoundLibraryMessages : public testing::Test
{
protected:
    SoundLibraryMessages()
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        test::writeFile(folder / "alsoft.conf", "[alsa]\ndevice = no_such_pcm\n");
        environment.set("ALSOFT_CONF", folder / "alsoft.conf");
        environment.set("ALSOFT_DRIVERS", "alsa");
        environment.set("ALSOFT_LOGFILE", std::nullopt);
        environment.set("ALSOFT_LOGLEVEL", std::nullopt);
    }

    // In the child (which made a folder of its own): routes the messages, opens the device with
    // stderr going to a file, and exits with 0 when the device is missing, ALSA's lines are in the
    // sound log, OpenAL's in its file and neither on stderr; else prints what it saw.
    void openTheMissingDevice() const
    {
        test::RecordingLogManager logs;
        os::routeSoundLibraryMessages(folder / "openal.log");
        std::fflush(stderr);
        const int terminal = dup(STDERR_FILENO);
        if (!std::freopen((folder / "stderr.txt").c_str(), "w", stderr))
            std::exit(2);
        const bool opened = alcOpenDevice(nullptr) != nullptr;
        std::fflush(nullptr); // OpenAL Soft buffers its log file
        dup2(terminal, STDERR_FILENO);
        close(terminal);
        const std::string printed = test::readFile(folder / "stderr.txt");
        bool alsaLogged = false;
        for (const std::string& line : logs.texts("sound"))
            alsaLogged = alsaLogged || line.rfind("WARNING ALSA lib ", 0) == 0;
        const std::string openAl = test::readFile(folder / "openal.log");
        const bool openAlLogged = openAl.find("AL lib: (EE) ") != std::string::npos;
        std::filesystem::remove_all(folder.path());
        if (opened || !alsaLogged || !openAlLogged || !printed.empty())
        {
            std::fprintf(stderr, "opened %d, sound log %d, OpenAL file:\n%s\nstderr:\n%s", opened, alsaLogged,
                         openAl.c_str(), printed.c_str());
            std::exit(1);
        }
        std::exit(0);
    }

    test::TempFolder folder;
    test::EnvironmentOverride environment;
};

TEST_F(SoundLibraryMessages, GoToTheSoundLogAndOpenAlsFileNotToTheTerminal)
{
    EXPECT_EXIT(openTheMissingDevice(), testing::ExitedWithCode(0), "");
}

TEST_F(SoundLibraryMessages, TheUsersOwnOpenAlLoggingIsLeftAlone)
{
    environment.set("ALSOFT_LOGLEVEL", "3");
    os::routeSoundLibraryMessages(folder / "openal.log");
    EXPECT_EQ(std::getenv("ALSOFT_LOGFILE"), nullptr);
    environment.set("ALSOFT_LOGLEVEL", std::nullopt);
    environment.set("ALSOFT_LOGFILE", folder / "mine.log");
    os::routeSoundLibraryMessages(folder / "openal.log");
    EXPECT_EQ(std::string(std::getenv("ALSOFT_LOGFILE")), folder / "mine.log");
}

} // namespace
