#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Euler, AppliesZThenXThenY) {
    // z first leaves the forward axis alone and x tilts it up, so y no longer turns it.
    EXPECT_TRUE(NearlyEqual(FromEuler({-90.0f, 90.0f, 45.0f}) * kForward, kUp));
    // z first turns the right axis up, where y then leaves it.
    EXPECT_TRUE(NearlyEqual(FromEuler({0.0f, 90.0f, 90.0f}) * kRight, kUp));
    EXPECT_TRUE(NearlyEqual(FromEuler({0, 90, 0}) * kForward, kRight));
    EXPECT_TRUE(NearlyEqual(FromEuler({-90, 0, 0}) * kForward, kUp));
    EXPECT_TRUE(NearlyEqual(FromEuler({0, 0, 90}) * kRight, kUp));
}

TEST(Euler, RoundTripsThroughQuaternions) {
    for (const Vector3 degrees : {Vector3(10, 20, 30), Vector3(350, 100, 5), Vector3(45, 0, 270)}) {
        const Quaternion rotation = FromEuler(degrees);
        EXPECT_TRUE(NearlyEqual(FromEuler(ToEuler(rotation)), rotation))
            << degrees.x << "," << degrees.y;
    }
}

}  // namespace
}  // namespace engine
