#pragma once

// A minimum and a maximum, read from text as "min,max"; used with int, unsigned int and float.
template <class T>
struct Range
{
    T min{};
    T max{};

    constexpr Range() = default;
    constexpr Range(T min_, T max_) : min(min_), max(max_) {}
};
