#pragma once
// For a component's OnEnable: joins one registry of the module that the scene offers as the
// service Members (a struct of registries), if the scene has that module; without it the
// component joins nothing.

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

namespace engine {

template <typename Members, typename T>
void JoinModule(T& member, Registry<T> Members::*registry, Membership& membership) {
    if (auto* members = member.GetScene().template GetService<Members>()) {
        (members->*registry).Join(member, membership);
    }
}

}  // namespace engine
