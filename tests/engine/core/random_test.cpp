/*
 * Checks that equal seeds repeat the same draws and that both kinds of Range keep to their ends.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(Random, SameSeedGivesSameSequence) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    }
}

// A thousand draws from three values make a missing one practically impossible. An empty range
// such as 5 to 5 returns its lower end.
TEST(Random, IntegerRangeExcludesItsUpperEnd) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(random.Range(1, 4));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(random.Range(5, 5), 5);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random random(9);
    for (int i = 0; i < 1000; ++i) {
        const float value = random.Range(-0.5f, 0.5f);
        EXPECT_GE(value, -0.5f);
        EXPECT_LE(value, 0.5f);
    }
}

}  // namespace
}  // namespace engine
