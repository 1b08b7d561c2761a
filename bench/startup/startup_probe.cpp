// Preloaded into a program (LD_PRELOAD) by the start-up comparison: notes the moment of the first
// SDL_GL_SwapWindow, every log line written before it, the SDL calls that open the window and the
// time spent in fsync until then, and writes them to the file named by STARTUP_PROBE_OUT as lines of
//   log <ns> <ns> <text>       a log line's write and the writing thread's processor time then,
//                              its stamp removed
//   call <ns> <ns> <name>      an SDL call's start and end
//   fsync <count> <ns>         calls to fsync and the time they took
//   present <ns>               the end of the first swap
//   cpu <ns> <ns>              processor time until then: the process's and the main thread's
// All times are CLOCK_MONOTONIC. Later calls pass through untouched. With STARTUP_PROBE_EXIT set the
// process ends right after its first frame, for a profiler that records the start-up alone.
#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <mutex>
#include <sys/resource.h>
#include <type_traits>
#include <unistd.h>

namespace {

constexpr size_t kMaxEvents = 512;
constexpr size_t kTextLength = 96;

struct sEvent
{
    long long start;
    long long end; // for a log line, the thread's processor time
    bool isLogLine;
    char text[kTextLength];
};

sEvent g_events[kMaxEvents];
size_t g_eventCount = 0;
std::mutex g_eventsLock;
std::atomic<bool> g_presented{false};
std::atomic<long long> g_fsyncCount{0};
std::atomic<long long> g_fsyncTime{0};

long long toNs(const timeval& time) { return time.tv_sec * 1000000000LL + time.tv_usec * 1000LL; }

// User and system time of the process or of the calling thread.
long long cpuTime(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return toNs(usage.ru_utime) + toNs(usage.ru_stime);
}

long long readClock(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return time.tv_sec * 1000000000LL + time.tv_nsec;
}

long long now() { return readClock(CLOCK_MONOTONIC); }

template <class F>
F next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Copies the text up to its end or its line break.
void addEvent(long long start, long long end, bool isLogLine, const char* text, size_t size)
{
    if (g_presented.load(std::memory_order_relaxed))
        return;
    const std::lock_guard<std::mutex> lock(g_eventsLock);
    if (g_eventCount == kMaxEvents)
        return;
    sEvent& event = g_events[g_eventCount++];
    event.start = start;
    event.end = end;
    event.isLogLine = isLogLine;
    size_t length = 0;
    for (; length < size && length + 1 < kTextLength && text[length] != '\r' && text[length] != '\n'; ++length)
        event.text[length] = text[length];
    event.text[length] = '\0';
}

// A log line starts with its time stamp "<h:mm:ss>" and a tab.
void noteLogLine(const char* data, size_t size)
{
    if (size < 4 || data[0] != '<')
        return;
    const auto* close = static_cast<const char*>(std::memchr(data, '>', std::min<size_t>(size, 12)));
    if (!close || close + 1 >= data + size || close[1] != '\t')
        return;
    const char* text = close + 2;
    addEvent(now(), readClock(CLOCK_THREAD_CPUTIME_ID), true, text, size_t(data + size - text));
}

// Runs `real` and notes the call under `name`.
template <class Result, class... Params, class... Args>
Result timed(const char* name, Result (*real)(Params...), Args... args)
{
    const long long start = now();
    if constexpr (std::is_void_v<Result>)
    {
        real(args...);
        addEvent(start, now(), false, name, std::strlen(name));
    }
    else
    {
        const Result result = real(args...);
        addEvent(start, now(), false, name, std::strlen(name));
        return result;
    }
}

// The definition of an SDL function that the program would have called.
#define PROBE_REAL(name) static const auto real = next<decltype(&name)>(#name)

void writeReport(long long presentTime)
{
    const char* path = std::getenv("STARTUP_PROBE_OUT");
    FILE* file = path ? std::fopen(path, "w") : nullptr;
    if (!file)
        return;
    {
        const std::lock_guard<std::mutex> lock(g_eventsLock);
        for (size_t i = 0; i < g_eventCount; ++i)
        {
            const sEvent& event = g_events[i];
            std::fprintf(file, "%s %lld %lld %s\n", event.isLogLine ? "log" : "call", event.start, event.end,
                         event.text);
        }
    }
    std::fprintf(file, "fsync %lld %lld\n", g_fsyncCount.load(), g_fsyncTime.load());
    std::fprintf(file, "present %lld\n", presentTime);
    std::fprintf(file, "cpu %lld %lld\n", cpuTime(RUSAGE_SELF), cpuTime(RUSAGE_THREAD));
    std::fclose(file);
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size)
{
    PROBE_REAL(write);
    if (!g_presented.load(std::memory_order_relaxed))
        noteLogLine(static_cast<const char*>(data), size);
    return real(fd, data, size);
}

int fsync(int fd)
{
    PROBE_REAL(fsync);
    if (g_presented.load(std::memory_order_relaxed))
        return real(fd);
    const long long start = now();
    const int result = real(fd);
    g_fsyncTime += now() - start;
    ++g_fsyncCount;
    return result;
}

int SDL_Init(Uint32 flags)
{
    PROBE_REAL(SDL_Init);
    return timed("SDL_Init", real, flags);
}

int SDL_InitSubSystem(Uint32 flags)
{
    PROBE_REAL(SDL_InitSubSystem);
    return timed("SDL_InitSubSystem", real, flags);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags)
{
    PROBE_REAL(SDL_CreateWindow);
    return timed("SDL_CreateWindow", real, title, x, y, w, h, flags);
}

void SDL_SetWindowSize(SDL_Window* window, int w, int h)
{
    PROBE_REAL(SDL_SetWindowSize);
    timed("SDL_SetWindowSize", real, window, w, h);
}

void SDL_SetWindowPosition(SDL_Window* window, int x, int y)
{
    PROBE_REAL(SDL_SetWindowPosition);
    timed("SDL_SetWindowPosition", real, window, x, y);
}

int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags)
{
    PROBE_REAL(SDL_SetWindowFullscreen);
    return timed("SDL_SetWindowFullscreen", real, window, flags);
}

int SDL_GetWindowBordersSize(SDL_Window* window, int* top, int* left, int* bottom, int* right)
{
    PROBE_REAL(SDL_GetWindowBordersSize);
    return timed("SDL_GetWindowBordersSize", real, window, top, left, bottom, right);
}

int SDL_GL_SetSwapInterval(int interval)
{
    PROBE_REAL(SDL_GL_SetSwapInterval);
    return timed("SDL_GL_SetSwapInterval", real, interval);
}

void SDL_SetWindowIcon(SDL_Window* window, SDL_Surface* icon)
{
    PROBE_REAL(SDL_SetWindowIcon);
    timed("SDL_SetWindowIcon", real, window, icon);
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window)
{
    PROBE_REAL(SDL_GL_CreateContext);
    return timed("SDL_GL_CreateContext", real, window);
}

void SDL_GL_SwapWindow(SDL_Window* window)
{
    PROBE_REAL(SDL_GL_SwapWindow);
    const long long start = now();
    real(window);
    if (g_presented.load())
        return;
    const long long end = now();
    addEvent(start, end, false, "SDL_GL_SwapWindow", std::strlen("SDL_GL_SwapWindow"));
    g_presented = true;
    writeReport(end);
    if (std::getenv("STARTUP_PROBE_EXIT"))
        _exit(0);
}
}
