#include "game/autoplay/autoplay_player.h"

#include <glm/geometric.hpp>
#include <vector>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/autoplay/throw_planner.h"
#include "game/frame/ball_records.h"
#include "game/frame/basket_records.h"
#include "game/frame/score_records.h"
#include "game/links/link_records.h"
#include "game/ui/finish.h"
#include "game/ui/get_battle_pass_item_window.h"
#include "game/ui/in_game.h"
#include "game/ui/menu.h"

namespace game {

namespace {

using engine::EcsExtensionsUtilities;

// Where drags start, in canvas units: the middle of the field, clear of every control.
constexpr engine::Vector2 kDragStart{540.0f, 1250.0f};
constexpr int kDragMoveFrames = 12;
constexpr int kDragHoldFrames = 3;
constexpr float kSettleSeconds = 0.6f;
// A ready ball is thrown after a short look, not in the frame it arrives.
constexpr float kAimSeconds = 0.25f;
// Balls come down into the ring on a slant: one aimed at its middle clips the near side, one
// aimed a little long drops in, off the back of the ring or the board.
constexpr float kAimPastMiddle = 0.3f;

bool IsOn(const engine::Ref<engine::Toggle>& toggle) {
    return toggle && toggle->IsOn();
}

int NumberOf(engine::Entity entity) {
    return EcsExtensionsUtilities::GetOrThrowException<NumberComponent>(entity).Number;
}

}  // namespace

AutoplayPlayer::AutoplayPlayer(GameStartup& startup, GameSceneContext& sceneContext,
                               const StaticDataProvider& staticData, const engine::UiSystem& ui,
                               AutoplaySettings settings)
    : _startup(startup),
      _sceneContext(sceneContext),
      _staticData(staticData),
      _ui(ui),
      _settings(settings),
      _random(settings.Seed) {}

engine::InputFrame AutoplayPlayer::NextFrame(float frameSeconds) {
    _frameSeconds = frameSeconds;
    if (_startup.InGameWorld() != _lastGame) {
        _lastGame = _startup.InGameWorld();
        _throwsThisGame = 0;
    }
    const CanvasContext& canvas = _sceneContext.Canvas;
    const bool menuSettled =
        HasSettled(canvas.Menu && IsOn(canvas.Menu->OnOffToggle), _menuSeconds, frameSeconds);
    const bool offerSettled = HasSettled(canvas.Finish && IsOn(canvas.Finish->WithADOnOffToggle),
                                         _offerSeconds, frameSeconds);
    const bool fullSettled = HasSettled(canvas.Finish && IsOn(canvas.Finish->WithoutADOnOffToggle),
                                        _fullFieldSeconds, frameSeconds);
    if (_script.empty()) {
        const bool acted =
            (menuSettled && PlanTapOn(canvas.Menu->StartGameButton)) ||
            (offerSettled && PlanTapOn(_continuedThisGame ? canvas.Finish->NoThanksButton
                                                          : canvas.Finish->ContinueButton)) ||
            (fullSettled && PlanTapOn(canvas.Finish->WithoutADContinueButton)) || PlanNextAction();
        _idleSeconds = acted ? 0.0f : _idleSeconds + frameSeconds;
        if (acted && offerSettled) {
            _continuedThisGame = !_continuedThisGame;
        }
    }
    if (_script.empty()) {
        return {};
    }
    const engine::InputFrame frame = _script.front();
    _script.pop_front();
    return frame;
}

bool AutoplayPlayer::HasSettled(bool shown, float& shownSeconds, float frameSeconds) {
    shownSeconds = shown ? shownSeconds + frameSeconds : 0.0f;
    return shownSeconds >= kSettleSeconds;
}

bool AutoplayPlayer::PlanNextAction() {
    const InGame* inGame = _sceneContext.Canvas.InGame.Get();
    if (inGame == nullptr || !IsOn(inGame->OnOffToggle) || _startup.InGameWorld() == nullptr) {
        return false;
    }
    if (const GetBattlePassItemWindow* reward = inGame->GetBattlePassItemWindow.Get();
        reward != nullptr && IsOn(reward->OnOffToggle)) {
        return PlanTapOn(reward->OkButton);
    }
    if (_settings.PauseEveryThrows > 0 && _throwsThisGame >= _settings.PauseEveryThrows) {
        _throwsThisGame = 0;
        return PlanTapOn(inGame->Pause);
    }
    return PlanThrow();
}

bool AutoplayPlayer::PlanTapOn(const engine::Ref<engine::Button>& button) {
    if (!button || !button->CanClick()) {
        return false;
    }
    const engine::UiLayout layout = engine::LayoutOf(button->Object());
    const engine::Vector4 centre =
        layout.Matrix * engine::Vector4(layout.Rect.Center(), 0.0f, 1.0f);
    Tap(_ui.CanvasToScreen(engine::Vector2(centre)));
    return true;
}

bool AutoplayPlayer::PlanThrow() {
    engine::World& world = *_startup.InGameWorld();
    auto& ready = world.GetFilter<ReadyForThrowingBallTag>();
    const GameStaticData& data = _staticData.GameStaticData;
    if (ready.IsEmpty()) {
        _readySeconds = 0.0f;
        return false;
    }
    const engine::Entity ball = ready.First();
    const engine::Transform& transform =
        *EcsExtensionsUtilities::GetOrThrowException<TransformLink>(ball).Transform;
    // The first ball of a game is ready while it still flies to its spot.
    if (glm::length(transform.Position() - data.DefaultBallSpawnPosition) > 1e-3f) {
        return false;
    }
    _readySeconds += _frameSeconds;
    if (_readySeconds < kAimSeconds) {
        return false;
    }
    const std::optional<int> stack = PickStack(NumberOf(ball));
    if (!stack) {
        return false;
    }
    const engine::Entity top = _startup.GetBasketField()->GetLatestBasket(*stack);
    const engine::Vector3 ring =
        EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(top)
            .Ring->Position();
    const auto* physics = _sceneContext.GetScene().GetService<engine::PhysicsWorld>();
    const engine::Vector3 gravity = physics != nullptr ? physics->Gravity() : engine::Vector3(0.0f);
    const engine::Vector3 along(ring.x - transform.Position().x, 0.0f,
                                ring.z - transform.Position().z);
    std::optional<engine::Vector3> delta = ThrowPlanner(data).TouchDeltaFor(
        transform.Position(), ring + kAimPastMiddle * glm::normalize(along), gravity);
    if (!delta) {
        return false;
    }
    if (_settings.NoiseDegrees > 0.0f) {
        const float perDegree = 1.0f / data.RotationSensitivity;
        delta->x += _random.Range(-_settings.NoiseDegrees, _settings.NoiseDegrees) * perDegree;
        delta->y += _random.Range(-_settings.NoiseDegrees, _settings.NoiseDegrees) * perDegree;
    }
    Drag(*delta);
    _readySeconds = 0.0f;
    ++_throwsThisGame;
    return true;
}

bool AutoplayPlayer::NoteWhetherRingsMove() {
    const BasketField& field = *_startup.GetBasketField();
    const auto stacks = static_cast<std::size_t>(_staticData.GameStaticData.StacksCount);
    bool moving = false;
    _lastRings.resize(stacks, engine::Vector3(0.0f));
    for (std::size_t stack = 0; stack < stacks; ++stack) {
        const int latest = field.GetLatestIndexInStack(static_cast<int>(stack));
        if (latest < 0) {
            continue;
        }
        const engine::Vector3 ring =
            EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(
                field.GetBasket(static_cast<int>(stack), latest))
                .Ring->Position();
        moving = moving || ring != _lastRings[stack];
        _lastRings[stack] = ring;
    }
    return moving;
}

std::optional<int> AutoplayPlayer::PickStack(int ballNumber) {
    // A player waits for the field to come to rest: a basket dropping in, a ring rising.
    if (NoteWhetherRingsMove()) {
        return std::nullopt;
    }
    const BasketField& field = *_startup.GetBasketField();
    const int maxBaskets = _staticData.GameStaticData.MaxBasketCountInStack;
    std::vector<int> best;
    int bestRank = 0;
    for (int stack = 0; stack < _staticData.GameStaticData.StacksCount; ++stack) {
        const int latest = field.GetLatestIndexInStack(stack);
        if (latest < 0) {
            continue;
        }
        const engine::Entity top = field.GetBasket(stack, latest);
        const auto& references =
            EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(top);
        if (top.Has<CloseStackBasketTag>() || top.Has<MergeTargetTag>() ||
            !references.GoalZone->IsEnabled()) {
            continue;
        }
        // Same number doubles, an empty basket takes it, else a lower stack has more room.
        const int number = NumberOf(top);
        const int rank = number == ballNumber ? 3 * maxBaskets
                         : number == 0        ? 2 * maxBaskets
                                              : maxBaskets - latest;
        if (rank > bestRank) {
            best.clear();
            bestRank = rank;
        }
        if (rank == bestRank) {
            best.push_back(stack);
        }
    }
    if (best.empty()) {
        return std::nullopt;
    }
    return best[static_cast<std::size_t>(_random.Range(0, static_cast<int>(best.size())))];
}

void AutoplayPlayer::Tap(engine::Vector2 pixels) {
    engine::InputFrame down;
    down.PointerDown = true;
    down.PointerHeld = true;
    down.PointerPosition = pixels;
    engine::InputFrame up;
    up.PointerUp = true;
    up.PointerPosition = pixels;
    _script.push_back(down);
    _script.push_back(up);
}

void AutoplayPlayer::Drag(const engine::Vector3& touchDelta) {
    const engine::Vector2 end = kDragStart - engine::Vector2(touchDelta);
    engine::InputFrame frame;
    frame.PointerDown = true;
    frame.PointerHeld = true;
    frame.PointerPosition = ToPixels(kDragStart);
    _script.push_back(frame);
    frame.PointerDown = false;
    for (int i = 1; i <= kDragMoveFrames + kDragHoldFrames; ++i) {
        const float share = std::min(1.0f, static_cast<float>(i) / kDragMoveFrames);
        frame.PointerPosition = ToPixels(kDragStart + (end - kDragStart) * share);
        _script.push_back(frame);
    }
    frame.PointerHeld = false;
    frame.PointerUp = true;
    _script.push_back(frame);
}

engine::Vector2 AutoplayPlayer::ToPixels(engine::Vector2 canvasPoint) const {
    return _ui.CanvasToScreen(canvasPoint);
}

}  // namespace game
