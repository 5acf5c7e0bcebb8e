#pragma once
// References to the scene's objects and screens that systems read, and the behaviour on which
// timed routines that must outlive an in-game world are started.

#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace game {

class AboutScreen;
class BallEffect;
class BattlePass;
class Finish;
class InGame;
class Menu;
class MonoEntity;
class RecordsScreen;
class Shop;
class TrajectoryBase;

struct CanvasContext {
    engine::Ref<engine::Canvas> Canvas;
    engine::Ref<engine::Image> Vignette;
    engine::Ref<engine::Label> HighScoreLabel;
    engine::Ref<engine::Label> CurrentScoreLabel;
    engine::Ref<game::BattlePass> BattlePass;
    engine::Ref<engine::RectTransform> CrossesContainer;
    engine::Ref<engine::RectTransform> PlusNumbersContainer;
    engine::Ref<game::Menu> Menu;
    engine::Ref<game::InGame> InGame;
    engine::Ref<game::Finish> Finish;
    engine::Ref<game::Shop> Shop;
    engine::Ref<game::RecordsScreen> Records;
    engine::Ref<game::AboutScreen> About;
};

class GameSceneContext : public engine::Component {
public:
    // The layer that only the miss-throw counter's camera draws.
    static constexpr const char* kMissThrowsBallLayer = "MissThrowsBall";

    engine::Ref<engine::LineRenderer> TrajectoryLineRenderer;
    engine::Ref<engine::Transform> BrakeLine;
    engine::Ref<TrajectoryBase> trajectory;
    engine::Ref<MonoEntity> Constraint;
    engine::Ref<engine::Transform> BackgroundContainer;
    engine::Ref<game::BallEffect> BallEffect;
    engine::Ref<engine::Transform> MissThrowsBallContainer;
    CanvasContext Canvas;
    engine::Ref<engine::Transform> PreviewBall;
};

}  // namespace game
