#pragma once

#include "engine/base/Exception.h"

// One live instance of T at a time, reachable through getInstance(); a second construction throws.
template <class T>
class Singleton
{
public:
    static T* getInstance() { return s_instance; }

protected:
    Singleton()
    {
        if (s_instance)
            throw Debug::Exception("Object already exists.");
        s_instance = static_cast<T*>(this);
    }
    virtual ~Singleton() { s_instance = nullptr; }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline T* s_instance = nullptr;
};
