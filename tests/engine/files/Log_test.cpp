/*
 * Checks the game's log files byte for byte: the header, the form of a line, narrowing and
 * escaping of text, how files are opened, and that written lines outlive the program. Most tests
 * write through a cLogManager into a fake file manager and compare the bytes, while the last group
 * writes to a folder on disk. Opening a log already writes its header with the current time. The
 * clock belongs to all logs together, so the fixtures fix it before the first getLog() and take it
 * back with a null time source at the end.
 */
#include "engine/files/LogManager.h"

#include "engine/base/Exception.h"
#include "tests/common/FakeFileManager.h"
#include "tests/engine/files/DataTree.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

using RBS::String;
using namespace std::string_literals;

namespace {

// 3 March 2024, 9:05:07.
std::tm g_now{};

// Reads g_now anew on each call, so a test can move the time between two lines.
std::tm fixedTime() { return g_now; }

// Changes the time of day and leaves the date alone.
void setTime(int hour, int minute, int second)
{
    g_now.tm_hour = hour;
    g_now.tm_min = minute;
    g_now.tm_sec = second;
}

// Every log's clock at 3 March 2024, 9:05:07.
void fixTheClock()
{
    // Clears what an earlier test may have left, such as the year 999.
    g_now = std::tm{};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is March.
    g_now.tm_year = 2024 - 1900;
    g_now.tm_mon = 2;
    g_now.tm_mday = 3;
    setTime(9, 5, 7);
    cLog::setTimeSource(&fixedTime);
}

// Day and hour stand without a leading zero; month, minute and second have two digits.
const std::string kHeader = "\r\n--- Log started at 3.03.2024, 9:05:07 ---\r\n\r\n";

class Logs : public ::testing::Test
{
protected:
    // The manager exists by now but no log is open yet, so the first header already gets the fixed
    // time.
    void SetUp() override { fixTheClock(); }
    void TearDown() override { cLog::setTimeSource(nullptr); }

    // Declared before the log manager, so that it is destroyed after it and the logs can still
    // reach their files.
    test::FakeFileManager files;
    // Held by pointer, so that a test can end the manager before the fixture ends.
    std::unique_ptr<cLogManager> logs = std::make_unique<cLogManager>();
};

TEST_F(Logs, WritesTheHeaderAndLinesByteExact)
{
    iLog* log = logs->getLog("game", true);
    log->write(eLogLevel::Warning, "abc");
    // A line carries the time of its own writing, not that of the header.
    setTime(23, 59, 9);
    log->write(eLogLevel::Error, "e");
    log->write(eLogLevel::Notice, "n");
    log->write(eLogLevel::Debug, "d");
    EXPECT_EQ(files.getBytes("user:game.log"), kHeader +
                                                   "<9:05:07>\tWARNING\tabc\r\n"
                                                   "<23:59:09>\tERROR\te\r\n"
                                                   "<23:59:09>\tNOTICE\tn\r\n"
                                                   "<23:59:09>\tDEBUG\td\r\n");
}

TEST_F(Logs, HeaderPadsMonthAndYear)
{
    // Gives a tm_year of -901; the year 999 must still be printed with four digits, as 0999.
    g_now.tm_year = 999 - 1900;
    g_now.tm_mon = 11;
    g_now.tm_mday = 31;
    setTime(0, 0, 0);
    logs->getLog("game", true);
    EXPECT_EQ(files.getBytes("user:game.log"), "\r\n--- Log started at 31.12.0999, 0:00:00 ---\r\n\r\n");
}

TEST_F(Logs, TextIsNarrowedToItsLowBytesAndItsControlBytesAreEscaped)
{
    // U+1F600 narrows to a NUL byte; the trailing line end is the line's own.
    const String::Unit wide[] = {'a', 0xE9, 0x141, 0x1F600, 0x1B, '\t', '\r', '\n'};
    // 0xE9 stays as it is and 0x141 loses its high byte and becomes 0x41, an 'A'. The NUL, 0x1B
    // and the tab are written as four visible characters each, such as \x1B. The text's own line
    // end passes unescaped and the log adds another, hence the two at the end.
    logs->getLog("game", true)->write(eLogLevel::Notice, String::fromUnits(wide, 8));
    EXPECT_EQ(files.getBytes("user:game.log"), kHeader + "<9:05:07>\tNOTICE\ta\xE9\x41\\x00\\x1B\\x09\r\n\r\n"s);
}

TEST_F(Logs, NoLineIsSyncedToTheDisk)
{
    iLog* log = logs->getLog("game", true);
    const test::FakeFileData* file = files.getFile("user:game.log");
    ASSERT_NE(file, nullptr);
    for (const eLogLevel level : {eLogLevel::Error, eLogLevel::Warning, eLogLevel::Notice, eLogLevel::Debug})
        log->write(level, "x");
    // No level asks for a flush, not even Error, yet the bytes have reached the file.
    EXPECT_EQ(file->flushedSize, 0u);
    EXPECT_NE(file->bytes.find("NOTICE\tx\r\n"), std::string::npos);
}

TEST_F(Logs, TruncationEmptiesTheFileAndAppendingKeepsIt)
{
    files.setFile("user:fresh.log", "old\r\n");
    files.setFile("user:kept.log", "old\r\n");
    logs->getLog("fresh", true);
    logs->getLog("kept", false);
    EXPECT_EQ(files.getBytes("user:fresh.log"), kHeader);
    // The header is written after the old contents, so one file can hold several runs.
    EXPECT_EQ(files.getBytes("user:kept.log"), "old\r\n" + kHeader);
}

TEST_F(Logs, ALogIsOpenedOncePerName)
{
    iLog* game = logs->getLog("game", true);
    game->write(eLogLevel::Notice, "first");
    EXPECT_EQ(logs->getLog("game", true), game);
    // The truncation flag has no effect on a log that is already open: the same object comes back,
    // and the file gets neither emptied nor a second header.
    EXPECT_EQ(logs->getLog("game", false), game);
    game->write(eLogLevel::Notice, "second");
    EXPECT_EQ(files.getBytes("user:game.log"),
              kHeader + "<9:05:07>\tNOTICE\tfirst\r\n<9:05:07>\tNOTICE\tsecond\r\n");

    EXPECT_NE(logs->getLog("Game", false), game) << "names are case-sensitive";
    EXPECT_NE(logs->getLog("sound", true), game);
}

TEST_F(Logs, ALogThatCannotBeOpenedThrowsAndIsNotRegistered)
{
    files.failOpening("user:broken.log");
    EXPECT_THROW(logs->getLog("broken", true), Debug::Exception);
    // Had the failed log been registered, this call would return it instead of throwing again.
    EXPECT_THROW(logs->getLog("broken", false), Debug::Exception);
}

TEST_F(Logs, LinesWrittenThroughTheServiceReachTheLog)
{
    logs->getLog("game", true);
    writeLogLine("game", eLogLevel::Notice, "Initializing graphics...");
    // Building the exception is enough to log its two lines; nothing is thrown here.
    Debug::Exception error("Can't read a goal type.");
    EXPECT_EQ(files.getBytes("user:game.log"), kHeader +
                                                   "<9:05:07>\tNOTICE\tInitializing graphics...\r\n"
                                                   "<9:05:07>\tERROR\tGame has thrown an error:\r\n"
                                                   "<9:05:07>\tERROR\tCan't read a goal type.\r\n");
}

TEST_F(Logs, FilesStayWhenTheManagerGoes)
{
    logs->getLog("game", true)->write(eLogLevel::Debug, "last");
    logs.reset();
    EXPECT_EQ(iLogManager::getInstance(), nullptr);
    EXPECT_EQ(files.getBytes("user:game.log"), kHeader + "<9:05:07>\tDEBUG\tlast\r\n");
}

// Stands outside the fixture and so relies on its TearDown() having taken the fixed clock back.
TEST(LogClock, TheSystemClockIsTheDefault)
{
    test::FakeFileManager files;
    cLogManager logs;
    logs.getLog("game", true);
    const std::string header = files.getBytes("user:game.log");
    // rfind() from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(header.rfind("\r\n--- Log started at ", 0), 0u) << header;
    // The closing " ---" and two line ends are exactly 8 bytes.
    EXPECT_EQ(header.substr(header.size() - 8), " ---\r\n\r\n");
    EXPECT_EQ(header.find(".1900,"), std::string::npos) << "a real date, not the zero time";
}

} // namespace

namespace {

// Logs written through the file manager into a user folder on disk.
class LogsOnDisk : public ::testing::Test, public test::DataTree
{
protected:
    void SetUp() override
    {
        // The clock and the config come before start(), and the log manager after it, so that its
        // logs go to the user folder.
        fixTheClock();
        putData("config/config.ini", "[Game]\n");
        start();
        logs = std::make_unique<cLogManager>();
    }
    void TearDown() override
    {
        logs.reset();
        cLog::setTimeSource(nullptr);
    }
    std::string gameLog() const { return userFolder() + "/game.log"; }

    std::unique_ptr<cLogManager> logs;
};

TEST_F(LogsOnDisk, ALineIsInTheFileOnceItsCallReturns)
{
    iLog* log = logs->getLog("game", true);
    for (const eLogLevel level : {eLogLevel::Notice, eLogLevel::Debug, eLogLevel::Error})
    {
        // Each level has a text of its own, so a line found can't be one from an earlier round.
        const std::string text = "line of " + std::string(getLogLevelName(level));
        log->write(level, RBS::String::fromUtf8(text));
        // Read by a descriptor of its own while the log stays open.
        EXPECT_NE(test::readFile(gameLog()).find(text + "\r\n"), std::string::npos) << text;
    }
}

TEST_F(LogsOnDisk, AKilledProgramsLogHoldsItsLastNoticeLine)
{
    // The log is opened only in the child, so the parent has no copy of it that could add to the
    // file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        logs->getLog("game", true)->write(eLogLevel::Notice, "the last words");
        // SIGKILL can't be caught: no destructor runs and no buffer of the process is written out,
        // so what the file holds was handed over by write() itself.
        raise(SIGKILL);
        // Reached only if the signal failed. It skips the parent's test cleanup, and the parent's
        // check for a killed child then fails.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(test::readFile(gameLog()), kHeader + "<9:05:07>\tNOTICE\tthe last words\r\n");
}

} // namespace
