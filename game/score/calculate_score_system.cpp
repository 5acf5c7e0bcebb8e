/*
 * Takes each frame through three steps over shared entities: grant, countdown, then points. The
 * grant step only looks at the first AddScoreRequest; the points step reads the same one and
 * destroys it, so it must come last. The multiplier lives on an entity of its own, and points are
 * multiplied only while that entity exists.
 */
#include "game/score/calculate_score_system.h"

#include <limits>
#include <string>

#include "engine/ecs/world_extensions.h"
#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_tweens.h"
#include "game/links/required_part.h"
#include "game/score/time_span_text.h"
#include "game/ui/in_game.h"

namespace game {

namespace {

InGame& InGameOf(const GameSceneContext& sceneContext) {
    return Required(sceneContext.Canvas.InGame, "CanvasContext.InGame");
}

}  // namespace

// Four grants in one streak add 6, 8, 8 and 5 seconds, 27 in all, and each one after that adds 5
// more.
float CalculateScoreSystem::SecondsAdded(int updateTimes) {
    switch (updateTimes) {
        case 0:
            return 6.0f;
        case 1:
        case 2:
            return 8.0f;
        default:
            return 5.0f;
    }
}

void CalculateScoreSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _scoreFilter = &injector.GetFilter<ScoreComponent>();
    _addScoreFilter = &injector.GetFilter<AddScoreRequest>();
    _multiplierFilter = &injector.GetFilter<ScoreMultiplierComponent>();
    _sceneContext = &injector.Get<GameSceneContext>();
}

// A multiplier granted this frame already counts for the points of its own request, while one that
// runs out this frame no longer does.
void CalculateScoreSystem::Run() {
    PerformAddMultiplier();
    ProcessScoreMultiplierTime();
    PerformScoreAddition();
}

void CalculateScoreSystem::PerformAddMultiplier() {
    if (_addScoreFilter->IsEmpty()) {
        return;
    }
    // The entity is made before the grant is looked at, so a plain goal makes one too; with no
    // time left on it, the countdown later in the same frame removes it again.
    if (_multiplierFilter->IsEmpty()) {
        engine::WorldExtensions::NewEntityWith<ScoreMultiplierComponent>(*_world);
    }
    const int granted = _addScoreFilter->First().Get<AddScoreRequest>().AddMultiplier;
    if (granted < 2) {
        return;
    }
    auto& multiplier = _multiplierFilter->First().Get<ScoreMultiplierComponent>();
    // Read before the counter goes up: the first grant finds 0 and gets 6 seconds. Time piles up
    // while the multiplier is replaced, so x2 followed by x3 runs on as x3.
    const float added = SecondsAdded(multiplier.UpdateTimes);
    ShowBonus(granted);
    multiplier.Multiplier = granted;
    multiplier.TimeLeft += added;
    ++multiplier.UpdateTimes;
    ShowTimeLeft(multiplier.TimeLeft);
}

void CalculateScoreSystem::ProcessScoreMultiplierTime() {
    if (_multiplierFilter->IsEmpty()) {
        return;
    }
    const engine::Entity entity = _multiplierFilter->First();
    auto& multiplier = entity.Get<ScoreMultiplierComponent>();
    multiplier.TimeLeft -= _sceneContext->GetScene().Time().DeltaTime;
    ShowTimeLeft(multiplier.TimeLeft);
    if (multiplier.TimeLeft > 0.0f) {
        return;
    }
    multiplier.Multiplier = 0;
    multiplier.UpdateTimes = 0;
    entity.Destroy();
    engine::WorldExtensions::NewEntityWith<CheckParticlesRequest>(*_world);
    HideBonus();
}

void CalculateScoreSystem::PerformScoreAddition() {
    if (_addScoreFilter->IsEmpty()) {
        return;
    }
    if (_scoreFilter->IsEmpty()) {
        engine::WorldExtensions::NewEntityWith<ScoreComponent>(*_world);
    }
    const engine::Entity request = _addScoreFilter->First();
    // Copied out because the request is destroyed next; further requests wait for later frames.
    int value = request.Get<AddScoreRequest>().Value;
    request.Destroy();
    if (!_multiplierFilter->IsEmpty()) {
        value *= _multiplierFilter->First().Get<ScoreMultiplierComponent>().Multiplier;
    }
    // The test below compares with the room left instead of adding first: at 2147483640 the room
    // is 7, so 10 points end at 2147483647.
    int& score = _scoreFilter->First().Get<ScoreComponent>().Score;
    // The score stops at the largest int instead of wrapping round to a negative one.
    score = value > std::numeric_limits<int>::max() - score ? std::numeric_limits<int>::max()
                                                            : score + value;
    engine::Label& label = Required(InGameOf(*_sceneContext).Score, "InGame.Score");
    label.SetText(std::to_string(score));
    engine::Transform& transform = label.GetTransform();
    // Grows the label to 1.2 and back to an absolute scale of 1, 0.1 seconds each way.
    engine::TweenManager::Of(label.GetScene())
        .CreateSequence()
        .Append(engine::TransformTweens::Scale(transform, kPunchScale, kPunchSeconds))
        .Append(engine::TransformTweens::Scale(transform, 1.0f, kPunchSeconds));
}

void CalculateScoreSystem::ShowTimeLeft(float seconds) {
    engine::Label& label =
        Required(InGameOf(*_sceneContext).BonusLeftTimeLabel, "InGame.BonusLeftTimeLabel");
    if (seconds <= 0.0f) {
        label.SetText("00:00");
        label.Object().SetActive(false);
        return;
    }
    label.SetText(CountdownText(seconds));
    label.Object().SetActive(true);
}

void CalculateScoreSystem::ShowBonus(int multiplier) {
    engine::Label& label = Required(InGameOf(*_sceneContext).BonusLabel, "InGame.BonusLabel");
    label.SetText(std::string("x").append(std::to_string(multiplier)));
    engine::Transform& transform = label.GetTransform();
    // A label resting at full size is shrunk first so that a repeated bonus pops again; one that
    // HideBonus left at 0, or one caught in mid-tween, grows from where it is.
    if (transform.LocalScale() == engine::Vector3(1.0f)) {
        transform.SetLocalScale(engine::Vector3(0.0f));
    }
    engine::TweenManager::Of(label.GetScene())
        .CreateSequence()
        .Append(engine::TransformTweens::Scale(transform, 1.0f, kBonusAnimationSeconds)
                    .SetEase(engine::Ease::OutElastic))
        .Join(engine::UiTweens::Fade(label, 1.0f, kBonusAnimationSeconds));
}

// Leaves the label at scale 0 and transparent without deactivating it, so ShowBonus has to bring
// back both size and opacity.
void CalculateScoreSystem::HideBonus() {
    engine::Label& label = Required(InGameOf(*_sceneContext).BonusLabel, "InGame.BonusLabel");
    engine::TweenManager::Of(label.GetScene())
        .CreateSequence()
        .Append(engine::TransformTweens::Scale(label.GetTransform(), 0.0f, kBonusAnimationSeconds)
                    .SetEase(engine::Ease::InQuint))
        .Join(engine::UiTweens::Fade(label, 0.0f, kBonusAnimationSeconds));
}

}  // namespace game
