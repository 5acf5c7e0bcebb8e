/*
 * Checks that random draws can be repeated, from a seed or from a saved state, and that they keep
 * to their ranges: whole numbers exclude the upper end, while floats may reach it.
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

// With 1000 draws from three values, missing one by chance is practically impossible. An empty
// range gives its lower end.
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

namespace engine {
namespace {

TEST(RandomStateTest, ASourceSetToAStateDrawsWhatTheOriginalDrawsNext) {
    Random original(11);
    for (int i = 0; i < 700; ++i) {
        original.Range(0, 100);
    }
    // The other seed ensures that only the restored state can make the two agree.
    Random copy(3);
    copy.SetState(original.State());
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(copy.Range(0, 1 << 30), original.Range(0, 1 << 30)) << "draw " << i;
    }
}

TEST(RandomStateTest, TextOfNoStateIsRefusedAndChangesNothing) {
    Random random(5);
    const std::string before = random.State();
    // The extra number at the end and the half state check that a partly readable text is refused
    // too.
    for (const std::string& text : {std::string(), std::string("1 2 3"), before + " 7",
                                    before.substr(0, before.size() / 2)}) {
        EXPECT_THROW(random.SetState(text), std::invalid_argument) << text.substr(0, 20);
        EXPECT_EQ(random.State(), before);
    }
}

}  // namespace
}  // namespace engine
