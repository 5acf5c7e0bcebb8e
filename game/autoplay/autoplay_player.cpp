/*
 * Plays the game through made-up pointer input. NextFrame advances the timers of the shown screens
 * and, when the queued script is empty, plans at most one action, a tap or a drag, which queues
 * several frames; each call then hands out one of them. For a throw, WatchStackTops notes the top
 * baskets, ThrowOrder ranks them from those notes, ThrowPlanner turns a target into a touch delta
 * and Drag queues it. ThrowOrder therefore relies on WatchStackTops having run first.
 */
#include "game/autoplay/autoplay_player.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/autoplay/throw_planner.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/link_records.h"
#include "game/records/score_records.h"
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
    // The pointer is only compared, never followed, so the old game's world may already be gone.
    if (_startup.InGameWorld() != _lastGame) {
        _lastGame = _startup.InGameWorld();
        _throwsThisGame = 0;
    }
    const CanvasContext& canvas = _sceneContext.Canvas;
    // The screen timers run before the script is looked at, so they also count frames in which
    // queued input still plays.
    const bool menuSettled =
        HasSettled(canvas.Menu && IsOn(canvas.Menu->OnOffToggle), _menuSeconds, frameSeconds);
    const bool offerSettled = HasSettled(canvas.Finish && IsOn(canvas.Finish->WithADOnOffToggle),
                                         _offerSeconds, frameSeconds);
    const bool fullSettled = HasSettled(canvas.Finish && IsOn(canvas.Finish->WithoutADOnOffToggle),
                                        _fullFieldSeconds, frameSeconds);
    if (_script.empty()) {
        // Short-circuiting lets at most one plan through; a tap on a button that cannot be clicked
        // returns false and the next choice is tried.
        const bool acted =
            (menuSettled && PlanTapOn(canvas.Menu->StartGameButton)) ||
            (offerSettled && PlanTapOn(_continuedThisGame ? canvas.Finish->NoThanksButton
                                                          : canvas.Finish->ContinueButton)) ||
            (fullSettled && PlanTapOn(canvas.Finish->WithoutADContinueButton)) || PlanNextAction();
        // Frames that play a queued script leave the idle time alone.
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

// One frame with the screen hidden returns the time to zero, so kSettleSeconds must pass in one
// unbroken showing.
bool AutoplayPlayer::HasSettled(bool shown, float& shownSeconds, float frameSeconds) {
    shownSeconds = shown ? shownSeconds + frameSeconds : 0.0f;
    return shownSeconds >= kSettleSeconds;
}

bool AutoplayPlayer::PlanNextAction() {
    const InGame* inGame = _sceneContext.Canvas.InGame.Get();
    if (inGame == nullptr || !IsOn(inGame->OnOffToggle) || _startup.InGameWorld() == nullptr) {
        return false;
    }
    // While the reward window is shown, its button is all that is tried, even with a ball ready.
    if (const GetBattlePassItemWindow* reward = inGame->GetBattlePassItemWindow.Get();
        reward != nullptr && IsOn(reward->OnOffToggle)) {
        return PlanTapOn(reward->OkButton);
    }
    // With PauseEveryThrows at 3, the first plan after the third throw taps Pause instead of
    // throwing.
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
    // The rectangle's centre is in the element's own space; the layout matrix takes it to canvas
    // units, with w = 1 so that translation applies.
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
    // Runs before the early returns, so that the baskets are also watched while no ball is ready
    // to throw.
    WatchStackTops();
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
    // An empty order leaves _readySeconds as it is, so the throw follows without a new wait once a
    // target has come to rest.
    const std::vector<int>& order = ThrowOrder(NumberOf(ball));
    if (order.empty()) {
        return false;
    }
    const auto* physics = _sceneContext.GetScene().GetService<engine::PhysicsWorld>();
    const engine::Vector3 gravity = physics != nullptr ? physics->Gravity() : engine::Vector3(0.0f);
    const ThrowPlanner planner(data);
    // The shift is horizontal and keeps the ring's height: from a ball at (0, 1, 0), a ring at (0,
    // 2, 4) is aimed at as (0, 2, 4.3). The ring must not be straight above or below the ball,
    // where there is no direction to normalize.
    const auto aimPoint = [&transform](const engine::Vector3& ring) {
        const engine::Vector3 along(ring.x - transform.Position().x, 0.0f,
                                    ring.z - transform.Position().z);
        return ring + kAimPastMiddle * glm::normalize(along);
    };
    // Out of reach of every drag, the first choice gets the throw that comes closest.
    std::optional<ThrowPlan> plan;
    // The order is not empty here, so the first pass always sets a plan; later ones replace it
    // only with a throw that goes through the ring.
    for (const int stack : order) {
        const ThrowPlan candidate = planner.PlanFor(
            transform.Position(), aimPoint(_tops[static_cast<std::size_t>(stack)].Ring), gravity);
        if (!plan || candidate.ThroughRing) {
            plan = candidate;
        }
        if (candidate.ThroughRing) {
            break;
        }
    }
    engine::Vector3 delta = plan->TouchDelta;
    if (_settings.NoiseDegrees > 0.0f) {
        // Turns degrees into touch units: at a sensitivity of 0.1, two degrees are 20 units.
        const float perDegree = 1.0f / data.RotationSensitivity;
        delta.x += _random.Range(-_settings.NoiseDegrees, _settings.NoiseDegrees) * perDegree;
        delta.y += _random.Range(-_settings.NoiseDegrees, _settings.NoiseDegrees) * perDegree;
    }
    Drag(delta);
    _readySeconds = 0.0f;
    ++_throwsThisGame;
    return true;
}

void AutoplayPlayer::WatchStackTops() {
    const BasketField& field = *_startup.GetBasketField();
    _tops.resize(static_cast<std::size_t>(_staticData.GameStaticData.StacksCount));
    for (std::size_t stack = 0; stack < _tops.size(); ++stack) {
        StackTop& seen = _tops[stack];
        const int latest = field.GetLatestIndexInStack(static_cast<int>(stack));
        const engine::Entity top =
            latest < 0 ? engine::Entity() : field.GetBasket(static_cast<int>(stack), latest);
        const engine::Vector3 ring =
            latest < 0 ? engine::Vector3(0.0f)
                       : EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(top)
                             .Ring->Position();
        // Compared before the old values are overwritten. The test is exact, so a basket counts as
        // at rest only when two looks in a row find the same ring position.
        seen.Moved = top != seen.Basket || ring != seen.Ring;
        seen.Basket = top;
        seen.Ring = ring;
    }
}

const std::vector<int>& AutoplayPlayer::ThrowOrder(int ballNumber) {
    const int maxBaskets = _staticData.GameStaticData.MaxBasketCountInStack;
    const BasketField& field = *_startup.GetBasketField();
    // Same number doubles, an empty basket takes it, else a lower stack has more room; 0 for a
    // stack that takes no ball now.
    const auto rankOf = [&](int stack) {
        const engine::Entity top = _tops[static_cast<std::size_t>(stack)].Basket;
        if (top.IsNull() || top.Has<CloseStackBasketTag>() || top.Has<MergeTargetTag>() ||
            !EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(top)
                 .GoalZone->IsEnabled()) {
            return 0;
        }
        // With four baskets at most, an equal number ranks 12, an empty basket 8, and other tops 4
        // down to 1 for latest indices 0 to 3, so the three groups never overlap.
        const int number = NumberOf(top);
        return number == ballNumber ? 3 * maxBaskets
               : number == 0        ? 2 * maxBaskets
                                    : maxBaskets - field.GetLatestIndexInStack(stack);
    };
    int bestRank = 0;
    _ranked.clear();
    for (int stack = 0; stack < static_cast<int>(_tops.size()); ++stack) {
        const int rank = rankOf(stack);
        // Moving stacks still raise the best rank, so the player waits for a better target to
        // settle rather than settling for a lesser one at rest.
        bestRank = std::max(bestRank, rank);
        if (rank > 0 && !_tops[static_cast<std::size_t>(stack)].Moved) {
            _ranked.emplace_back(rank, stack);
        }
    }
    // Better ranks first, stacks of one rank in order.
    std::sort(_ranked.begin(), _ranked.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    const auto ties = std::count_if(_ranked.begin(), _ranked.end(), [bestRank](const auto& entry) {
        return entry.first == bestRank;
    });
    _order.clear();
    if (ties == 0) {
        return _order;
    }
    // Ranks 8, 12, 12 and 3 for stacks 0 to 3 sort to stacks 1, 2, 0, 3 with two ties, so either 1
    // or 2 is drawn to the front.
    std::swap(_ranked.front(),
              _ranked[static_cast<std::size_t>(_random.Range(0, static_cast<int>(ties)))]);
    for (const auto& entry : _ranked) {
        _order.push_back(entry.second);
    }
    return _order;
}

// Press and release share one pixel but take separate frames, so the release lands on the button
// that was pressed.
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

// The pointer moves against the delta: (40, -100) ends the drag at (500, 1350). The script is 17
// frames: the press, 12 moves of a twelfth each, 3 held at the end, where the share is capped at
// 1, and the release.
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
