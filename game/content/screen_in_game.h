#pragma once
// The in-game screen: score, progress bar, bonus, miss-throw counter, ball numbers, the drag
// hint, the layers of the marks over the field, the reward window; and the advert panel that
// plays over every screen.

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/toggle.h"
#include "game/content/scene_ui_builder.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"

namespace game {

// Where the waiting balls are in the scene, and the camera that shows them.
struct BallSpots {
    engine::Ref<engine::Camera> Camera;
    engine::Vector3 Current;
    engine::Vector3 Next;
};

// Fills InGame, CrossesContainer and PlusNumbersContainer of `canvas`, except
// InGame.ShowADAnimationToggle (BuildAdvertPanel).
void BuildInGameScreen(UiBuilder& ui, engine::Transform& parent, const StaticDataProvider& data,
                       const BallSpots& balls, CanvasContext& canvas);

// A full-screen advert stand-in shown while its toggle is on.
engine::Toggle& BuildAdvertPanel(UiBuilder& ui, engine::Transform& parent);

}  // namespace game
