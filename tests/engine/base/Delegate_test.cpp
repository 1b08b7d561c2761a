/*
 * Exercises the callable objects behind event subscriptions and the list that owns and fires them.
 * The first tests call targets through method and static delegates and pin when two of them are
 * equal, since the list finds a subscription to remove by comparing it with a probe. In the list
 * tests, handlers append their name and argument to one shared log and may change the list from
 * inside a call. The expected order follows two queues: a fire moves registered delegates to
 * working and puts each back before calling it. A destruction counter tracks ownership of
 * subscriptions and probes.
 */
#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// ---------------------------------------------------------------- targets

class cTarget
{
public:
    // onZero and onOther share a signature, so two delegates of one type can differ in the member
    // function alone, as the equality test needs.
    void onZero() { calls.push_back("zero"); }
    void onOther() { calls.push_back("other"); }
    void onOne(int a) { calls.push_back("one:" + std::to_string(a)); }
    void onTwo(int a, const std::string& b) { calls.push_back("two:" + std::to_string(a) + b); }
    void onThree(int a, int b, int c) { sum = a + b + c; }
    // The float is cut to an int before it is added, so 1, 2, 3, 4, 5 and 6.5f give 15 + 6 = 21.
    void onSix(int a, int b, int c, int d, int e, float f) { sum = a + b + c + d + e + int(f); }
    void onOut(int& out) { out = 99; }
    // The pointer is taken by value and cannot be copied, so the delegate has to move its argument
    // through to the target.
    void onOwned(std::unique_ptr<int> value) { sum = *value; }
    RBS::String name() { return RBS::String("target name"); }
    int twice(int a) { return 2 * a; }

    std::vector<std::string> calls;
    int sum = 0;
};

class cBase
{
public:
    virtual ~cBase() = default;
    // The base adds 1 and the override adds 10, so the total tells which of them ran.
    virtual void hit() { hits += 1; }
    int hits = 0;
};

class cDerived : public cBase
{
public:
    void hit() override { hits += 10; }
};

// Global and shared by several tests, so a test that checks it sets it to 0 first.
int g_staticCalls = 0;
void staticA() { ++g_staticCalls; }
// Steps of 1 and 100 keep the two functions apart in one sum: one call of each gives 101.
void staticB() { g_staticCalls += 100; }
RBS::String staticName() { return RBS::String("static name"); }

} // namespace

// ---------------------------------------------------------------- named types

static_assert(std::is_same_v<iDelegate0<void>, iDelegate<void>>);
// The numbered names are the same types as the variadic interface, result type first, so both
// spellings can be mixed in one program.
static_assert(std::is_same_v<iDelegate1<void, int>, iDelegate<void, int>>);
static_assert(std::is_same_v<iDelegate2<void, int, float>, iDelegate<void, int, float>>);
static_assert(std::is_same_v<iDelegate3<void, int, int, int>, iDelegate<void, int, int, int>>);
// The method delegate names its target class ahead of the result type, while the interface has no
// class argument. One interface pointer can therefore refer to delegates for objects of different
// classes.
static_assert(std::is_base_of_v<iDelegate6<void, int, int, int, int, int, float>,
                                MethodDelegate6<cTarget, void, int, int, int, int, int, float>>);
static_assert(std::is_base_of_v<iDelegate0<RBS::String>, StaticDelegate0<RBS::String>>);
// Owners delete through the interface pointer, as the unique_ptr objects below do. Without a
// virtual destructor, deleting a concrete delegate that way would be undefined behaviour.
static_assert(std::has_virtual_destructor_v<iDelegate1<void, int>>);

// ---------------------------------------------------------------- delegates

TEST(Delegate, MethodDelegatesCallTheirTarget)
{
    cTarget t;
    MethodDelegate0<cTarget, void> d0(&t, &cTarget::onZero);
    MethodDelegate1<cTarget, void, int> d1(&t, &cTarget::onOne);
    MethodDelegate2<cTarget, void, int, const std::string&> d2(&t, &cTarget::onTwo);
    d0.invoke();
    d1.invoke(5);
    d2.invoke(3, "x");
    EXPECT_EQ(t.calls, (std::vector<std::string>{"zero", "one:5", "two:3x"}));

    MethodDelegate3<cTarget, void, int, int, int> d3(&t, &cTarget::onThree);
    d3.invoke(1, 2, 3);
    EXPECT_EQ(t.sum, 6);
    MethodDelegate6<cTarget, void, int, int, int, int, int, float> d6(&t, &cTarget::onSix);
    // The call goes through the interface reference, which knows the six arguments but not the
    // target class.
    iDelegate6<void, int, int, int, int, int, float>& i6 = d6;
    i6.invoke(1, 2, 3, 4, 5, 6.5f);
    EXPECT_EQ(t.sum, 21);
}

TEST(Delegate, ReturnsTheTargetsResult)
{
    cTarget t;
    // Member function and free function sit behind the same interface type, so the calling code is
    // identical for both.
    std::unique_ptr<iDelegate0<RBS::String>> method(new MethodDelegate0<cTarget, RBS::String>(&t, &cTarget::name));
    std::unique_ptr<iDelegate0<RBS::String>> function(new StaticDelegate0<RBS::String>(&staticName));
    EXPECT_EQ(method->invoke().toUtf8(), "target name");
    EXPECT_EQ(function->invoke().toUtf8(), "static name");
    MethodDelegate1<cTarget, int, int> twice(&t, &cTarget::twice);
    EXPECT_EQ(twice.invoke(21), 42);
}

TEST(Delegate, ReferenceAndMoveOnlyArguments)
{
    cTarget t;
    // With int& as the argument type the reference reaches the caller's variable. If a copy were
    // passed on, value would stay 0.
    MethodDelegate1<cTarget, void, int&> out(&t, &cTarget::onOut);
    int value = 0;
    out.invoke(value);
    EXPECT_EQ(value, 99);
    MethodDelegate1<cTarget, void, std::unique_ptr<int>> owned(&t, &cTarget::onOwned);
    owned.invoke(std::make_unique<int>(17));
    EXPECT_EQ(t.sum, 17);
}

TEST(Delegate, VirtualMethodDispatchesOnTheObject)
{
    cDerived d;
    // The member pointer names cBase::hit, yet a call through a pointer to a virtual function
    // picks the override, so hits goes from 0 to 10 and not to 1.
    MethodDelegate0<cBase, void> hit(&d, &cBase::hit);
    hit.invoke();
    EXPECT_EQ(d.hits, 10);
}

// Equality looks at what the delegates point to, not at their own addresses: aZero and aZero2 are
// separate objects but equal. Both the target object and the member function have to match.
TEST(Delegate, MethodEquality)
{
    cTarget a, b;
    MethodDelegate0<cTarget, void> aZero(&a, &cTarget::onZero);
    MethodDelegate0<cTarget, void> aZero2(&a, &cTarget::onZero);
    MethodDelegate0<cTarget, void> aOther(&a, &cTarget::onOther);
    MethodDelegate0<cTarget, void> bZero(&b, &cTarget::onZero);
    EXPECT_TRUE(aZero.isEqual(aZero2));
    EXPECT_TRUE(aZero2.isEqual(aZero));
    EXPECT_TRUE(aZero.isEqual(aZero));
    EXPECT_FALSE(aZero.isEqual(aOther)); // same object, other member function
    EXPECT_FALSE(aZero.isEqual(bZero));  // same member function, other object
}

// A pointer to a cBase member converts to a pointer to a cDerived member, so both delegates can
// hold the same function. They still differ in type, so a probe for remove has to be built with
// the same class argument as the subscription. Both directions are checked to keep the relation
// symmetric.
TEST(Delegate, MethodEqualityNeedsTheSameClass)
{
    cDerived d;
    MethodDelegate0<cBase, void> asBase(&d, &cBase::hit);
    MethodDelegate0<cDerived, void> asDerived(&d, &cBase::hit); // same object and function, other C
    iDelegate0<void>& x = asBase;
    iDelegate0<void>& y = asDerived;
    EXPECT_FALSE(x.isEqual(y));
    EXPECT_FALSE(y.isEqual(x));
}

TEST(Delegate, StaticEquality)
{
    StaticDelegate0<void> a1(&staticA);
    StaticDelegate0<void> a2(&staticA);
    StaticDelegate0<void> b(&staticB);
    EXPECT_TRUE(a1.isEqual(a2));
    EXPECT_FALSE(a1.isEqual(b));
    g_staticCalls = 0;
    a1.invoke();
    b.invoke();
    EXPECT_EQ(g_staticCalls, 101);
}

// Both kinds fit behind one interface, so a comparison across kinds has to answer false whichever
// side asks.
TEST(Delegate, StaticAndMethodAreNeverEqual)
{
    cTarget t;
    StaticDelegate0<void> s(&staticA);
    MethodDelegate0<cTarget, void> m(&t, &cTarget::onZero);
    EXPECT_FALSE(s.isEqual(m));
    EXPECT_FALSE(m.isEqual(s));
}

// ---------------------------------------------------------------- DelegateList helpers

namespace {

// A handler that records its calls into a shared log and may run an action on each call.
struct sHandler
{
    std::string name;
    // Not owned. Points to the fixture's log, which the handlers of a test share so that their
    // entries appear in call order.
    std::vector<std::string>* log = nullptr;
    // May be empty, and may be set after the delegate was made, because the delegate reaches the
    // handler by address.
    std::function<void(int)> action;

    void onEvent(int value)
    {
        // The entry is written before the action runs, so the calls of a nested fire come after
        // the call that started it, as in a1, a11.
        log->push_back(name + std::to_string(value));
        // Calling an empty std::function throws std::bad_function_call, so a handler without an
        // action stops here.
        if (action)
            action(value);
    }
    // Has the signature of onEvent, so a probe built with it matches in type and object and
    // differs in the function alone.
    void onOther(int) { log->push_back(name + "-other"); }
};

// Counts subscriptions and probes alike: a remove that finds a match adds 2, one that finds
// nothing adds 1.
int g_destroyed = 0;

// A method delegate that counts its destructions (probes are of the same type, so they compare).
class cCountedDelegate : public MethodDelegate1<sHandler, void, int>
{
public:
    using Base = MethodDelegate1<sHandler, void, int>;
    using Base::Base;
    ~cCountedDelegate() override { ++g_destroyed; }
};

using EventList = DelegateList<iDelegate1<void, int>>;

// Returns a new delegate for add or remove, which take over its deletion. The handler comes by
// non-const reference because its address is stored: a temporary will not bind, and the handler
// must stay in place while subscribed. Two calls with the same handler give separate but equal
// delegates.
iDelegate1<void, int>* make(sHandler& h)
{
    return new cCountedDelegate(&h, &sHandler::onEvent);
}

class DelegateListTest : public testing::Test
{
protected:
    // The counter is global and has to be reset for each test. The log needs no reset, since
    // googletest makes a new fixture object for each test.
    void SetUp() override { g_destroyed = 0; }

    sHandler handler(const std::string& name) { return sHandler{name, &log, {}}; }

    std::vector<std::string> log;
};

} // namespace

// ---------------------------------------------------------------- DelegateList

TEST_F(DelegateListTest, NewListIsEmptyAndFireDoesNothing)
{
    EventList list;
    EXPECT_TRUE(list.isEmpty());
    list.fire(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(DelegateListTest, FiresInSubscriptionOrderOncePerFire)
{
    sHandler a = handler("a"), b = handler("b"), c = handler("c");
    EventList list;
    list.add(make(a));
    list.add(make(b));
    list.add(make(c));
    EXPECT_FALSE(list.isEmpty());
    list.fire(1);
    // The first fire put the delegates back in the order it called them, so the second repeats a,
    // b, c.
    list.fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "a2", "b2", "c2"}));
}

TEST_F(DelegateListTest, AddNullIsIgnored)
{
    EventList list;
    // If the null were stored, isEmpty would be false and the fire below would have to call
    // through it.
    list.add(nullptr);
    EXPECT_TRUE(list.isEmpty());
    list.fire(1);
}

TEST_F(DelegateListTest, FireTakesTheInvokeArguments)
{
    struct sPair
    {
        std::string got;
        void on(const std::string& text, int n) { got += text + std::to_string(n); }
    } p;
    DelegateList<iDelegate2<void, const std::string&, int>> list;
    list.add(new MethodDelegate2<sPair, void, const std::string&, int>(&p, &sPair::on));
    // The literal converts to the std::string parameter. The target gathers x1 from this call and
    // y2 from the next.
    list.fire("x", 1);
    list.fire(std::string("y"), 2);
    EXPECT_EQ(p.got, "x1y2");

    DelegateList<iDelegate0<void>> empty;
    g_staticCalls = 0;
    empty.add(new StaticDelegate0<void>(&staticA));
    empty.fire();
    EXPECT_EQ(g_staticCalls, 1);
}

TEST_F(DelegateListTest, RemoveDeletesMatchAndProbe)
{
    sHandler a = handler("a"), b = handler("b");
    EventList list;
    list.add(make(a));
    list.add(make(b));
    // The probe only describes the subscription to drop. The list deletes it as well, so the
    // caller must not use that pointer afterwards.
    list.remove(make(a));
    EXPECT_EQ(g_destroyed, 2); // the subscribed delegate and the probe
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b1"}));
}

TEST_F(DelegateListTest, RemoveWithoutMatchDeletesOnlyTheProbe)
{
    sHandler a = handler("a"), b = handler("b");
    EventList list;
    list.add(make(a));
    list.remove(make(b));
    EXPECT_EQ(g_destroyed, 1);
    list.remove(nullptr);
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
}

TEST_F(DelegateListTest, RemoveWithOtherMemberFunctionRemovesNothing)
{
    sHandler a = handler("a");
    EventList list;
    list.add(make(a));
    list.remove(new cCountedDelegate(&a, &sHandler::onOther));
    EXPECT_EQ(g_destroyed, 1);
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
}

TEST_F(DelegateListTest, RemoveTakesOnlyTheFirstEqualSubscription)
{
    sHandler a = handler("a"), b = handler("b");
    EventList list;
    list.add(make(a));
    list.add(make(b));
    // One handler may be subscribed twice, as two equal delegates. After the removal b comes
    // before a, which shows that the earlier of the two went.
    list.add(make(a));
    list.remove(make(a));
    EXPECT_EQ(g_destroyed, 2);
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1"}));
    list.remove(make(a));
    // The comma operator fires first and then reads the size: two earlier entries plus b2 make 3,
    // so no a is subscribed any more.
    EXPECT_TRUE((list.fire(2), log.size() == 3u));
    EXPECT_EQ(log.back(), "b2");
}

TEST_F(DelegateListTest, RemoveWithTheSubscribedPointerItselfDeletesOnce)
{
    sHandler a = handler("a");
    EventList list;
    iDelegate1<void, int>* d = make(a);
    list.add(d);
    // Match and probe are one object here, so remove has to notice this. Deleting both separately
    // would free it twice.
    list.remove(d);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(DelegateListTest, DestroyingTheListDeletesItsDelegates)
{
    sHandler a = handler("a"), b = handler("b");
    {
        EventList list;
        list.add(make(a));
        list.add(make(b));
        list.add(make(a));
        EXPECT_EQ(g_destroyed, 0);
    }
    EXPECT_EQ(g_destroyed, 3);
}

TEST_F(DelegateListTest, ClearDeletesEverything)
{
    sHandler a = handler("a"), b = handler("b");
    EventList list;
    list.add(make(a));
    list.add(make(b));
    list.clear();
    EXPECT_EQ(g_destroyed, 2);
    EXPECT_TRUE(list.isEmpty());
    // The handlers a and b are still alive, so the empty log shows that the subscriptions are gone
    // and not just their targets.
    list.fire(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(DelegateListTest, HandlerAddedDuringFireIsCalledFromTheNextFire)
{
    EventList list;
    sHandler a = handler("a"), b = handler("b"), late = handler("late");
    bool added = false;
    a.action = [&](int) {
        if (!added) {
            added = true;
            // a is already back in registered, so late is appended right behind it. b follows when
            // its turn comes, which gives a, late, b.
            list.add(make(late));
        }
    };
    list.add(make(a));
    list.add(make(b));
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    list.fire(2);
    // Appended to registered behind the delegates already called, ahead of those still waiting.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "late2", "b2"}));
}

// When a runs, it is back in registered while b and c wait in working, so remove has to search
// working too. b is deleted before its turn, and the fire goes on with c.
TEST_F(DelegateListTest, HandlerRemovingAWaitingDelegateStopsAndDeletesIt)
{
    EventList list;
    sHandler a = handler("a"), b = handler("b"), c = handler("c");
    a.action = [&](int) { list.remove(make(b)); };
    list.add(make(a));
    list.add(make(b));
    list.add(make(c));
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1"}));
    EXPECT_EQ(g_destroyed, 2); // b's delegate and the probe
    list.fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1", "a2", "c2"}));
    EXPECT_EQ(g_destroyed, 3); // a's second removal probe matched nothing
}

// a is back in registered when b removes it, so the running fire is not disturbed and still
// reaches c. On the second fire the probe from b finds no match.
TEST_F(DelegateListTest, HandlerRemovingAnAlreadyCalledDelegate)
{
    EventList list;
    sHandler a = handler("a"), b = handler("b"), c = handler("c");
    b.action = [&](int) { list.remove(make(a)); };
    list.add(make(a));
    list.add(make(b));
    list.add(make(c));
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1"}));
    EXPECT_EQ(g_destroyed, 2);
    list.fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "b2", "c2"}));
}

TEST_F(DelegateListTest, HandlerRemovingItself)
{
    EventList list;
    sHandler a = handler("a"), b = handler("b"), c = handler("c");
    // The delegate is deleted while its own invoke is on the stack, so neither invoke nor fire may
    // touch it once the handler returns. The handler and its lambda belong to the test and stay
    // valid.
    b.action = [&](int) { list.remove(make(b)); };
    list.add(make(a));
    list.add(make(b));
    list.add(make(c));
    list.fire(1);
    EXPECT_EQ(g_destroyed, 2); // deleted at once, while its handler ran
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1"}));
    list.fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

TEST_F(DelegateListTest, LastHandlerRemovingItselfEmptiesTheList)
{
    EventList list;
    sHandler a = handler("a");
    a.action = [&](int) { list.remove(make(a)); };
    list.add(make(a));
    list.fire(1);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(g_destroyed, 2);
}

TEST_F(DelegateListTest, NestedFireCallsTheAlreadyCalledAndLeavesTheRestSubscribed)
{
    EventList list;
    sHandler a = handler("a"), b = handler("b"), c = handler("c");
    int depth = 0;
    bool fired = false;
    a.action = [&](int value) {
        if (!fired) {
            fired = true;
            ++depth;
            // The value tells the levels apart: 1 outside becomes 11 inside. The flag fired keeps
            // the second call of a from firing again without end.
            list.fire(value + 10);
            --depth;
        }
    };
    list.add(make(a));
    list.add(make(b));
    list.add(make(c));
    list.fire(1);
    // The nested fire calls a (already called by the outer fire) again; b and c are moved back
    // to registered uncalled and the outer fire ends.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a11"}));
    log.clear();
    // b and c went back to registered first, and a was appended behind them when the nested fire
    // called it, hence b, c, a.
    list.fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b2", "c2", "a2"}));
    EXPECT_EQ(g_destroyed, 0);
}

// When b fires, registered holds a and b while c waits in working. The nested fire calls a and b
// with 5 and leaves c uncalled at the front, so the next order is c, a, b.
TEST_F(DelegateListTest, NestedFireFromALaterHandler)
{
    EventList list;
    sHandler a = handler("a"), b = handler("b"), c = handler("c");
    bool fired = false;
    b.action = [&](int) {
        if (!fired) {
            fired = true;
            list.fire(5);
        }
    };
    list.add(make(a));
    list.add(make(b));
    list.add(make(c));
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a5", "b5"}));
    log.clear();
    list.fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"c2", "a2", "b2"}));
}

// The early return must leave working alone. A nested fire that has something to call ends the
// outer one, but here the outer fire still goes on to b and c.
TEST_F(DelegateListTest, FireWithNothingRegisteredDoesNothingEvenWithDelegatesWaiting)
{
    EventList list;
    sHandler a = handler("a"), b = handler("b"), c = handler("c");
    bool fired = false;
    a.action = [&](int) {
        list.remove(make(a)); // registered is now empty, b and c wait in working
        if (!fired) {
            fired = true;
            list.fire(9); // nothing registered: returns at once
        }
    };
    list.add(make(a));
    list.add(make(b));
    list.add(make(c));
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1"}));
    log.clear();
    list.fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b2", "c2"}));
}

TEST_F(DelegateListTest, NestedFireWithRemoveInside)
{
    EventList list;
    sHandler a = handler("a"), b = handler("b"), c = handler("c");
    bool fired = false;
    b.action = [&](int) {
        if (!fired) {
            fired = true;
            list.fire(5); // calls a and b again; c waits in registered uncalled
            list.remove(make(c));
            // Deletes b's delegate while the outer call of b is still running. With c gone too,
            // only a is left; the 4 destructions are two subscriptions and two probes.
            list.remove(make(b));
        }
    };
    list.add(make(a));
    list.add(make(b));
    list.add(make(c));
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a5", "b5"}));
    EXPECT_EQ(g_destroyed, 4);
    log.clear();
    list.fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
}

// clear has to empty working as well as registered, or b would still be called. It also deletes
// the delegate of a during its own call; no probe is involved, so the count is 2.
TEST_F(DelegateListTest, ClearDuringFireEndsTheFire)
{
    EventList list;
    sHandler a = handler("a"), b = handler("b");
    a.action = [&](int) { list.clear(); };
    list.add(make(a));
    list.add(make(b));
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(g_destroyed, 2);
    EXPECT_TRUE(list.isEmpty());
}

// The list goes away while its fire is on the stack, so after the handler returns fire has to know
// this before it reads any member.
TEST_F(DelegateListTest, HandlerMayDestroyTheList)
{
    auto list = std::make_unique<EventList>();
    sHandler a = handler("a"), b = handler("b");
    a.action = [&](int) { list.reset(); };
    list->add(make(a));
    list->add(make(b));
    list->fire(1);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(g_destroyed, 2);
}

// The first call of b starts the nested fire and the second destroys the list. Both fire calls
// then return into a list that is gone, so the outer one has to learn of it too. All three
// delegates are deleted, c without having been called.
TEST_F(DelegateListTest, HandlerMayDestroyTheListInsideANestedFire)
{
    auto list = std::make_unique<EventList>();
    sHandler a = handler("a"), b = handler("b"), c = handler("c");
    int calls = 0;
    b.action = [&](int) {
        if (++calls == 1)
            list->fire(5);
        else
            list.reset();
    };
    list->add(make(a));
    list->add(make(b));
    list->add(make(c));
    list->fire(1);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a5", "b5"}));
    EXPECT_EQ(g_destroyed, 3);
}

// The exception passes through fire to the caller, and the waiting c has to go back to registered
// or later fires would miss it. The next order is a, b, c: waiting delegates go behind the called
// ones here, while a nested fire puts them in front.
TEST_F(DelegateListTest, ThrowingHandlerKeepsEveryDelegateSubscribed)
{
    EventList list;
    sHandler a = handler("a"), b = handler("b"), c = handler("c");
    bool thrown = false;
    b.action = [&](int) {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("handler failed");
        }
    };
    list.add(make(a));
    list.add(make(b));
    list.add(make(c));
    EXPECT_THROW(list.fire(1), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    log.clear();
    list.fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "c2"}));
    EXPECT_EQ(g_destroyed, 0);
}

TEST_F(DelegateListTest, IsEmptyCountsWaitingDelegates)
{
    EventList list;
    sHandler a = handler("a"), b = handler("b");
    bool sawNonEmpty = false;
    a.action = [&](int) {
        list.remove(make(a)); // registered empty, b waits in working
        sawNonEmpty = !list.isEmpty();
    };
    list.add(make(a));
    list.add(make(b));
    list.fire(1);
    EXPECT_TRUE(sawNonEmpty);
    // After the fire b is back in registered, so removing it leaves both queues empty.
    list.remove(make(b));
    EXPECT_TRUE(list.isEmpty());
}
