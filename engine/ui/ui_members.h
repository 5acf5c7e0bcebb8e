#pragma once
// What the UI system lays out, draws and tints, learnt by registration: each canvas and button
// joins while it is enabled on an active object and leaves when disabled or destroyed. The UI
// system offers this as a scene service for as long as it lives; with none nothing joins.

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

namespace engine {

class Button;
class Canvas;

struct UiMembers {
    Registry<Canvas> Canvases;
    Registry<Button> Buttons;

    // For a member's OnEnable: joins the scene's UI system, if it has one.
    template <typename T>
    static void Join(T& member, Registry<T> UiMembers::*registry, Membership& membership) {
        if (auto* members = member.GetScene().template GetService<UiMembers>()) {
            (members->*registry).Join(member, membership);
        }
    }
};

}  // namespace engine
