#pragma once

#include <typeinfo>
#include <utility>

// Type-erased callbacks. One variadic core per kind; the named types of the system
// (iDelegate0 ... iDelegate6, MethodDelegate0 ... MethodDelegate6, StaticDelegate0) are aliases of it,
// so iDelegate1<void, int> and iDelegate<void, int> are the same type.

// A callback taking Args and returning R. Virtual operations in slot order: destructor, invoke, isEqual.
template <class R, class... Args>
class iDelegate
{
public:
    using Result = R;

    virtual ~iDelegate() = default;
    // Calls the target.
    virtual R invoke(Args... args) = 0;
    // True when `other` has the same dynamic type and the same target.
    virtual bool isEqual(const iDelegate& other) const = 0;
};

// Bound to an object and one of its member functions.
template <class C, class R, class... Args>
class MethodDelegate : public iDelegate<R, Args...>
{
public:
    using Method = R (C::*)(Args...);

    MethodDelegate(C* object, Method method) : m_object(object), m_method(method) {}

    // Reads the delegate's fields before entering the target and never touches the delegate
    // afterwards, so the target may delete this delegate (unsubscribe itself).
    R invoke(Args... args) override
    {
        C* const object = m_object;
        const Method method = m_method;
        return (object->*method)(std::forward<Args>(args)...);
    }

    // Equal to a method delegate of exactly this type (same C and signature) with the same object
    // pointer and an equal member-function pointer.
    bool isEqual(const iDelegate<R, Args...>& other) const override
    {
        // A checked cast: the compiler then never sees a member read past a smaller delegate.
        const auto* o = dynamic_cast<const MethodDelegate*>(&other);
        return o && typeid(other) == typeid(*this) && o->m_object == m_object && o->m_method == m_method;
    }

    C* getObject() const { return m_object; }
    Method getMethod() const { return m_method; }

private:
    C* m_object;
    Method m_method;
};

// Bound to a plain function.
template <class R, class... Args>
class StaticDelegate : public iDelegate<R, Args...>
{
public:
    using Function = R (*)(Args...);

    explicit StaticDelegate(Function function) : m_function(function) {}

    R invoke(Args... args) override
    {
        const Function function = m_function;
        return function(std::forward<Args>(args)...);
    }

    // Equal to a static delegate of exactly this type with the same function pointer.
    bool isEqual(const iDelegate<R, Args...>& other) const override
    {
        const auto* o = dynamic_cast<const StaticDelegate*>(&other);
        return o && typeid(other) == typeid(*this) && o->m_function == m_function;
    }

    Function getFunction() const { return m_function; }

private:
    Function m_function;
};

// The named interfaces (there is no four- or five-argument form).
template <class R>
using iDelegate0 = iDelegate<R>;
template <class R, class A1>
using iDelegate1 = iDelegate<R, A1>;
template <class R, class A1, class A2>
using iDelegate2 = iDelegate<R, A1, A2>;
template <class R, class A1, class A2, class A3>
using iDelegate3 = iDelegate<R, A1, A2, A3>;
template <class R, class A1, class A2, class A3, class A4, class A5, class A6>
using iDelegate6 = iDelegate<R, A1, A2, A3, A4, A5, A6>;

// The named method delegates.
template <class C, class R>
using MethodDelegate0 = MethodDelegate<C, R>;
template <class C, class R, class A1>
using MethodDelegate1 = MethodDelegate<C, R, A1>;
template <class C, class R, class A1, class A2>
using MethodDelegate2 = MethodDelegate<C, R, A1, A2>;
template <class C, class R, class A1, class A2, class A3>
using MethodDelegate3 = MethodDelegate<C, R, A1, A2, A3>;
template <class C, class R, class A1, class A2, class A3, class A4, class A5, class A6>
using MethodDelegate6 = MethodDelegate<C, R, A1, A2, A3, A4, A5, A6>;

// The named static delegate.
template <class R>
using StaticDelegate0 = StaticDelegate<R>;
