/*
 * Checks the key table row by row: the codes run from 1 to 78 without gaps, so a row's code is its
 * index plus one.
 */
#include "engine/input/KeyTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(KeyTable, NamesTheKeysOneToSeventyEightInOrderEachWithItsOwnScanCodes)
{
    const auto keys = getKeyTable();
    ASSERT_EQ(keys.size(), 78u);
    // Main and second scan codes go into one set, so a clash between the two kinds fails as well.
    std::set<os::eScanCode> seen;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        EXPECT_EQ(int(keys[i].code), int(i) + 1);
        EXPECT_NE(keys[i].name[0], '\0') << "code " << i + 1;
        EXPECT_NE(keys[i].scanCode, os::eScanCode::Unknown) << "code " << i + 1;
        EXPECT_TRUE(seen.insert(keys[i].scanCode).second) << "code " << i + 1 << " shares its scan code";
        if (keys[i].otherScanCode != os::eScanCode::Unknown)
        {
            EXPECT_TRUE(seen.insert(keys[i].otherScanCode).second) << "code " << i + 1 << " shares its second scan code";
        }
    }
}

} // namespace
