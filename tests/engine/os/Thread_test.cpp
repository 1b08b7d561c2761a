#include "engine/os/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <iterator>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>

namespace {

// Stores its argument and the thread it ran on; notes its own deletion.
struct sProbe
{
    std::atomic<void*> argument{nullptr};
    std::atomic<bool> ranOnOtherThread{false};
    std::atomic<bool> deleted{false};
    std::thread::id caller = std::this_thread::get_id();
};

class cProbeDelegate : public iDelegate1<void, void*>
{
public:
    explicit cProbeDelegate(std::shared_ptr<sProbe> probe) : m_probe(std::move(probe)) {}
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
    EXPECT_TRUE(probe->deleted);
    thread.join(); // a second join returns at once
}

TEST(Thread, TheDestructorDoesNotWait)
{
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
    for (int i = 0; i < 1000 && !*finished; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(*finished);
}

// The threads of this process.
size_t threadCount()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return size_t(std::distance(begin(tasks), end(tasks)));
}

TEST(Thread, ANullDelegateEndsTheThreadAtOnce)
{
    const size_t before = threadCount();
    cThread thread(nullptr, nullptr);
    thread.join();
    EXPECT_EQ(threadCount(), before);
}

int currentPolicy()
{
    int policy = -1;
    sched_param parameters{};
    pthread_getschedparam(pthread_self(), &policy, &parameters);
    return policy;
}

TEST(ThreadPriority, BelowNormalIsBatchSchedulingAndNormalComesBackWithTheNiceValueUntouched)
{
    // On a thread of its own, so the test runner's thread is left as it was.
    std::thread([] {
        const int nice = getpriority(PRIO_PROCESS, 0);
        ASSERT_TRUE(os::setCurrentThreadPriority(os::eThreadPriority::BelowNormal));
        EXPECT_EQ(currentPolicy(), SCHED_BATCH);
        ASSERT_TRUE(os::setCurrentThreadPriority(os::eThreadPriority::Normal));
        EXPECT_EQ(currentPolicy(), SCHED_OTHER);
        EXPECT_EQ(getpriority(PRIO_PROCESS, 0), nice);
    }).join();
}

} // namespace
