// A level's load as a player waits for it: the program started with "-test=25" on its data folder,
// timed from the log line "Activate general loop" (the engine is up, the stage switch starts the
// level's group) to "Terain start creation." (the group is in, the level builds its world). The
// log is watched every 2 ms from the outside; the program is stopped once the second line shows.
// Without a display of its own the program draws on SDL's offscreen driver (SDL_VIDEODRIVER).
// LEVEL_LOAD_LEVEL names another level as "-test" takes it ("12", "<campaign>:12"); LEVEL_LOAD_PROGRAM
// another build's program (a copy beside the program finds the same data folder), so that two
// builds are timed by one benchmark.
// Budget: 2 s a load, on a machine as loaded as the shared one (its label says when it is missed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kBudgetSeconds = 2.0;
constexpr auto kPoll = std::chrono::milliseconds(2);
constexpr auto kTimeout = std::chrono::seconds(120);

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program with its home in a folder of its own, on the null sound output.
pid_t startProgram(const fs::path& home, const std::string& level)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string text = *entry;
        if (text.rfind("HOME=", 0) != 0 && text.rfind("XDG_", 0) != 0)
            variables.push_back(text);
    }
    variables.push_back("HOME=" + home.string());
    variables.push_back("XDG_RUNTIME_DIR=" + (home / "run").string());
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        variables.push_back("SDL_VIDEODRIVER=offscreen");
    if (!std::getenv("ALSOFT_DRIVERS"))
        variables.push_back("ALSOFT_DRIVERS=null");
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    const char* chosen = std::getenv("LEVEL_LOAD_PROGRAM");
    std::string program = chosen && *chosen ? chosen : PROGRAM_PATH;
    std::string option = "-test=" + level;
    char* argv[] = {program.data(), option.data(), nullptr};
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    return pid;
}

// Seconds from the first line's appearance in the log to the second's; nothing when the program
// ended or the time ran out first.
std::optional<double> timeBetween(pid_t pid, const fs::path& log, const std::string& first, const std::string& second)
{
    const Clock::time_point end = Clock::now() + kTimeout;
    std::optional<Clock::time_point> firstSeen;
    while (Clock::now() < end)
    {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return std::nullopt;
        const Clock::time_point now = Clock::now();
        const std::string text = readFile(log);
        if (!firstSeen && text.find(first) != std::string::npos)
            firstSeen = now;
        if (firstSeen && text.find(second) != std::string::npos)
            return std::chrono::duration<double>(now - *firstSeen).count();
        std::this_thread::sleep_for(kPoll);
    }
    return std::nullopt;
}

void BM_LevelLoad(benchmark::State& state)
{
    const fs::path home = fs::temp_directory_path() / ("level_load_bench_" + std::to_string(getpid()));
    std::string appPath = readFile(SOURCE_ROOT "/assets/config/app.path");
    while (!appPath.empty() && (appPath.back() == '\n' || appPath.back() == '\r'))
        appPath.pop_back();
    const fs::path log = home / ".local/share" / appPath / "game.log";
    const char* chosen = std::getenv("LEVEL_LOAD_LEVEL");
    const std::string level = chosen && *chosen ? chosen : "25";
    state.SetLabel("level " + level);
    std::vector<double> times;
    for (auto _ : state)
    {
        fs::remove_all(home);
        const pid_t pid = startProgram(home, level);
        const std::optional<double> seconds = timeBetween(pid, log, "Activate general loop", "Terain start creation.");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (!seconds)
        {
            state.SkipWithError("the level did not start building its world");
            break;
        }
        state.SetIterationTime(*seconds);
        times.push_back(*seconds);
    }
    fs::remove_all(home);
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    const double worst = times.back();
    double total = 0.0;
    for (double seconds : times)
        total += seconds;
    state.counters["best_s"] = times.front();
    state.counters["median_s"] = times[times.size() / 2];
    state.counters["worst_s"] = worst;
    state.counters["mean_s"] = total / double(times.size());
    if (worst > kBudgetSeconds)
        state.SetLabel("level " + level + ", over the 2 s budget");
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
