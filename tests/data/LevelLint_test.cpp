// Every shipped level of both campaigns passes the level lint: a test per level folder found, so that
// a new level is linted without a change here, failing with each fault the lint names.
#include "tests/data/ShippedLevels.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class ShippedLevelLint : public LevelCheckRun, public ::testing::WithParamInterface<test::sLevel>
{
};

TEST_P(ShippedLevelLint, HasNoFault)
{
    const test::sLevel& level = GetParam();
    const int status = run(DATA_FOLDER, std::string(level.campaign) + " " + level.number + " --lint");
    if (status == 1)
    {
        std::istringstream faults(output);
        for (std::string fault; std::getline(faults, fault);)
            ADD_FAILURE() << fault;
    }
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(output, "no faults\n");
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelLint, ::testing::ValuesIn(test::shippedLevels(DATA_FOLDER)),
                         [](const ::testing::TestParamInfo<test::sLevel>& shipped) {
                             return std::string(shipped.param.campaign) + "_" + shipped.param.number;
                         });

} // namespace
