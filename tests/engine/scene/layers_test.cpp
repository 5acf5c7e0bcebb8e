/*
 * Checks the two-way table between layer names and indices: Default holds 0, Add hands out the
 * next index or returns the one a name already has, and lookups of unknown names give -1 instead
 * of throwing.
 */
#include "engine/scene/layers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

TEST(Layers, DefaultIsLayerZero) {
    Layers layers;
    EXPECT_EQ(layers.IndexOf("Default"), 0);
    EXPECT_EQ(layers.NameOf(0), "Default");
    EXPECT_EQ(layers.Add("Default"), 0);
}

TEST(Layers, NewNamesTakeTheNextFreeIndexAndKeepIt) {
    Layers layers;
    EXPECT_EQ(layers.Add("Ball"), 1);
    EXPECT_EQ(layers.Add("Basket"), 2);
    EXPECT_EQ(layers.Add("Ball"), 1);
    EXPECT_EQ(layers.IndexOf("Basket"), 2);
    EXPECT_EQ(layers.NameOf(2), "Basket");
    EXPECT_EQ(layers.IndexOf("Net"), -1);
    EXPECT_EQ(layers.IndexOf(""), -1);
    // An index in range but not taken gives an empty name; one out of range throws.
    EXPECT_EQ(layers.NameOf(31), "");
}

TEST(Layers, ThrowsWhenAllAreTaken) {
    Layers layers;
    // Starts at 1 because Default already fills index 0.
    for (int i = 1; i < Layers::kCount; ++i) {
        EXPECT_EQ(layers.Add("layer" + std::to_string(i)), i);
    }
    EXPECT_THROW(layers.Add("one too many"), std::length_error);
    EXPECT_EQ(layers.Add("layer5"), 5);  // known names still resolve
}

TEST(Layers, RejectsBadInput) {
    Layers layers;
    EXPECT_THROW(layers.Add(""), std::invalid_argument);
    EXPECT_THROW(layers.NameOf(-1), std::out_of_range);
    EXPECT_THROW(layers.NameOf(Layers::kCount), std::out_of_range);
}

}  // namespace
}  // namespace engine
