/*
 * Checks how errors are reported and how single instances are tracked. Constructing a
 * Debug::Exception records the message and call sites and writes two error lines to the game log,
 * or to stderr when the log cannot take them; a failing log must not make the constructor throw.
 * The tests install a log manager that can be told to fail, simply by constructing it, and then
 * compare its lines with the captured stderr. The singleton tests follow the instance pointer
 * through construction, refusal, failure and destruction. Tests that expect stderr output need to
 * run with no log manager alive.
 */
#include "engine/base/CallStack.h"
#include "engine/base/Exception.h"
#include "engine/base/Singleton.h"
#include "tests/common/FaultyLogManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <span>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using test::eLogFailure;
using test::FaultyLog;
using test::FaultyLogManager;

// Demands exactly these texts in this order, all at error level. The size check is an ASSERT, so a
// mismatch leaves the helper before the loop can index past the end; the calling test itself goes
// on.
void expectErrorLines(const FaultyLog& log, const std::vector<std::string>& texts)
{
    ASSERT_EQ(log.lines.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(log.lines[i].level, eLogLevel::Error) << "line " << i;
        EXPECT_EQ(log.lines[i].text, texts[i]) << "line " << i;
    }
}

} // namespace

// ---------------------------------------------------------------- log interface

TEST(LogInterface, LevelsHaveTheirIndicesAndNames)
{
    // The numeric values are pinned, so reordering the levels or inserting one between them fails
    // here.
    EXPECT_EQ(static_cast<int>(eLogLevel::Error), 0);
    EXPECT_EQ(static_cast<int>(eLogLevel::Warning), 1);
    EXPECT_EQ(static_cast<int>(eLogLevel::Notice), 2);
    EXPECT_EQ(static_cast<int>(eLogLevel::Debug), 3);
    EXPECT_STREQ(getLogLevelName(eLogLevel::Error), "ERROR");
    EXPECT_STREQ(getLogLevelName(eLogLevel::Warning), "WARNING");
    EXPECT_STREQ(getLogLevelName(eLogLevel::Notice), "NOTICE");
    EXPECT_STREQ(getLogLevelName(eLogLevel::Debug), "DEBUG");
}

TEST(LogInterface, WriteLogLineGoesToTheNamedLogWithoutTruncation)
{
    FaultyLogManager manager;
    writeLogLine("sound", eLogLevel::Notice, "hello");
    ASSERT_EQ(manager.requests.size(), 1u);
    EXPECT_EQ(manager.requests[0].first, "sound");
    // The second half of a request is the truncate flag; with false the log keeps what it already
    // holds.
    EXPECT_FALSE(manager.requests[0].second);
    ASSERT_EQ(manager.log("sound").lines.size(), 1u);
    EXPECT_EQ(manager.log("sound").lines[0].level, eLogLevel::Notice);
    EXPECT_EQ(manager.log("sound").lines[0].text, "hello");
}

TEST(LogInterface, WriteLogLineFallsBackToStderrWithoutManager)
{
    // A manager still alive would take the line and leave stderr empty, so the test stops here if
    // there is one.
    ASSERT_EQ(iLogManager::getInstance(), nullptr);
    testing::internal::CaptureStderr();
    writeLogLine("sound", eLogLevel::Warning, "no manager");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[sound] WARNING\tno manager\n");
}

TEST(LogInterface, WriteLogLineFallsBackToStderrWhenManagerGivesNoLog)
{
    FaultyLogManager manager;
    // The manager exists but hands out no log, so a null check on the manager alone would not be
    // enough.
    manager.returnNull = true;
    testing::internal::CaptureStderr();
    writeLogLine("game", eLogLevel::Debug, "x");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[game] DEBUG\tx\n");
}

// ---------------------------------------------------------------- Debug::Exception

TEST(Exception, StoresMessage)
{
    // Without a manager the constructor writes to stderr. The capture keeps those lines out of the
    // test output and its text is dropped.
    testing::internal::CaptureStderr();
    Debug::Exception e("something broke");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(e.getMessage().toUtf8(), "something broke");
}

struct sThrowSite
{
    Debug::Exception exception;
    uintptr_t callSiteBeside;
};

// Makes an exception and, next to it, takes a call site of its own in the same function.
__attribute__((noinline)) sThrowSite makeExceptionBesideACallSite()
{
    // Because the function is not inlined, both recorded addresses lie in its own code and not in
    // that of the test.
    Debug::Exception exception("thrown here");
    uintptr_t beside = 0;
    Debug::captureCallSites(&beside, 1, 0);
    // The exception is copied into the result, so the call sites have to survive a copy before the
    // test reads them.
    return {exception, beside};
}

TEST(Exception, KeepsTheCallSitesFromWhereItWasMade)
{
    FaultyLogManager manager;
    const sThrowSite site = makeExceptionBesideACallSite();
    const std::span<const uintptr_t> sites = site.exception.getCallSites();
    ASSERT_GE(sites.size(), 2u);
    EXPECT_LE(sites.size(), Debug::Exception::kMaxCallSites);
    // The first one is in the function that made it (not in the constructor): near the other call.
    const uintptr_t distance =
        sites[0] > site.callSiteBeside ? sites[0] - site.callSiteBeside : site.callSiteBeside - sites[0];
    // The addresses are unsigned, so the smaller was subtracted from the larger to avoid wrapping.
    // The bound of 512 bytes leaves room for the code between the two calls.
    EXPECT_LT(distance, 512u);
    const Debug::Exception copy(site.exception);
    EXPECT_TRUE(std::equal(sites.begin(), sites.end(), copy.getCallSites().begin(), copy.getCallSites().end()));
}

TEST(Exception, MessageIsSharedWithItsSourceAndCopies)
{
    FaultyLogManager manager;
    const RBS::String message("shared text");
    Debug::Exception e(message);
    EXPECT_TRUE(e.getMessage().sharesBlockWith(message));
    Debug::Exception copy(e);
    EXPECT_TRUE(copy.getMessage().sharesBlockWith(message));
    // Built from its own text, so it logs too. With two lines each, e and this one account for the
    // 4 lines counted at the end.
    Debug::Exception assigned("other");
    assigned = e;
    EXPECT_TRUE(assigned.getMessage().sharesBlockWith(message));
    // Copying does not log again.
    EXPECT_EQ(manager.log("game").lines.size(), 4u);
}

TEST(Exception, WritesTwoErrorLinesToGameLog)
{
    FaultyLogManager manager;
    Debug::Exception e("file not found: a.ini");
    expectErrorLines(manager.log("game"), {"Game has thrown an error:", "file not found: a.ini"});
    for (const auto& request : manager.requests) {
        EXPECT_EQ(request.first, "game");
        EXPECT_FALSE(request.second);
    }
    EXPECT_TRUE(manager.logs.size() == 1u);
}

// The lines are written when the exception is constructed, so throwing and catching it adds
// nothing to the two.
TEST(Exception, ThrownAndCaughtByValueAfterLogging)
{
    FaultyLogManager manager;
    try {
        throw Debug::Exception("thrown");
    } catch (const Debug::Exception& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "thrown");
    }
    expectErrorLines(manager.log("game"), {"Game has thrown an error:", "thrown"});
}

TEST(Exception, WritesToStderrWithoutLogManager)
{
    ASSERT_EQ(iLogManager::getInstance(), nullptr);
    testing::internal::CaptureStderr();
    Debug::Exception e("early failure");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[game] ERROR\tGame has thrown an error:\n[game] ERROR\tearly failure\n");
}

TEST(Exception, TwoExceptionsAliveAtOnce)
{
    FaultyLogManager manager;
    Debug::Exception first("first");
    Debug::Exception second("second");
    EXPECT_EQ(first.getMessage().toUtf8(), "first");
    EXPECT_EQ(second.getMessage().toUtf8(), "second");
    expectErrorLines(manager.log("game"),
                     {"Game has thrown an error:", "first", "Game has thrown an error:", "second"});
}

TEST(Exception, RetryLoopKeepsRaisingWhileEarlierOnesAreAlive)
{
    FaultyLogManager manager;
    std::vector<Debug::Exception> kept;
    int attempts = 0;
    // Attempts 0 to 10 construct 11 exceptions with two lines each, which gives 22. The copies put
    // into the vector, and those it makes while growing, add none.
    for (int i = 0; i < 11; ++i) {
        try {
            ++attempts;
            throw Debug::Exception(RBS::String::printf("attempt %d", i));
        } catch (const Debug::Exception& e) {
            kept.push_back(e); // the earlier exceptions stay alive
        }
    }
    EXPECT_EQ(attempts, 11);
    ASSERT_EQ(kept.size(), 11u);
    EXPECT_EQ(kept[10].getMessage().toUtf8(), "attempt 10");
    EXPECT_EQ(manager.log("game").lines.size(), 22u);
}

// The failing log raises a Debug::Exception, whose own constructor would write to the same log
// again. The single write counted at the end shows that neither that inner exception nor the
// second original line went back to it.
TEST(Exception, ConstructorSwallowsDebugExceptionFromTheLog)
{
    FaultyLogManager manager;
    manager.log("game").failure = eLogFailure::ThrowDebugException;
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW({ Debug::Exception e("original"); });
    const std::string err = testing::internal::GetCapturedStderr();
    // The log's own exception goes to stderr (no recursion into the failing log), and so do the
    // original lines the log did not take.
    EXPECT_NE(err.find("[game] ERROR\tlog write failed\n"), std::string::npos) << err;
    EXPECT_NE(err.find("[game] ERROR\tGame has thrown an error:\n[game] ERROR\toriginal\n"), std::string::npos)
        << err;
    EXPECT_EQ(manager.log("game").writes, 1);
}

// A standard exception reports nothing by itself, so stderr holds just the two original lines and
// can be compared as a whole.
TEST(Exception, ConstructorSwallowsStdExceptionFromTheLog)
{
    FaultyLogManager manager;
    manager.log("game").failure = eLogFailure::ThrowStdException;
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW({ Debug::Exception e("original"); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[game] ERROR\tGame has thrown an error:\n[game] ERROR\toriginal\n");
}

// The fallback works line by line: the first line stays in the log and only the refused second one
// goes to stderr.
TEST(Exception, LineTheLogRefusedGoesToStderr)
{
    FaultyLogManager manager;
    manager.log("game").failure = eLogFailure::ThrowOnSecondLine;
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW({ Debug::Exception e("second line"); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[game] ERROR\tsecond line\n");
    expectErrorLines(manager.log("game"), {"Game has thrown an error:"});
}

// The failure comes from asking for the log, before a line could be written, so both lines have to
// reach stderr.
TEST(Exception, ConstructorSwallowsFailureToOpenTheLog)
{
    FaultyLogManager manager;
    manager.getLogThrows = true;
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW({ Debug::Exception e("no log"); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[game] ERROR\tGame has thrown an error:\n[game] ERROR\tno log\n");
}

TEST(Exception, LogWorksAgainAfterAFailure)
{
    FaultyLogManager manager;
    manager.log("game").failure = eLogFailure::ThrowDebugException;
    testing::internal::CaptureStderr();
    { Debug::Exception e("while failing"); }
    testing::internal::GetCapturedStderr();
    // A failure must not switch logging off for good. The log then holds only the two lines of the
    // second exception, since the first left nothing in it.
    manager.log("game").failure = eLogFailure::None;
    Debug::Exception e("after");
    expectErrorLines(manager.log("game"), {"Game has thrown an error:", "after"});
}

// Within the scope nothing is written, to the log or to stderr, on that thread alone; the message
// and call sites are kept, and the lines come back once the (nested) scopes end.
TEST(Exception, UnloggedScopeSilencesItsThreadOnly)
{
    FaultyLogManager manager;
    testing::internal::CaptureStderr();
    {
        const Debug::UnloggedScope outer;
        {
            // Ending this inner scope must not turn logging back on while the outer one lasts,
            // which stillQuiet checks.
            const Debug::UnloggedScope inner;
            const Debug::Exception quiet("decoded ahead");
            EXPECT_EQ(quiet.getMessage().toUtf8(), "decoded ahead");
            EXPECT_FALSE(quiet.getCallSites().empty());
        }
        const Debug::Exception stillQuiet("outer scope");
        // The join comes before the outer scope ends, so the other thread logs while this one is
        // silenced. That also puts its two lines ahead of those from after.
        std::thread([] { Debug::Exception other("other thread"); }).join();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    Debug::Exception after("after the scope");
    expectErrorLines(manager.log("game"),
                     {"Game has thrown an error:", "other thread", "Game has thrown an error:", "after the scope"});
}

// ---------------------------------------------------------------- Singleton<T>

namespace {

// The class passes itself as the template argument, so each such class has an instance pointer
// separate from the others.
class cCounterSingleton : public Singleton<cCounterSingleton>
{
public:
    int value = 7;
};

// Registers under the interface type, so callers can reach the object without naming the
// implementing class.
class iService : public Singleton<iService>
{
public:
    virtual int id() const = 0;
};

class cService : public iService
{
public:
    int id() const override { return 42; }
};

class cFailingSingleton : public Singleton<cFailingSingleton>
{
public:
    // The body runs after the Singleton base is complete, so a throw here comes when the instance
    // pointer is already set.
    explicit cFailingSingleton(bool fail)
    {
        if (fail)
            throw std::runtime_error("derived constructor failed");
    }
};

} // namespace

TEST(Singleton, NullWithoutInstance)
{
    // Holds only if no other test leaves an instance alive, since the pointer is shared by the
    // whole program.
    EXPECT_EQ(cCounterSingleton::getInstance(), nullptr);
}

TEST(Singleton, InstanceIsReachableWhileAlive)
{
    {
        cCounterSingleton one;
        EXPECT_EQ(cCounterSingleton::getInstance(), &one);
        EXPECT_EQ(cCounterSingleton::getInstance()->value, 7);
    }
    EXPECT_EQ(cCounterSingleton::getInstance(), nullptr);
}

// The throw comes from the base constructor, so the base destructor does not run for the second
// object and the pointer stays with the first.
TEST(Singleton, SecondInstanceThrowsObjectAlreadyExists)
{
    FaultyLogManager manager;
    cCounterSingleton first;
    try {
        cCounterSingleton second;
        FAIL() << "second instance was made";
    } catch (const Debug::Exception& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "Object already exists.");
    }
    EXPECT_EQ(cCounterSingleton::getInstance(), &first);
    expectErrorLines(manager.log("game"), {"Game has thrown an error:", "Object already exists."});
}

// When the constructor throws, the new expression inside make_unique frees the memory. There is no
// log manager here, so the error lines go to the captured stderr.
TEST(Singleton, SecondHeapInstanceThrowsAndLeaksNothing)
{
    testing::internal::CaptureStderr();
    auto first = std::make_unique<cCounterSingleton>();
    EXPECT_THROW(std::make_unique<cCounterSingleton>(), Debug::Exception);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cCounterSingleton::getInstance(), first.get());
}

TEST(Singleton, NewInstanceAfterDestruction)
{
    auto first = std::make_unique<cCounterSingleton>();
    // Destruction has to clear the pointer, or the construction below would be refused.
    first.reset();
    EXPECT_EQ(cCounterSingleton::getInstance(), nullptr);
    auto second = std::make_unique<cCounterSingleton>();
    EXPECT_EQ(cCounterSingleton::getInstance(), second.get());
}

TEST(Singleton, ReachedThroughTheInterfaceType)
{
    cService service;
    ASSERT_EQ(iService::getInstance(), &service);
    EXPECT_EQ(iService::getInstance()->id(), 42);
    testing::internal::CaptureStderr();
    // The temporary is refused because service already holds the slot of iService.
    EXPECT_THROW(cService(), Debug::Exception);
    testing::internal::GetCapturedStderr();
}

// The derived destructor does not run after such a failure, but the finished base is destroyed
// during unwinding. That step has to clear the pointer; otherwise it would dangle and the next
// construction would be refused.
TEST(Singleton, FailedDerivedConstructorClearsThePointer)
{
    EXPECT_THROW(cFailingSingleton(true), std::runtime_error);
    EXPECT_EQ(cFailingSingleton::getInstance(), nullptr);
    cFailingSingleton ok(false);
    EXPECT_EQ(cFailingSingleton::getInstance(), &ok);
}

// The second manager is refused while the first is still registered, so the exception raised by
// that refusal finds the first one and logs there.
TEST(Singleton, SecondLogManagerLogsToTheFirst)
{
    FaultyLogManager first;
    EXPECT_THROW(FaultyLogManager(), Debug::Exception);
    EXPECT_EQ(iLogManager::getInstance(), &first);
    expectErrorLines(first.log("game"), {"Game has thrown an error:", "Object already exists."});
}
