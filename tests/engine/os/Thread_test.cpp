/*
 * Checks cThread and the thread priority call on real threads. A cThread takes ownership of a
 * heap-allocated delegate, runs it once with the given argument and deletes it. The delegates
 * report through state held by shared pointers, because that state must outlive both the delegate
 * and, where the destructor does not wait, the cThread object. The tests read the result after
 * join() or poll an atomic flag.
 */
#include "engine/os/Thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

// Stores its argument and the thread it ran on; notes its own deletion.
struct sProbe
{
    std::atomic<void*> argument{nullptr};
    std::atomic<bool> ranOnOtherThread{false};
    std::atomic<bool> deleted{false};
    // Set when the probe is made, so it holds the id of the test's thread and not of the one that
    // runs the delegate.
    std::thread::id caller = std::this_thread::get_id();
};

class cProbeDelegate : public iDelegate1<void, void*>
{
public:
    explicit cProbeDelegate(std::shared_ptr<sProbe> probe) : m_probe(std::move(probe)) {}
    // The probe is shared with the test, so the flag can still be read after the delegate is gone.
    ~cProbeDelegate() override { m_probe->deleted = true; }
    void invoke(void* argument) override
    {
        m_probe->argument = argument;
        m_probe->ranOnOtherThread = std::this_thread::get_id() != m_probe->caller;
    }
    bool isEqual(const iDelegate1<void, void*>& other) const override { return &other == this; }

private:
    std::shared_ptr<sProbe> m_probe;
};

TEST(Thread, RunsTheDelegateOnceWithItsArgumentAndDeletesIt)
{
    auto probe = std::make_shared<sProbe>();
    int value = 0;
    cThread thread(new cProbeDelegate(probe), &value);
    thread.join();
    EXPECT_EQ(probe->argument.load(), &value);
    EXPECT_TRUE(probe->ranOnOtherThread);
    // The deletion is done before join() returns, so no wait is needed here.
    EXPECT_TRUE(probe->deleted);
    thread.join(); // a second join returns at once
}

TEST(Thread, TheDestructorDoesNotWait)
{
    // The thread is held at this gate until the test opens it, so a destructor that waited would
    // hang the test at the end of the inner block.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    struct cWaiter : iDelegate1<void, void*>
    {
        cWaiter(std::shared_future<void> waitFor, std::shared_ptr<std::atomic<bool>> doneFlag)
            : gate(waitFor), done(doneFlag)
        {}
        void invoke(void*) override
        {
            gate.wait();
            *done = true;
        }
        bool isEqual(const iDelegate1<void, void*>& other) const override { return &other == this; }
        std::shared_future<void> gate;
        std::shared_ptr<std::atomic<bool>> done;
    };
    {
        cThread thread(new cWaiter(released, finished), nullptr);
    }
    EXPECT_FALSE(*finished) << "the thread still waits: the destructor returned without it";
    release.set_value();
    // Nothing is left to join, so the flag is polled for about a second or a little more before
    // the test gives up.
    for (int i = 0; i < 1000 && !*finished; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(*finished);
}

// The ids of this process's threads.
std::set<std::string> threadIds()
{
    std::set<std::string> ids;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(task.path().filename().string());
    return ids;
}

TEST(Thread, ANullDelegateEndsTheThreadAtOnce)
{
    // A runtime may start a helper thread of its own at the first thread creation (ThreadSanitizer
    // does): one thread made and joined first starts it before the threads are listed.
    std::thread([] {}).join();
    const std::set<std::string> before = threadIds();
    cThread thread(nullptr, nullptr);
    thread.join();
    const std::set<std::string> after = threadIds();
    // A subset is enough: an older thread may end in the meantime, but no new id may remain.
    EXPECT_TRUE(std::includes(before.begin(), before.end(), after.begin(), after.end()))
        << "a thread is left: " << after.size() << " threads, " << before.size() << " before";
}

int currentPolicy()
{
    // The start value is no valid policy, so a failed query cannot pass for SCHED_OTHER, which is
    // 0.
    int policy = -1;
    sched_param parameters{};
    pthread_getschedparam(pthread_self(), &policy, &parameters);
    return policy;
}

TEST(ThreadPriority, BelowNormalIsBatchSchedulingAndNormalComesBackWithTheNiceValueUntouched)
{
    // On a thread of its own, so the test runner's thread is left as it was.
    std::thread([] {
        // On Linux this reads the nice value of the calling thread. It is compared at the end
        // because an unprivileged thread may be unable to lower a raised nice value again.
        const int nice = getpriority(PRIO_PROCESS, 0);
        ASSERT_TRUE(os::setCurrentThreadPriority(os::eThreadPriority::BelowNormal));
        EXPECT_EQ(currentPolicy(), SCHED_BATCH);
        ASSERT_TRUE(os::setCurrentThreadPriority(os::eThreadPriority::Normal));
        EXPECT_EQ(currentPolicy(), SCHED_OTHER);
        EXPECT_EQ(getpriority(PRIO_PROCESS, 0), nice);
    }).join();
}

} // namespace
