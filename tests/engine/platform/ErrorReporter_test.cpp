/*
 * Checks how a fault record or a thrown exception becomes a crash report: its texts, its files in
 * a temporary folder, the message boxes and the archive saved on the desktop. The first tests turn
 * made-up records and numbers into text, with no signal raised. The others build a reporter inside
 * temporary home and temporary folders and let scripted answers press the buttons. A reporter owns
 * its temporary files and removes them when it is destroyed, so checks of those files stand inside
 * its scope and checks for leftovers after it.
 */
#include "engine/platform/ErrorReporter.h"

#include "tests/common/FakeStringManager.h"
#include "tests/common/ScriptedMessageBoxes.h"
#include "tests/common/TempFolder.h"
#include "tests/common/ZipEntries.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace fs = std::filesystem;

namespace {

os::sCrashRecord fault(int signal, int code, uint64_t instruction, uint64_t location, uint64_t errorCode)
{
    os::sCrashRecord record;
    record.signal = signal;
    record.code = code;
    record.instruction = instruction;
    record.location = location;
    record.errorCode = errorCode;
    // One fixed stack pointer serves all records. The stack overflow case picks a location 0x1008
    // bytes below it; the other locations are far away.
    record.stackPointer = 0x7ffc00000000;
    return record;
}

struct sFaultCase
{
    const char* what;
    os::sCrashRecord record;
    // Empty where the fault has no message of its own; in the table only access violations have
    // one.
    const char* message;
    const char* report;
};

TEST(ErrorReporter, FaultsGiveTheirNamesMessagesAndParameters)
{
    // The error code tells the kind of access: 0x4 is a read, 0x6 adds the write bit 0x2, and 0x15
    // holds the instruction fetch bit 0x10. The same bit gives the first parameter of the other
    // reports, 1 for the write beside the stack and 0 for the read of the bus error. Addresses
    // take 8 digits while they fit in 32 bits and 16 above that. The signal alone does not decide:
    // SIGSEGV with SI_USER was sent by a process, so it is no access violation.
    const sFaultCase cases[] = {
        {"read of address 0", fault(SIGSEGV, SEGV_MAPERR, 0x40a0b0, 0, 0x4),
         "Access Violation at address 0x0040a0b0. Reading from 0x00000000",
         "Exception: Access Violation\r\nAddress: 0x0040a0b0\r\nOperation: reading\r\nLocation: 0x00000000\r\n"
         "ExceptionFlags: 0x00000001\r\n"},
        {"write above 32 bits", fault(SIGSEGV, SEGV_ACCERR, 0x55550000a0b0, 0x7f0000001000, 0x6),
         "Access Violation at address 0x000055550000a0b0. Writing to 0x00007f0000001000",
         "Exception: Access Violation\r\nAddress: 0x000055550000a0b0\r\nOperation: writing\r\n"
         "Location: 0x00007f0000001000\r\nExceptionFlags: 0x00000001\r\n"},
        {"execution", fault(SIGSEGV, SEGV_ACCERR, 0x1000, 0x1000, 0x15),
         "Access Violation at address 0x00001000. Execution at 0x00001000",
         "Exception: Access Violation\r\nAddress: 0x00001000\r\nOperation: execution\r\nLocation: 0x00001000\r\n"
         "ExceptionFlags: 0x00000001\r\n"},
        {"beside the stack pointer", fault(SIGSEGV, SEGV_MAPERR, 0x401000, 0x7ffbffffeff8, 0x6), "",
         "Exception: Stack Overflow\r\nAddress: 0x00401000\r\n"
         "ExceptionInformation parameters: 0x00000001 0x00007ffbffffeff8 \r\nExceptionFlags: 0x00000001\r\n"},
        {"division by zero", fault(SIGFPE, FPE_INTDIV, 0x401000, 0x401000, 0), "",
         "Exception: Integer Divide By Zero\r\nAddress: 0x00401000\r\nExceptionFlags: 0x00000001\r\n"},
        {"bus error", fault(SIGBUS, BUS_ADRERR, 0x401000, 0x2000, 0x4), "",
         "Exception: Page Error\r\nAddress: 0x00401000\r\nExceptionInformation parameters: 0x00000000 0x00002000 \r\n"
         "ExceptionFlags: 0x00000001\r\n"},
        {"privileged instruction", fault(SIGILL, ILL_PRVOPC, 0x401000, 0x401000, 0), "",
         "Exception: Private Instruction\r\nAddress: 0x00401000\r\nExceptionFlags: 0x00000001\r\n"},
        {"breakpoint", fault(SIGTRAP, SI_KERNEL, 0x401000, 0, 0), "",
         "Exception: Debug Breakpoint\r\nAddress: 0x00401000\r\nExceptionFlags: 0x00000001\r\n"},
        {"abort", fault(SIGABRT, SI_TKILL, 0x401000, 0, 0), "",
         "Exception: Undefined Exception\r\nAddress: 0x00401000\r\nExceptionFlags: 0x00000001\r\n"},
        {"segmentation signal sent by kill", fault(SIGSEGV, SI_USER, 0x401000, 0, 0), "",
         "Exception: Undefined Exception\r\nAddress: 0x00401000\r\nExceptionFlags: 0x00000001\r\n"},
    };
    for (const sFaultCase& c : cases)
    {
        const Debug::sFaultText text = Debug::describeFault(c.record);
        EXPECT_EQ(text.message.toUtf8(), c.message) << c.what;
        EXPECT_EQ(text.report.toUtf8(), c.report) << c.what;
    }
}

TEST(ErrorReporter, HexadecimalTextsAndReportStems)
{
    EXPECT_EQ(Debug::toHex32(0x40a0b0, true).toUtf8(), "0x0040a0b0");
    EXPECT_EQ(Debug::toHex32(0x40a0b0, false).toUtf8(), "0x40a0b0");
    EXPECT_EQ(Debug::toHex64(0xABC, true).toUtf8(), "0x0000000000000abc");
    EXPECT_EQ(Debug::toHex64(0, false).toUtf8(), "0x0");
    // The largest address that still takes 8 digits; one more takes 16.
    EXPECT_EQ(Debug::toHexAddress(0xffffffff).toUtf8(), "0xffffffff");
    EXPECT_EQ(Debug::toHexAddress(0x100000000).toUtf8(), "0x0000000100000000");

    // Each replaced character gives its own underscore and runs are not merged: ": " becomes "__".
    // An empty title falls back to "rb".
    const std::pair<const char*, const char*> stems[] = {
        {"Tales: Part 2", "Tales__Part_2"}, {"a\\b/c?d*e>f<g'h\"i", "a_b_c_d_e_f_g_h_i"}, {"", "rb"}};
    for (const auto& [title, stem] : stems)
        EXPECT_EQ(Debug::makeReportStem(RBS::String::fromUtf8(title)).toUtf8(), stem) << title;
}

// A temporary home and temporary folder for the reports; both are given back at the end.
class ReportFolders : public testing::Test
{
protected:
    ReportFolders()
    {
        m_environment.set("HOME", home.path().string());
        m_environment.set("TMPDIR", temp.path().string());
        // Removed, so that a value from the machine running the tests cannot lead outside the
        // temporary home.
        m_environment.set("XDG_CONFIG_HOME", std::nullopt);
        // The system report's sound lines come from OpenAL's null output, which leaves no files.
        m_environment.set("ALSOFT_DRIVERS", "null");
        fs::create_directories(userFolder());
        std::ofstream(userFolder() + "/config.ini") << "[Sleep]\n";
        // Set after the user folder is filled; the reporter takes the file stem and the folder to
        // pack from here.
        os::setCrashReportContext("Tales__Part_2", userFolder());
    }
    // The context belongs to the whole process and would otherwise still name a folder that is
    // deleted right after this.
    ~ReportFolders() override { os::setCrashReportContext("", ""); }

    std::string userFolder() const { return home.path().string() + "/user"; }
    std::vector<fs::path> desktopFiles() const
    {
        std::vector<fs::path> files;
        // With an error code a missing Desktop folder gives an empty list instead of an exception,
        // which is what the tests for no saved file need.
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(home.path() / "Desktop", ignored))
            files.push_back(entry.path());
        return files;
    }
    bool tempIsEmpty() const { return fs::is_empty(temp.path()); }

    test::TempFolder home;
    test::TempFolder temp;

private:
    // Declared last and so destroyed first: the variables get their old values back before the
    // folders they name are removed.
    test::EnvironmentOverride m_environment;
};

Debug::Exception goalTypeError()
{
    // Making the exception prints to the error stream, which is captured to keep the test output
    // readable. It is made in a function of its own so that a known name stands at the top of the
    // call stack.
    testing::internal::CaptureStderr();
    Debug::Exception exception("Can't read a goal type.");
    testing::internal::GetCapturedStderr();
    return exception;
}

TEST_F(ReportFolders, AnExceptionsReportHasItsMessageAndWhereItWasThrown)
{
    Debug::ErrorReporter reporter(goalTypeError());
    EXPECT_EQ(reporter.getMessage().toUtf8(), "Can't read a goal type.");
    const std::string report = reporter.getReport().toUtf8();
    // A search from the end limited to position 0 finds the text just at the start, so this checks
    // the beginning of the report.
    EXPECT_EQ(
        report.rfind(
            "Generate Debug::Exception with message:\r\nCan't read a goal type.\r\n\r\n\r\nCall stack: \r\n\r\n", 0),
        0u);
    // The first frame is the function that made it, with this file and a line.
    const std::string stack = reporter.getCallStack().toUtf8();
    EXPECT_EQ(stack.rfind("goalTypeError , File: ", 0), 0u) << stack;
    EXPECT_NE(stack.find("ErrorReporter_test.cpp, Line: "), std::string::npos) << stack;
    const std::string zip = reporter.getZipPath().toUtf8();
    EXPECT_EQ(zip.rfind(temp.path().string() + "/settlement-crash-", 0), 0u) << zip;
    EXPECT_NE(reporter.getZipName().toUtf8().find("Tales__Part_2_crash_"), std::string::npos);
    EXPECT_TRUE(fs::exists(reporter.getInfoPath().toUtf8()));
    EXPECT_TRUE(fs::exists(reporter.getDumpPath().toUtf8()));
    // An exception's dump ends in ".dump"; one taken over from the crash handler ends in ".dmp".
    EXPECT_EQ(reporter.getDumpPath().toUtf8().substr(reporter.getDumpPath().length() - 5), ".dump");
}

TEST_F(ReportFolders, TheInfoFileIsUtf16WithSurrogatePairs)
{
    testing::internal::CaptureStderr();
    // The clef is U+1D11E, too large for one UTF-16 unit. It becomes the pair D834 DD1E, written
    // low byte first as 34 D8 1E DD.
    const Debug::Exception clef(RBS::String::fromUtf8("Clef \xF0\x9D\x84\x9E, e \xC3\xA9."));
    testing::internal::GetCapturedStderr();
    Debug::ErrorReporter reporter(clef);
    const std::string path = (home.path() / "report.info").string();
    ASSERT_TRUE(reporter.writeInfoFile(RBS::String::fromUtf8(path)));
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The length is given because the text contains zero bytes, and a plain C string would end at
    // the first one.
    const std::string message("C\0l\0e\0f\0 \0\x34\xD8\x1E\xDD,\0 \0e\0 \0\xE9\0.\0", 22);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_NE(bytes.find(message), std::string::npos);
}

TEST_F(ReportFolders, TheStringTablesTitleNamesTheReport)
{
    // The title has " ?" after the name in the context, which adds two underscores to the stem.
    // Together with the one before "crash" that makes three, so the name cannot have come from the
    // context.
    test::FakeStringManager strings{{"window_title", "Tales: Part 2 ?"}};
    Debug::ErrorReporter reporter(goalTypeError());
    EXPECT_EQ(reporter.getZipName().toUtf8().rfind("Tales__Part_2___crash_", 0), 0u) << reporter.getZipName().toUtf8();
}

TEST_F(ReportFolders, CloseLeavesNothingBehind)
{
    {
        Debug::ErrorReporter reporter(goalTypeError());
        test::ScriptedMessageBoxes boxes({"Show Additional Info", "Close"});
        // Passed by reference so that the captions and texts are recorded in this object and not
        // in a copy of it.
        reporter.run(std::ref(boxes));
        ASSERT_EQ(boxes.captions, (std::vector<std::string>{"Error Report", "Error Report"}));
        EXPECT_EQ(boxes.texts[0], "An error has occurred.\n\nCan't read a goal type.");
        // The report's "\r\n" line ends are shown as "\n" in the box.
        EXPECT_NE(boxes.texts[1].find("\n\nGenerate Debug::Exception with message:\nCan't read a goal type.\n"),
                  std::string::npos);
    }
    EXPECT_TRUE(desktopFiles().empty());
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ReportFolders, SaveReportPutsTheArchiveOnTheDesktop)
{
    std::string zipName;
    {
        Debug::ErrorReporter reporter(goalTypeError());
        // Kept outside the scope, because the desktop is checked after the reporter is gone.
        zipName = reporter.getZipName().toUtf8();
        test::ScriptedMessageBoxes boxes({"Save Report", "OK", "Close"});
        reporter.run(std::ref(boxes));
        ASSERT_EQ(boxes.captions.size(), 3u);
        EXPECT_EQ(boxes.captions[1], "Successfully");
        EXPECT_EQ(boxes.texts[1], "Saved on Your Desktop in file:\n" + zipName);
    }
    const std::vector<fs::path> files = desktopFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string(), zipName);
    const auto entries = test::readZipEntries(files[0].string());
    // Without the four characters of ".zip" the archive's name is the stem of the report files
    // inside it.
    const std::string stem = zipName.substr(0, zipName.size() - 4);
    ASSERT_EQ(entries.size(), 4u);
    // The byte order mark, then "Ge" of "Generate" in UTF-16, two bytes a letter.
    EXPECT_EQ(entries.at(stem + ".info").substr(0, 6), std::string("\xFF\xFEG\0e\0", 6));
    EXPECT_NE(entries.at(stem + ".dump").find("Memory map:"), std::string::npos);
    EXPECT_NE(entries.at(stem + ".dxdiag").find("Kernel: Linux"), std::string::npos);
    EXPECT_NE(entries.at(stem + ".dxdiag").find("\nOpenAL\nSound devices list: "), std::string::npos);
    EXPECT_NE(entries.at(stem + ".dxdiag").find("\nSound Renderer: OpenAL Soft\n"), std::string::npos);
    EXPECT_EQ(entries.at("userdata/config.ini"), "[Sleep]\n");
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ReportFolders, AFailedCopyShowsNoSuccess)
{
    // A plain file named Desktop makes saving fail. The reporter then returns to the error box, so
    // "Close" is the next answer and no "Successfully" appears.
    std::ofstream(home.path() / "Desktop") << "a file where the folder should be";
    {
        Debug::ErrorReporter reporter(goalTypeError());
        test::ScriptedMessageBoxes boxes({"Save Report", "Close"});
        reporter.run(std::ref(boxes));
        EXPECT_EQ(boxes.captions, (std::vector<std::string>{"Error Report", "Error Report"}));
    }
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ReportFolders, AnArchiveThatCannotTakeItsPlaceShowsNoSuccess)
{
    {
        // The reporter has to exist first, since the name of its archive is needed to block the
        // place.
        Debug::ErrorReporter reporter(goalTypeError());
        // A folder of the archive's name on the desktop: the copy is made beside it but cannot replace it.
        fs::create_directories(home.path() / "Desktop" / reporter.getZipName().toUtf8());
        test::ScriptedMessageBoxes boxes({"Save Report", "Close"});
        reporter.run(std::ref(boxes));
        EXPECT_EQ(boxes.captions, (std::vector<std::string>{"Error Report", "Error Report"}));
    }
    // Only the folder is left: the copy beside it is removed.
    EXPECT_EQ(desktopFiles().size(), 1u);
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ReportFolders, AFaultsReportTakesOverTheHandlersFolder)
{
    const std::string folder = os::makePrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    // Only the owner may read, write or enter the folder, as a dump can hold private data from
    // memory.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    std::ofstream(folder + "/" + os::kCrashDumpFile) << "Registers:\n";
    os::sCrashRecord record = fault(SIGSEGV, SEGV_MAPERR, 0x40a0b0, 0, 0x4);
    // The first frame's mangled name is shown as "Game::update()" with its file and line; the
    // second has no name and is shown by its address.
    record.frames = {{0x401000, "_ZN4Game6updateEv", "Game.cpp", 12}, {0x402000, "", "", 0}};
    {
        Debug::ErrorReporter reporter(record, folder);
        EXPECT_EQ(reporter.getCallStack().toUtf8(),
                  "Game::update() , File: Game.cpp, Line: 12\r\nAddress: 0x402000\r\n");
        EXPECT_EQ(reporter.getDumpPath().toUtf8().substr(reporter.getDumpPath().length() - 4), ".dmp");
        EXPECT_TRUE(fs::exists(reporter.getDumpPath().toUtf8()));
        // A record without a stem (no window title was known) names its files "rb".
        EXPECT_EQ(reporter.getZipName().toUtf8().rfind("rb_crash_", 0), 0u);
    }
    // Having taken the folder over, the reporter also removes it, with the dump inside.
    EXPECT_FALSE(fs::exists(folder));
}

} // namespace
