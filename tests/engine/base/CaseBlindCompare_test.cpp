/*
 * Checks compareCaseBlind on UTF-8 names in Latin, Cyrillic and Greek letters, running each pair
 * in both directions.
 */
#include "engine/base/CaseBlindCompare.h"

#include <gtest/gtest.h>

namespace {

RBS::String text(const char* utf8) { return RBS::String::fromUtf8(utf8); }

TEST(CaseBlindCompare, NamesInEveryScriptCompareWithoutRegardToCase)
{
    const struct
    {
        const char* a;
        const char* b;
        // The exact result expected, not just its sign. A name that is a prefix of the other sorts
        // first, and the empty string sorts before "a".
        int order;
    } cases[] = {
        {"Anna", "anna", 0},
        {"АННА", "анна", 0},
        {"Анна", "Анна", 0},
        {"ŁUKASZ", "łukasz", 0},
        {"DVOŘÁK", "dvořák", 0},
        {"ÉLODIE", "élodie", 0},
        {"ΈΛΕΝΑ", "έλενα", 0},
        {"Анна", "Анна Петровна", -1},
        {"Анна Петровна", "АННА", 1},
        {"Анна", "Ирина", -1},
        {"ирина", "АННА", 1},
        {"Łukasz", "Lukasz", 1},
        {"anna", "Anna-Maria", -1},
        {"", "", 0},
        {"", "a", -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(compareCaseBlind(text(c.a), text(c.b)), c.order) << c.a << " / " << c.b;
        // Swapping the arguments must negate the result, which sorting relies on.
        EXPECT_EQ(compareCaseBlind(text(c.b), text(c.a)), -c.order) << c.b << " / " << c.a;
    }
}

} // namespace
