/*
 * Drives the resource loader frame by frame and checks its states, its loads per frame and its
 * reports to a loading screen. A queued batch goes from showing to shown, waits there for
 * startLoading, then loads, hides and returns to idle. The tests call update themselves, once for
 * each frame, and read the loads from the reference counts of a fake resource manager. The screen
 * and the clock are fakes too, so each frame has one exact outcome.
 */
#include "app/ResourceLoader.h"

#include "engine/base/Time.h"
#include "engine/ui/LoadVisualizer.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/JournalControl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A loading screen that is shown or hidden as soon as it is asked to be, noting the progress it gets.
class FakeScreen : public iLoadVisualizer
{
public:
    void setProgress(unsigned done, unsigned total) override { progress.emplace_back(done, total); }
    void show() override
    {
        ++shows;
        visible = true;
    }
    void hide() override
    {
        ++hides;
        visible = false;
    }
    bool isShown() const override { return visible; }
    bool isHidden() const override { return !visible; }

    std::vector<std::pair<unsigned, unsigned>> progress;
    int shows = 0;
    int hides = 0;
    bool visible = false;
};

// A millisecond clock that moves on by stepPerRead at every reading (0: frozen).
class ReadingClock : public iTime
{
public:
    // The clock moves first and returns the new value, so two readings differ whenever the step is
    // not 0.
    uint32_t getSystemTime() const override { return m_now += stepPerRead; }

    uint32_t stepPerRead = 0;

private:
    // Mutable because the reading function is const, yet each reading moves the clock.
    mutable uint32_t m_now = 0;
};

// The loader is made under the control tree's root and is not deleted by the tests; the pointer
// names the one made last.
class ResourceLoader : public test::ControlTreeFixture
{
protected:
    ResourceLoader() : loader(new cResourceLoader(root)) {}

    // Names "f1.png".."fN.png", each a file of the size in the data.
    static std::vector<RBS::String> names(int count)
    {
        std::vector<RBS::String> result;
        for (int i = 1; i <= count; ++i)
            result.push_back(RBS::String::fromUtf8("f" + std::to_string(i) + ".png"));
        return result;
    }
    // Sums the reference counts: a load adds 1 and an unload takes 1 away, so only differences
    // between two calls tell how many files a frame loaded.
    int loadedCount() const
    {
        int count = 0;
        for (const auto& [name, references] : resources.references)
            count += references;
        return count;
    }
    // Frames until the loader is shown, then starts the batch.
    void runToLoading()
    {
        // The limit of 10 frames turns a loader that never gets shown into a failed check instead
        // of an endless loop. A failed ASSERT here leaves only this helper, not the calling test.
        for (int i = 0; i < 10 && loader->getState() != cResourceLoader::STATE_SHOWN; ++i)
            loader->update();
        ASSERT_EQ(loader->getState(), cResourceLoader::STATE_SHOWN);
        loader->startLoading();
        ASSERT_EQ(loader->getState(), cResourceLoader::STATE_LOADING);
    }
    // The files loaded by each loading frame, until the loader starts hiding.
    std::vector<int> loadsPerFrame()
    {
        std::vector<int> loads;
        for (int i = 0; i < 100; ++i)
        {
            const int before = loadedCount();
            loader->update();
            // The frame that starts hiding loads nothing and is not noted, so five files at one a
            // frame give five entries without a 0 at the end.
            if (loader->getState() != cResourceLoader::STATE_LOADING)
                break;
            loads.push_back(loadedCount() - before);
        }
        return loads;
    }

    test::FakePlatform platform;
    test::FakeResourceManager resources;
    test::FakeFileManager files;
    ReadingClock clock;
    FakeScreen screen;
    cResourceLoader* loader;
};

TEST_F(ResourceLoader, ReportsEachFrameOfABatchToItsScreenThenHidesIt)
{
    // With one file a frame, ten files give ten reports, from 1 of 10 to 10 of 10.
    loader->setBudget(cResourceLoader::BUDGET_FILES, 1);
    loader->queue(names(10), true, &screen);
    runToLoading();
    EXPECT_EQ(screen.shows, 1);
    EXPECT_FALSE(platform.throttling) << "a batch loads at full frame rate in the background";

    std::vector<std::pair<unsigned, unsigned>> expected;
    for (unsigned done = 1; done <= 10; ++done)
    {
        loader->update();
        expected.emplace_back(done, 10);
        ASSERT_EQ(screen.progress, expected);
        EXPECT_EQ(loadedCount(), int(done));
    }
    EXPECT_EQ(screen.hides, 0);
    // The last file does not end the batch: it takes one more frame to find the queue empty and
    // start hiding. The fake screen is hidden at once, so the frame after that is already idle.
    loader->update();
    EXPECT_EQ(loader->getState(), cResourceLoader::STATE_HIDING);
    EXPECT_EQ(screen.hides, 1);
    EXPECT_TRUE(platform.throttling);
    loader->update();
    EXPECT_EQ(loader->getState(), cResourceLoader::STATE_IDLE);
    EXPECT_EQ(screen.progress.size(), 10u);
}

TEST_F(ResourceLoader, SpendsItsBudgetPerFrameInTheUnitOfItsMode)
{
    // The sizes matter only to the byte budget. Of 100 bytes the first file leaves 40, so a second
    // one still loads and takes it to -20, which ends the step.
    for (int i = 1; i <= 5; ++i)
        files.setFile(RBS::String::fromUtf8("f" + std::to_string(i) + ".png"), std::string(60, 'x'));
    struct sCase
    {
        const char* name;
        cResourceLoader::eBudget mode;
        int64_t amount;
        uint32_t clockStepPerRead;
        std::vector<int> loads;
    };
    const sCase cases[] = {
        {"one file", cResourceLoader::BUDGET_FILES, 1, 0, {1, 1, 1, 1, 1}},
        {"two files", cResourceLoader::BUDGET_FILES, 2, 0, {2, 2, 1}},
        // 20 microseconds on a millisecond clock: a step ends once a reading has moved.
        {"time, the clock moving", cResourceLoader::BUDGET_TIME, 20, 1, {1, 1, 1, 1, 1}},
        {"time, the clock frozen", cResourceLoader::BUDGET_TIME, 20, 0, {5}},
        // 60 bytes a file: the second file of a step takes the budget below 0.
        {"bytes", cResourceLoader::BUDGET_BYTES, 100, 0, {2, 2, 1}},
        {"no limit", cResourceLoader::BUDGET_NONE, 0, 1, {5}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        clock.stepPerRead = c.clockStepPerRead;
        // A new loader and cleared counts for each case, so that no budget or load of the case
        // before carries over.
        loader = new cResourceLoader(root);
        resources.references.clear();
        loader->setBudget(c.mode, c.amount);
        loader->queue(names(5), false, nullptr);
        runToLoading();
        EXPECT_EQ(loadsPerFrame(), c.loads);
    }
}

TEST_F(ResourceLoader, TakesNoBatchAndNoBudgetWhileBusyButUnloadsAnyTime)
{
    loader->setBudget(cResourceLoader::BUDGET_FILES, 1);
    loader->queue(names(3), true, &screen);
    loader->update();
    ASSERT_EQ(loader->getState(), cResourceLoader::STATE_SHOWING);
    // The loader is already showing, so this batch and the budget after it are dropped, not kept
    // for later.
    loader->queue({"late.png"}, true, nullptr);
    loader->setBudget(cResourceLoader::BUDGET_NONE, 0);
    runToLoading();

    // Unloading is static and acts at once, even on a file still waiting in the queue: its count
    // drops to -1, and the later load brings it back to 0.
    cResourceLoader::unload({"f3.png", "other.png"});
    EXPECT_EQ(resources.references["f3.png"], -1);
    EXPECT_EQ(loadsPerFrame(), (std::vector<int>{1, 1, 1})) << "the budget given while busy was dropped";
    EXPECT_EQ(resources.references.count("late.png"), 0u);
    EXPECT_EQ(resources.references["f3.png"], 0) << "the unload left the queue alone";
    // The total is still 3, so the late batch was not added to the running one either.
    EXPECT_EQ(screen.progress.back(), std::make_pair(3u, 3u));
}

TEST_F(ResourceLoader, ABatchWithoutScreenPassesEveryStateAtOnceAndReportsNothing)
{
    using State = cResourceLoader::eState;
    struct sCase
    {
        const char* name;
        std::vector<RBS::String> files;
        bool showScreen;
        std::vector<State> states;
    };
    // The state after each of six updates. LOADING appears once because both files load in one
    // frame under the loader's starting budget; the second IDLE shows that it stays there.
    const std::vector<State> withFiles = {cResourceLoader::STATE_SHOWING, cResourceLoader::STATE_SHOWN,
                                          cResourceLoader::STATE_LOADING, cResourceLoader::STATE_HIDING,
                                          cResourceLoader::STATE_IDLE,    cResourceLoader::STATE_IDLE};
    // With nothing to load, the update after startLoading goes straight to hiding, so LOADING is
    // not seen after an update.
    const std::vector<State> empty = {cResourceLoader::STATE_SHOWING, cResourceLoader::STATE_SHOWN,
                                      cResourceLoader::STATE_HIDING,  cResourceLoader::STATE_IDLE,
                                      cResourceLoader::STATE_IDLE,    cResourceLoader::STATE_IDLE};
    // The loader made without init has no screen of its own.
    const sCase cases[] = {{"screen off", names(2), false, withFiles},
                           {"no screen of its own", names(2), true, withFiles},
                           {"empty batch", {}, true, empty}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // With the screen switched off one is passed all the same and must stay untouched; with it
        // switched on none is passed. All cases share one loader, so each must end idle or the
        // next batch would be dropped.
        loader->queue(c.files, c.showScreen, c.showScreen ? nullptr : &screen);
        std::vector<State> states;
        for (int i = 0; i < 6; ++i)
        {
            loader->update();
            states.push_back(loader->getState());
            if (states.back() == cResourceLoader::STATE_SHOWN)
                loader->startLoading();
        }
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(screen.shows + screen.hides, 0);
        EXPECT_TRUE(screen.progress.empty());
    }
}

} // namespace
