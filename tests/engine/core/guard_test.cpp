/*
 * Checks that RunGuarded turns an exception from a callback into a false result and a log entry
 * with the label and the message, while the caller carries on.
 */
#include "engine/core/guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

TEST(RunGuarded, LogsTheMessageAndEndsOnlyTheCallback) {
    LogCapture log;
    int after = 0;
    EXPECT_FALSE(RunGuarded("Ball.Update", [] { throw std::runtime_error("no rigid body"); }));
    ++after;
    EXPECT_TRUE(RunGuarded("Ball.Update", [&after] { ++after; }));
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(log.Contains("Ball.Update"));
    EXPECT_TRUE(log.Contains("no rigid body"));
}

}  // namespace
}  // namespace engine
