#pragma once

#include "engine/base/Exception.h"

// One live instance of T at a time, reachable through getInstance(); a second construction throws.
template <class T>
class Singleton
{
public:
    // The downcast is made here, not in the constructor: while Singleton<T> is being constructed the
    // object is not yet a T, and casting `this` to T* then is undefined behaviour.
    static T* getInstance() { return static_cast<T*>(s_instance); }

protected:
    Singleton()
    {
        if (s_instance)
            throw Debug::Exception("Object already exists.");
        s_instance = this;
    }
    virtual ~Singleton() { s_instance = nullptr; }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline Singleton* s_instance = nullptr;
};
