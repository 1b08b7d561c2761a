#pragma once

#include "engine/base/Delegate.h"

#include <cstddef>
#include <deque>
#include <type_traits>
#include <utility>

namespace detail {

// Finds the iDelegate<R, Args...> core of a delegate interface (the interface itself or a base).
template <class R, class... Args>
iDelegate<R, Args...>* delegateCoreOf(iDelegate<R, Args...>*);

template <class Interface, class Core>
class DelegateListImpl;

// The owner of the delegates subscribed to one event. Keeps two lists of owned delegates:
// registered (subscription order) and working (still to be called by the fire in progress).
template <class Interface, class R, class... Args>
class DelegateListImpl<Interface, iDelegate<R, Args...>>
{
public:
    DelegateListImpl() = default;
    ~DelegateListImpl()
    {
        // A handler may destroy the list that is calling it: tell the fire in progress.
        if (m_destroyedFlag)
            *m_destroyedFlag = true;
        if (!m_registered.empty() || !m_working.empty())
            clear();
    }
    DelegateListImpl(const DelegateListImpl&) = delete;
    DelegateListImpl& operator=(const DelegateListImpl&) = delete;

    // Takes ownership and appends to registered; a null pointer is ignored. A delegate added
    // during a fire is first called by the next fire.
    void add(Interface* delegate)
    {
        if (!delegate)
            return;
        try {
            m_registered.push_back(delegate);
        } catch (...) {
            delete delegate;
            throw;
        }
    }

    // Takes ownership of the probe; removes and deletes the first delegate equal to it, searching
    // registered and then working from the front; then deletes the probe.
    void remove(Interface* probe)
    {
        if (!probe)
            return;
        Interface* found = nullptr;
        try {
            found = take(m_registered, *probe);
            if (!found)
                found = take(m_working, *probe);
        } catch (...) {
            delete probe;
            throw;
        }
        if (found != probe)
            delete found;
        delete probe;
    }

    // Calls every registered delegate with the arguments, in subscription order. Handlers may add,
    // remove (themselves included), clear, fire again or destroy the list while it runs.
    void fire(Args... args)
    {
        if (m_registered.empty())
            return;
        std::swap(m_registered, m_working);

        bool destroyed = false;
        bool* const outerFlag = m_destroyedFlag;
        m_destroyedFlag = &destroyed;
        try {
            while (!m_working.empty()) {
                Interface* delegate = m_working.front();
                m_registered.push_back(delegate);
                m_working.pop_front();
                delegate->invoke(args...);
                if (destroyed) {
                    // The list is gone: touch nothing of it, tell the enclosing fire.
                    if (outerFlag)
                        *outerFlag = true;
                    return;
                }
            }
        } catch (...) {
            if (destroyed) {
                if (outerFlag)
                    *outerFlag = true;
                throw;
            }
            // Nothing is lost: the delegates not yet called stay subscribed, after the called ones.
            while (!m_working.empty()) {
                m_registered.push_back(m_working.front());
                m_working.pop_front();
            }
            m_destroyedFlag = outerFlag;
            throw;
        }
        m_destroyedFlag = outerFlag;
    }

    // Deletes every delegate of registered, then of working, and empties both lists. Safe from a
    // handler: the fire in progress finds working empty and ends.
    void clear()
    {
        std::deque<Interface*> registered;
        std::deque<Interface*> working;
        registered.swap(m_registered);
        working.swap(m_working);
        for (Interface* delegate : registered)
            delete delegate;
        for (Interface* delegate : working)
            delete delegate;
    }

    // True when both lists are empty (no delegate subscribed, none waiting).
    bool isEmpty() const { return m_registered.empty() && m_working.empty(); }

    // Subscribed delegates, those waiting in a fire in progress included.
    std::size_t size() const { return m_registered.size() + m_working.size(); }

private:
    static Interface* take(std::deque<Interface*>& list, const Interface& probe)
    {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (probe.isEqual(**it)) {
                Interface* found = *it;
                list.erase(it);
                return found;
            }
        }
        return nullptr;
    }

    std::deque<Interface*> m_registered;
    std::deque<Interface*> m_working;
    bool* m_destroyedFlag = nullptr; // set by the innermost fire in progress
};

} // namespace detail

// DelegateList<Interface>: Interface is a delegate interface such as iDelegate1<void, int>;
// fire takes the arguments of its invoke.
template <class Interface>
class DelegateList
    : public detail::DelegateListImpl<Interface, std::remove_pointer_t<decltype(detail::delegateCoreOf(
                                                     static_cast<Interface*>(nullptr)))>>
{
};
