// Handles that read dead once their target's lifetime ends, whatever reuses its slot later.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/lifetime.h"

namespace engine {
namespace {

// A target that Handle can follow: Life() hands out a handle to the lifetime stored inside the
// object, so destroying the object ends it.
struct Base {
    virtual ~Base() = default;
    LifeHandle Life() const { return Lifetime_.Handle(); }
    Lifetime Lifetime_;
};
struct Derived : Base {};

TEST(Lifetime, AHandleReadsAliveUntilItsLifetimeEnds) {
    auto owner = std::make_unique<Lifetime>();
    const LifeHandle handle = owner->Handle();
    EXPECT_TRUE(handle.IsAlive());
    owner.reset();
    EXPECT_FALSE(handle.IsAlive());
    // Null means there was no target at all, so a handle whose target has died is dead but not
    // null.
    EXPECT_FALSE(handle.IsNull());
}

TEST(Lifetime, EndingEarlyIsFinalAndLaterEndsDoNothing) {
    Lifetime owner;
    const LifeHandle handle = owner.Handle();
    owner.End();
    owner.End();
    EXPECT_FALSE(handle.IsAlive());
    // Once ended, a lifetime gives out null handles, so nobody can start following an owner that
    // is already finished.
    EXPECT_TRUE(owner.Handle().IsNull());
    EXPECT_FALSE(owner.Handle().IsAlive());
}

TEST(Lifetime, AReusedSlotNeverRevivesAnOldHandle) {
    std::vector<LifeHandle> gone;
    for (int i = 0; i < 4; ++i) {
        Lifetime shortLived;
        gone.push_back(shortLived.Handle());
    }
    // The four earlier lifetimes have ended, so their slots are free to be taken again. Starting
    // eight, twice as many, gives the reuse every chance to happen.
    std::vector<std::unique_ptr<Lifetime>> living;
    for (int i = 0; i < 8; ++i) {
        living.push_back(std::make_unique<Lifetime>());
    }
    for (const LifeHandle& handle : gone) {
        EXPECT_FALSE(handle.IsAlive());
    }
    for (const auto& owner : living) {
        EXPECT_TRUE(owner->Handle().IsAlive());
        // A new handle must also differ from each old one, or a comparison would mistake the new
        // owner for the one before.
        EXPECT_TRUE(std::find(gone.begin(), gone.end(), owner->Handle()) == gone.end());
    }
}

TEST(Lifetime, TheNullHandleIsNeverAlive) {
    EXPECT_TRUE(LifeHandle().IsNull());
    EXPECT_FALSE(LifeHandle().IsAlive());
    EXPECT_FALSE(Handle<Base>().Get());
    EXPECT_TRUE(Handle<Base>(nullptr) == nullptr);
}

TEST(Handle, GivesItsTargetOnlyWhileItLivesAndComparesByTarget) {
    auto target = std::make_unique<Derived>();
    const Handle<Derived> typed(target.get());
    const Handle<Base> base = typed;
    EXPECT_EQ(base.Get(), target.get());
    EXPECT_TRUE(base == Handle<Base>(*target));
    Derived other;
    EXPECT_FALSE(base == Handle<Base>(&other));
    target.reset();
    // Unlike LifeHandle, a Handle does read as null once its target has died.
    EXPECT_TRUE(typed.IsNull());
    EXPECT_TRUE(base.IsNull());
    EXPECT_FALSE(static_cast<bool>(base));
    // A dead handle still names the target it had, and converts as one.
    EXPECT_TRUE(Handle<Base>(typed) == base);
    EXPECT_FALSE(base == Handle<Base>());
}

// The handle points at a member but takes its lifetime from the owner. After End the bool still
// exists in memory, yet Get returns null, because the lifetime decides and not the memory.
TEST(Handle, MayPointIntoItsOwnerUnderTheOwnersLifetime) {
    struct Routine {
        bool Running = true;
        Lifetime Life;
    };
    auto routine = std::make_unique<Routine>();
    const Handle<bool> running(&routine->Running, routine->Life.Handle());
    *running.Get() = false;
    EXPECT_FALSE(routine->Running);
    routine->Life.End();
    EXPECT_EQ(running.Get(), nullptr);
}

}  // namespace
}  // namespace engine
