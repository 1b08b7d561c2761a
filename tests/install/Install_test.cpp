// The installation: the build installed into a prefix of the tests' own (the set-up test
// InstallIntoATestPrefix, which then makes the installed data folder read-only), what lies there,
// and the installed program run from it, through a link, from a moved copy and without its data.

#include "tests/app/ProgramFixture.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TestPaths.h"

#include <X11/Xutil.h>

#include <map>
#include <regex>

namespace program_test {
namespace {

const fs::path kPrefix = test::kInstallPrefix;
const std::string kId = APPLICATION_ID;
const std::string kDataFolder = "share/settlement";
// The icon theme's sizes the installation fills.
const unsigned kIconSizes[] = {32, 48, 64, 128, 256};

std::string desktopEntryPath(const fs::path& prefix)
{
    return (prefix / "share/applications" / (kId + ".desktop")).string();
}
std::string metainfoPath(const fs::path& prefix)
{
    return (prefix / "share/metainfo" / (kId + ".metainfo.xml")).string();
}
std::string manualPagePath(const fs::path& prefix) { return (prefix / "share/man/man6/settlement.6").string(); }
std::string iconPath(const fs::path& prefix, unsigned size)
{
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return (prefix / "share/icons/hicolor" / folder / "apps" / (kId + ".png")).string();
}

// Every entry under the folder as its path there, a folder's with "/" at its end.
std::set<std::string> entriesUnder(const fs::path& folder)
{
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        const std::string relative = entry.path().lexically_relative(folder).string();
        entries.insert(entry.is_directory() && !entry.is_symlink() ? relative + "/" : relative);
    }
    return entries;
}

// The folder and every folder above it inside the prefix, as entriesUnder names them.
void addWithFolders(std::set<std::string>& entries, const std::string& path)
{
    entries.insert(path);
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
        entries.insert(path.substr(0, slash + 1));
}

// The items of the first set missing from the second, one a line.
std::string missingFrom(const std::set<std::string>& wanted, const std::set<std::string>& there)
{
    std::string missing;
    for (const std::string& item : wanted)
        if (!there.count(item))
            missing += "  " + item + "\n";
    return missing;
}

struct sCommandResult
{
    int status = -1;
    std::string out;
    std::string errors;
};

// Runs the shell command with its standard output and error each into a file of the folder.
sCommandResult runCommand(const std::string& command, const fs::path& folder)
{
    const std::string out = (folder / "command.out").string();
    const std::string errors = (folder / "command.err").string();
    const int status = std::system((command + " >'" + out + "' 2>'" + errors + "'").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::readFile(out), test::readFile(errors)};
}

// The keys and values of the desktop entry's main group.
std::map<std::string, std::string> desktopEntryKeys(const std::string& text)
{
    std::map<std::string, std::string> keys;
    std::istringstream in(text);
    bool inMainGroup = false;
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line[0] == '[')
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && line.find('=') != std::string::npos)
            keys[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    }
    return keys;
}

TEST(Installation, HoldsTheProgramItsDataItsMenuEntryMetadataIconsAndManualPageAndNothingElse)
{
    std::set<std::string> expected;
    addWithFolders(expected, "bin/settlement");
    addWithFolders(expected, kDataFolder + "/");
    for (const std::string& data : entriesUnder(test::kBuildDataFolder))
        expected.insert(kDataFolder + "/" + data);
    addWithFolders(expected, "share/applications/" + kId + ".desktop");
    addWithFolders(expected, "share/metainfo/" + kId + ".metainfo.xml");
    for (const unsigned size : kIconSizes)
        addWithFolders(expected, fs::path(iconPath("", size)).relative_path().string());
    addWithFolders(expected, "share/man/man6/settlement.6");
    addWithFolders(expected, "share/doc/settlement/README.md");
    addWithFolders(expected, "share/doc/settlement/copyright");

    const std::set<std::string> installed = entriesUnder(kPrefix);
    EXPECT_EQ(missingFrom(expected, installed), "") << "missing from the installation";
    EXPECT_EQ(missingFrom(installed, expected), "") << "installed besides";

    // Plain files and folders, the program the only executable file; the data files are the
    // build's, byte for byte.
    for (const std::string& entry : installed)
    {
        const fs::path path = kPrefix / entry;
        const fs::file_status status = fs::symlink_status(path);
        ASSERT_TRUE(fs::is_regular_file(status) || fs::is_directory(status)) << entry << " is a link or special file";
        if (!fs::is_regular_file(status))
            continue;
        const bool executable = (status.permissions() & fs::perms::owner_exec) != fs::perms::none;
        EXPECT_EQ(executable, entry == "bin/settlement") << entry;
        if (entry.rfind(kDataFolder + "/", 0) == 0)
        {
            const std::string built = std::string(test::kBuildDataFolder) + "/" + entry.substr(kDataFolder.size() + 1);
            ASSERT_TRUE(test::readFile(path.string()) == test::readFile(built)) << entry << " differs from " << built;
        }
    }
}

TEST(Installation, TheMenuEntryAndTheMetadataPassTheirValidatorsAndNameTheProgramItsIconAndItsVersion)
{
    const test::TempFolder scratch;
    for (const std::string& command : {"desktop-file-validate '" + desktopEntryPath(kPrefix) + "'",
                                       "appstreamcli validate --no-net --no-color '" + metainfoPath(kPrefix) + "'"})
    {
        const sCommandResult result = runCommand(command, scratch.path());
        EXPECT_EQ(result.status, 0) << command << "\n" << result.out << result.errors;
        // desktop-file-validate says nothing about an entry it finds without fault.
        if (command.rfind("desktop-file-validate", 0) == 0)
        {
            EXPECT_EQ(result.out + result.errors, "") << command;
        }
    }

    std::map<std::string, std::string> entry = desktopEntryKeys(test::readFile(desktopEntryPath(kPrefix)));
    const std::pair<const char*, std::string> values[] = {
        {"Type", "Application"}, {"Name", "Settlement"}, {"Name[de]", "Siedlung"},         {"Exec", "settlement"},
        {"Icon", kId},           {"Terminal", "false"},  {"StartupWMClass", "settlement"},
    };
    for (const auto& [key, value] : values)
        EXPECT_EQ(entry[key], value) << key;
    for (const char* key : {"Comment", "Comment[de]"})
        EXPECT_NE(entry[key], "") << key;
    std::set<std::string> categories;
    std::istringstream list(entry["Categories"]);
    for (std::string category; std::getline(list, category, ';');)
        categories.insert(category);
    EXPECT_TRUE(categories.count("Game") && categories.count("StrategyGame")) << entry["Categories"];

    const std::string metainfo = test::readFile(metainfoPath(kPrefix));
    for (const std::string& element : std::vector<std::string>{
             "<component type=\"desktop-application\">", "<id>" + kId + "</id>",
             "<launchable type=\"desktop-id\">" + kId + ".desktop</launchable>",
             "<release version=\"" + std::string(PROJECT_VERSION) + "\"", "<content_rating type=\"oars-1.1\">",
             "<description>", "<summary>", "<name>Settlement</name>"})
        EXPECT_NE(metainfo.find(element), std::string::npos) << element << " is not in\n" << metainfo;
    const std::string page = test::readFile(manualPagePath(kPrefix));
    EXPECT_EQ(page.rfind(".TH SETTLEMENT 6 ", 0), 0u) << page.substr(0, 80);
    EXPECT_NE(page.substr(0, page.find('\n')).find("\"settlement " + std::string(PROJECT_VERSION) + "\""),
              std::string::npos)
        << page.substr(0, page.find('\n'));
}

TEST(Installation, EveryIconIsAPngOfItsFoldersSizeShowingTheWindowIcon)
{
    for (const unsigned size : kIconSizes)
    {
        SCOPED_TRACE(size);
        const std::string path = iconPath(kPrefix, size);
        EXPECT_EQ(test::readFile(path).substr(0, 8), "\x89PNG\r\n\x1a\n");
        const test::sPngPicture icon = test::readPng(path);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // The window icon's design at that size; the smallest is the window icon itself, as the
        // installed data folder holds it for the window.
        const cCanvas design = pictures::makeIcon(size);
        ASSERT_TRUE(icon.rgba == design.getPixels());
        if (size == pictures::kIconSide)
        {
            EXPECT_TRUE(icon.rgba == test::readPng((kPrefix / kDataFolder / "pictures/icon.png").string()).rgba);
        }
    }
}

// The backquoted words of the README's switch table that start with "-", each without the value
// it stands for ("-test=N" gives "-test=").
std::vector<std::string> readmeSwitches()
{
    std::vector<std::string> switches;
    std::istringstream readme(test::readFile(std::string(test::kSourceRoot) + "/README.md"));
    const std::regex word("`(-[a-z-]+(=([a-z]+:)?)?)[A-Z]?`");
    for (std::string line; std::getline(readme, line);)
        if (line.rfind("| `-", 0) == 0)
            for (std::sregex_iterator it(line.begin(), line.end(), word); it != std::sregex_iterator(); ++it)
                switches.push_back((*it)[1]);
    return switches;
}

// The names of the environment variables the program's code reads: getenv's literal names, the XDG
// names of the platform layer, and the variable that keeps message boxes from blocking.
std::set<std::string> variablesTheCodeReads()
{
    std::set<std::string> names = {"SETTLEMENT_NO_MESSAGE_BOXES"};
    const std::regex read("getenv\\(\"([A-Z_]+)\"\\)|\"(XDG_[A-Z_]+)\"");
    for (const char* folder : {"engine", "game", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(test::kSourceRoot) / folder))
        {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            const std::string code = test::readFile(entry.path().string());
            for (std::sregex_iterator it(code.begin(), code.end(), read); it != std::sregex_iterator(); ++it)
                names.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
        }
    return names;
}

TEST(Installation, TheManualPageShowsWithoutAWarningAndNamesEverySwitchAndVariable)
{
    const test::TempFolder scratch;
    const sCommandResult shown =
        runCommand("MANWIDTH=80 man --warnings -l '" + manualPagePath(kPrefix) + "'", scratch.path());
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.errors, "");
    EXPECT_NE(shown.out.find("SETTLEMENT(6)"), std::string::npos) << shown.out;
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "FILES", "EXIT STATUS"})
        EXPECT_NE(shown.out.find("\n" + std::string(section) + "\n"), std::string::npos) << section;

    // The page's source with its escapes for "-" and fonts taken out.
    std::string page = test::readFile(manualPagePath(kPrefix));
    page = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");
    page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    const std::vector<std::string> switches = readmeSwitches();
    EXPECT_GE(switches.size(), 7u);
    for (const std::string& name : switches)
        EXPECT_NE(page.find(name), std::string::npos) << "the switch " << name;
    const std::set<std::string> variables = variablesTheCodeReads();
    EXPECT_TRUE(variables.count("XDG_DATA_HOME") && variables.count("HOME")) << "the code's variables were not found";
    for (const std::string& name : variables)
        EXPECT_NE(page.find(name), std::string::npos) << "the variable " << name;
    for (const char* file : {"data.plsv", "config.ini", "game.log", ".local/share/Emberleaf/Settlement/"})
        EXPECT_NE(page.find(file), std::string::npos) << file;
}

// ---- the installed program -------------------------------------------------------------------

// What the trace of the program's file calls shows of a folder.
struct sFolderUse
{
    size_t reads = 0;
    // The calls that write, create, rename, remove or change anything there.
    std::vector<std::string> changes;
};

// The system call of a line of "strace -f" (after the process id), also of a resumed one.
std::string callOf(const std::string& line)
{
    size_t at = line.find_first_not_of("0123456789 ");
    if (at == std::string::npos)
        return {};
    if (line.compare(at, 5, "<... ") == 0)
        return line.substr(at + 5, line.find(' ', at + 5) - at - 5);
    return line.substr(at, line.find('(', at) - at);
}

sFolderUse useOfFolder(const std::string& trace, const std::string& folder)
{
    // Calls that only look: the open calls are judged by their flags.
    static const std::set<std::string> looking = {"stat",     "lstat",     "fstat",      "newfstatat", "statx",
                                                  "access",   "faccessat", "faccessat2", "readlink",   "readlinkat",
                                                  "getxattr", "lgetxattr", "listxattr",  "llistxattr", "statfs",
                                                  "fstatfs",  "chdir",     "getcwd"};
    static const std::set<std::string> opening = {"open", "openat", "openat2"};
    static const char* const writingFlags[] = {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND", "O_TMPFILE"};
    sFolderUse use;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
    {
        // The folder itself or anything in it, as a quoted name or a descriptor's path.
        bool mentioned = false;
        for (size_t at = line.find(folder); at != std::string::npos && !mentioned; at = line.find(folder, at + 1))
        {
            const char after = at + folder.size() < line.size() ? line[at + folder.size()] : '\0';
            mentioned = after == '/' || after == '"' || after == '>';
        }
        if (!mentioned)
            continue;
        const std::string call = callOf(line);
        if (opening.count(call))
        {
            bool writes = false;
            for (const char* flag : writingFlags)
                writes = writes || line.find(flag) != std::string::npos;
            if (writes)
                use.changes.push_back(line);
            else
                ++use.reads;
        }
        else if (!looking.count(call))
            use.changes.push_back(line);
    }
    return use;
}

TEST(FileCallTrace, TellsLookingAtAFolderFromChangingItAnywhereInIt)
{
    const std::string folder = "/p/share/settlement";
    struct Case
    {
        const char* line;
        size_t reads;
        bool changes;
    };
    const Case cases[] = {
        {R"(12 openat(AT_FDCWD</w>, "/p/share/settlement/config/a.ini", O_RDONLY|O_CLOEXEC) = 3</p/share/settlement/config/a.ini>)",
         1, false},
        {R"(12 openat(AT_FDCWD</w>, "/p/share/settlement/", O_RDONLY|O_NONBLOCK|O_CLOEXEC|O_DIRECTORY) = 4)", 1, false},
        {R"(12 newfstatat(3</p/share/settlement/x.png>, "", {st_mode=S_IFREG|0444, ...}, AT_EMPTY_PATH) = 0)", 0,
         false},
        {R"(12 access("/p/share/settlement/pack.key", R_OK) = -1 ENOENT (No such file or directory))", 0, false},
        {R"(12 <... openat resumed>) = 5</p/share/settlement/b.ogg>)", 1, false},
        {R"(12 openat(AT_FDCWD</w>, "/p/share/settlement/config.ini", O_WRONLY|O_CREAT|O_TRUNC, 0666) = 5)", 0, true},
        {R"(12 openat(AT_FDCWD</w>, "/p/share/settlement/game.log", O_RDWR|O_CREAT|O_CLOEXEC <unfinished ...>)", 0,
         true},
        {R"(13 openat(5</p/share/settlement/config>, "x.ini", O_RDWR) = 6)", 0, true},
        {R"(12 mkdir("/p/share/settlement/new", 0777) = 0)", 0, true},
        {R"(12 rename("/home/u/x", "/p/share/settlement/x") = 0)", 0, true},
        {R"(12 unlinkat(AT_FDCWD</w>, "/p/share/settlement/a.ini", 0) = 0)", 0, true},
        {R"(12 utimensat(AT_FDCWD</w>, "/p/share/settlement/a.ini", NULL, 0) = 0)", 0, true},
        {R"(12 chmod("/p/share/settlement", 0777) = 0)", 0, true},
        // Not in the folder: another one that starts with its name, or elsewhere.
        {R"(12 openat(AT_FDCWD</w>, "/p/share/settlement2/a", O_WRONLY|O_CREAT, 0666) = 3)", 0, false},
        {R"(12 openat(AT_FDCWD</w>, "/home/u/game.log", O_WRONLY|O_CREAT, 0666) = 3)", 0, false},
    };
    for (const Case& c : cases)
    {
        const sFolderUse use = useOfFolder(c.line, folder);
        EXPECT_EQ(use.reads, c.reads) << c.line;
        EXPECT_EQ(use.changes.size(), c.changes ? 1u : 0u) << c.line;
    }
}

// Where the program starts from.
enum class eStart
{
    InstalledPath, // <prefix>/bin/settlement
    Link,          // a link elsewhere to it
    MovedCopy,     // a copy of the whole prefix elsewhere
};

std::string startName(eStart start)
{
    switch (start)
    {
    case eStart::InstalledPath:
        return "ByItsInstalledPath";
    case eStart::Link:
        return "ThroughALinkElsewhere";
    case eStart::MovedCopy:
        return "FromACopyOfThePrefixElsewhere";
    }
    return "Unknown";
}

std::string caseName(const testing::TestParamInfo<eStart>& info) { return startName(info.param); }

void PrintTo(eStart start, std::ostream* out) { *out << startName(start); }

// The process the tracer started: the one whose parent it is.
pid_t tracedChild(pid_t tracer)
{
    const Clock::time_point end = Clock::now() + kStartTimeout;
    do
    {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator("/proc", ignored))
        {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            // "pid (name) state ppid ...": the name may hold spaces and parentheses, the last ")" ends it.
            const std::string stat = test::readFile(entry.path().string() + "/stat");
            const size_t close = stat.rfind(')');
            std::istringstream fields(close == std::string::npos ? std::string() : stat.substr(close + 1));
            std::string state;
            pid_t parent = 0;
            if (fields >> state >> parent && parent == tracer)
                return pid_t(std::stol(name));
        }
        std::this_thread::sleep_for(10ms);
    } while (Clock::now() < end);
    return -1;
}

// Makes the folder and everything in it writable by its owner, or read-only for everybody.
void setWritable(const fs::path& folder, bool writable)
{
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const fs::perm_options how = writable ? fs::perm_options::add : fs::perm_options::remove;
    fs::permissions(folder, writable ? fs::perms::owner_write : write, how);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        fs::permissions(entry.path(), writable ? fs::perms::owner_write : write, how);
}

class InstalledProgram : public Program, public testing::WithParamInterface<eStart>
{
protected:
    ~InstalledProgram() override
    {
        // A read-only copy could not be removed by an account that file modes bind.
        std::error_code ignored;
        if (fs::exists(copiedPrefix, ignored))
            setWritable(copiedPrefix, true);
    }

    fs::path copiedPrefix = home.path() / "elsewhere/prefix";
};

TEST_P(InstalledProgram, ReachesTheMainMenuWithANewHomeAndChangesNothingInItsReadOnlyDataFolder)
{
    ASSERT_STRNE(STRACE_PATH, "") << "the test watches the program's file calls with strace (scripts/install-deps.sh)";
    fs::path prefix = kPrefix;
    fs::path executable = kPrefix / "bin/settlement";
    if (GetParam() == eStart::Link)
    {
        fs::create_directories(home.path() / "links");
        executable = home.path() / "links/settlement";
        fs::create_symlink(kPrefix / "bin/settlement", executable);
    }
    else if (GetParam() == eStart::MovedCopy)
    {
        fs::create_directories(copiedPrefix.parent_path());
        ASSERT_EQ(std::system(("cp -a '" + kPrefix.string() + "' '" + copiedPrefix.string() + "'").c_str()), 0);
        prefix = copiedPrefix;
        executable = prefix / "bin/settlement";
    }
    const fs::path dataFolder = prefix / kDataFolder;
    // The installed data folder is read-only (set up so); the copy is made so too.
    setWritable(dataFolder, false);
    const fs::path workingFolder = home.path() / "somewhere";
    fs::create_directories(workingFolder);

    const std::string trace = (home.path() / "trace.txt").string();
    cProgram tracer(home);
    tracer.setProgram(STRACE_PATH);
    tracer.setArguments({"-f", "-qq", "--seccomp-bpf", "-y", "-e", "trace=%file", "-o", trace, executable.string()});
    tracer.setWorkingFolder(workingFolder.string());
    startWatched(tracer);
    const pid_t game = tracedChild(tracer.pid());
    ASSERT_GT(game, 0) << "strace started nothing";
    ASSERT_TRUE(waitForEngine(tracer)) << log();
    ASSERT_TRUE(openDisplay());
    const Window window = findWindowOf(xDisplay(), game);
    ASSERT_NE(window, 0u);
    // A new home: the start screen's veil over the main menu.
    const std::string shot = "installed_" + startName(GetParam()) + ".png";
    EXPECT_TRUE(showsCorners(waitForMenu(xDisplay(), window, true, shot), menuBackgroundPoints(true)));
    // The desktop ties the window to its menu entry by the window's class.
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(xDisplay(), window, &hint), 0);
    const std::string windowClass = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(windowClass, desktopEntryKeys(test::readFile(desktopEntryPath(prefix)))["StartupWMClass"]);
    closeDisplay();
    ASSERT_EQ(kill(game, SIGTERM), 0);
    // strace ends with the traced program's exit status.
    EXPECT_EQ(tracer.waitForExit(), 0);
    expectCleanRun(log());

    const std::string calls = test::readFile(trace);
    const sFolderUse use = useOfFolder(calls, dataFolder.string());
    EXPECT_GT(use.reads, 100u) << "the trace shows the data folder " << dataFolder << " unread:\n"
                               << calls.substr(0, 4000);
    std::string changes;
    for (const std::string& line : use.changes)
        changes += line + "\n";
    EXPECT_EQ(changes, "") << "calls that change the data folder";
    // It ran on its own data: the build's data folder is untouched, and so is the installation a
    // copy was made from.
    EXPECT_EQ(calls.find(std::string(test::kBuildDataFolder) + "/"), std::string::npos)
        << "the build's data folder was used";
    if (GetParam() == eStart::MovedCopy)
    {
        EXPECT_EQ(calls.find(kPrefix.string() + "/"), std::string::npos)
            << "the copy read the installation it was made from";
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, InstalledProgram,
                         testing::Values(eStart::InstalledPath, eStart::Link, eStart::MovedCopy), caseName);

TEST_F(Program, TheInstalledProgramWithoutItsDataFolderEndsNamingBothPlaces)
{
    const fs::path prefix = home.path() / "prefix";
    fs::create_directories(prefix / "bin");
    // share/ of the prefix without the game's folder.
    fs::create_directories(prefix / "share/applications");
    fs::copy_file(kPrefix / "bin/settlement", prefix / "bin/settlement");
    // A home the game never wrote to.
    fs::remove_all(userFolder);
    cProgram program(home);
    program.setProgram((prefix / "bin/settlement").string());
    const std::string errors = (home.path() / "stderr.txt").string();
    program.captureStderr(errors);
    program.setWorkingFolder(home.path().string());
    program.start();
    EXPECT_EQ(program.waitForExit(), 1);
    EXPECT_EQ(test::readFile(errors), "settlement: The game's data folder is missing: neither '" + prefix.string() +
                                          "/bin/assets/' nor '" + prefix.string() + "/share/settlement/' exists.\n");
    // A failed start, no crash; and without its data nothing was written for the user.
    EXPECT_EQ(crashReportFiles(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(userFolder));
}

} // namespace
} // namespace program_test
