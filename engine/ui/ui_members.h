#pragma once
// What the UI system lays out, draws and tints, learnt by registration: each canvas, button and
// world label joins while it is enabled on an active object and leaves when disabled or destroyed.
// The UI system offers this as a scene service for as long as it lives; with none nothing joins.

#include "engine/scene/registry.h"

namespace engine {

class Button;
class Canvas;
class WorldLabel;

struct UiMembers {
    Registry<Canvas> Canvases;
    Registry<Button> Buttons;
    Registry<WorldLabel> WorldLabels;
};

}  // namespace engine
