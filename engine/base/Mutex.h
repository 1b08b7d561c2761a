#pragma once

#include <mutex>

// The engine mutex: re-entrant, every lock needs its unlock.
class cMutex
{
public:
    cMutex() = default;
    cMutex(const cMutex&) = delete;
    cMutex& operator=(const cMutex&) = delete;

    bool lock()
    {
        m_mutex.lock();
        return true;
    }
    bool unlock()
    {
        m_mutex.unlock();
        return true;
    }

private:
    std::recursive_mutex m_mutex;
};

// Holds a cMutex for the lifetime of the scope, also when an exception leaves it.
class cScopedLock
{
public:
    explicit cScopedLock(cMutex* mutex) : m_mutex(mutex) { m_mutex->lock(); }
    explicit cScopedLock(cMutex& mutex) : cScopedLock(&mutex) {}
    ~cScopedLock() { m_mutex->unlock(); }
    cScopedLock(const cScopedLock&) = delete;
    cScopedLock& operator=(const cScopedLock&) = delete;

private:
    cMutex* m_mutex;
};
