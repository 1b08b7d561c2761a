/*
 * Checks the mapping between enum values and their names, in both directions. Each test fills the
 * registry of one enum type, then looks names up with find or parse and prints values with toName
 * or joinEnumNames. The lookups differ when nothing matches: find returns the default it was
 * given, parse leaves its target as it was, and toName gives the number.
 */
#include "engine/base/EnumRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// Each test uses an enum type of its own, so the global registries do not interfere.
namespace {

enum class eAddTwice { Zero = 0, One = 1, Two = 2 };
enum class eParseEmpty { Zero = 0, One = 1, Two = 2 };
enum class eParseTrimmed { Zero = 0, Word = 1, Other = 2 };
enum class eCaseSensitive { Zero = 0, Word = 1, Upper = 2 };
// Seven is not registered by the test, so getting it back from find can only mean that the default
// was returned.
enum class eFindDefault { Zero = 0, One = 1, Seven = 7 };
enum class eJoin { Zero = 0, One = 1, Two = 2 };
enum class eUnknown { Zero = 0, One = 1, Unnamed = 5 };
enum class eEmptyName { Zero = 0, Blank = 1, Two = 2 };
enum eUnscoped { UNSCOPED_A = 3, UNSCOPED_B = 4 };

// Converts to std::string so that results compare with plain literals.
std::string name(const RBS::String& s)
{
    return s.toUtf8();
}

} // namespace

TEST(EnumRegistry, GetReturnsOneRegistryPerEnum)
{
    EXPECT_EQ(&EnumRegistry<eAddTwice>::get(), &EnumRegistry<eAddTwice>::get());
}

// The two directions keep their first entry independently. One goes on printing as a, while its
// second name b can still be looked up. Later Two prints as a although a still means One, so
// printing Two and reading it back gives One.
TEST(EnumRegistry, AddNeverReplacesAnEntry)
{
    auto& r = EnumRegistry<eAddTwice>::get();
    r.add(eAddTwice::One, "a");
    r.add(eAddTwice::One, "b");
    EXPECT_EQ(name(r.toName(eAddTwice::One)), "a");
    EXPECT_EQ(r.find("b", eAddTwice::Zero), eAddTwice::One);
    EXPECT_EQ(r.find("a", eAddTwice::Zero), eAddTwice::One);

    // A name registered already keeps meaning the first value; the second value gets it as its name.
    r.add(eAddTwice::Two, "a");
    EXPECT_EQ(r.find("a", eAddTwice::Zero), eAddTwice::One);
    EXPECT_EQ(name(r.toName(eAddTwice::Two)), "a");
}

TEST(EnumRegistry, ParseOfEmptyTextKeepsTheTarget)
{
    auto& r = EnumRegistry<eParseEmpty>::get();
    r.add(eParseEmpty::One, "one");
    // Two is not registered, so a write by parse would show up as a different value.
    eParseEmpty target = eParseEmpty::Two;
    r.parse(target, "");
    EXPECT_EQ(target, eParseEmpty::Two);
    r.parse(target, RBS::String());
    EXPECT_EQ(target, eParseEmpty::Two);
}

TEST(EnumRegistry, ParseOfEmptyTextTakesTheEmptyNameWhenRegistered)
{
    auto& r = EnumRegistry<eEmptyName>::get();
    r.add(eEmptyName::Blank, "");
    eEmptyName target = eEmptyName::Two;
    r.parse(target, "");
    EXPECT_EQ(target, eEmptyName::Blank);
}

TEST(EnumRegistry, ParseTrimsTheText)
{
    auto& r = EnumRegistry<eParseTrimmed>::get();
    r.add(eParseTrimmed::Word, "word");
    r.add(eParseTrimmed::Other, "other");
    eParseTrimmed target = eParseTrimmed::Zero;
    r.parse(target, " word ");
    EXPECT_EQ(target, eParseTrimmed::Word);
    // Tabs and line ends are trimmed as well as spaces.
    r.parse(target, "\tother\r\n");
    EXPECT_EQ(target, eParseTrimmed::Other);
    r.parse(target, "word");
    EXPECT_EQ(target, eParseTrimmed::Word);
}

// word and WORD are separate names with separate values, and Word matches neither: find gives the
// default and parse leaves Upper in place.
TEST(EnumRegistry, NamesAreCaseSensitive)
{
    auto& r = EnumRegistry<eCaseSensitive>::get();
    r.add(eCaseSensitive::Word, "word");
    r.add(eCaseSensitive::Upper, "WORD");
    EXPECT_EQ(r.find("Word", eCaseSensitive::Zero), eCaseSensitive::Zero);
    EXPECT_EQ(r.find("word", eCaseSensitive::Zero), eCaseSensitive::Word);
    EXPECT_EQ(r.find("WORD", eCaseSensitive::Zero), eCaseSensitive::Upper);

    eCaseSensitive target = eCaseSensitive::Upper;
    r.parse(target, "Word");
    EXPECT_EQ(target, eCaseSensitive::Upper);
}

TEST(EnumRegistry, FindOfUnregisteredNameReturnsTheDefault)
{
    auto& r = EnumRegistry<eFindDefault>::get();
    r.add(eFindDefault::One, "one");
    EXPECT_EQ(r.find("two", eFindDefault::Seven), eFindDefault::Seven);
    EXPECT_EQ(r.find("two", eFindDefault::Zero), eFindDefault::Zero);
    EXPECT_EQ(r.find("", eFindDefault::Seven), eFindDefault::Seven);
    EXPECT_EQ(r.find(" one", eFindDefault::Seven), eFindDefault::Seven); // find does not trim
    EXPECT_EQ(r.find("one", eFindDefault::Seven), eFindDefault::One);
}

// The order of registration plays no part, because std::set sorts by value: Two and Zero come out
// as zero, two. The separator stands between names only, so a single name has none.
TEST(EnumRegistry, JoinEnumNamesInAscendingValueOrder)
{
    auto& r = EnumRegistry<eJoin>::get();
    r.add(eJoin::Two, "two");
    r.add(eJoin::Zero, "zero");
    r.add(eJoin::One, "one");
    EXPECT_EQ(name(joinEnumNames(std::set<eJoin>{eJoin::Two, eJoin::Zero}, ", ")), "zero, two");
    EXPECT_EQ(name(joinEnumNames(std::set<eJoin>{eJoin::One}, ", ")), "one");
    EXPECT_EQ(name(joinEnumNames(std::set<eJoin>{eJoin::Two, eJoin::One, eJoin::Zero}, "")), "zeroonetwo");
    EXPECT_TRUE(joinEnumNames(std::set<eJoin>{}, ", ").isEmpty());
}

TEST(EnumRegistry, UnknownNameKeepsTheTargetAndAnUnnamedValuePrintsItsNumber)
{
    auto& r = EnumRegistry<eUnknown>::get();
    r.add(eUnknown::One, "one");
    eUnknown target = eUnknown::One;
    r.parse(target, " typo ");
    EXPECT_EQ(target, eUnknown::One);
    target = eUnknown::Zero;
    r.parse(target, "\tone\n");
    EXPECT_EQ(target, eUnknown::One);
    // 5 is the numeric value of Unnamed. A caller that must tell this fallback from a registered
    // name has to ask hasName.
    EXPECT_EQ(name(r.toName(eUnknown::Unnamed)), "5");
    EXPECT_FALSE(r.hasName(eUnknown::Unnamed));
    EXPECT_TRUE(r.hasName(eUnknown::One));
    EXPECT_EQ(name(joinEnumNames(std::set<eUnknown>{eUnknown::One, eUnknown::Unnamed}, ",")), "one,5");
}

TEST(EnumRegistry, UnscopedEnum)
{
    // A plain enum works like an enum class, and with the values 3 and 4 it also has no enumerator
    // for zero.
    auto& r = EnumRegistry<eUnscoped>::get();
    r.add(UNSCOPED_A, "a");
    r.add(UNSCOPED_B, "b");
    eUnscoped target = UNSCOPED_A;
    r.parse(target, "b");
    EXPECT_EQ(target, UNSCOPED_B);
    EXPECT_EQ(name(r.toName(UNSCOPED_A)), "a");
}
