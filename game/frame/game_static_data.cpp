/*
 * Reads the game's tuning values from a JSON file into a GameStaticData. Values with a lower limit
 * go through IntAtLeast or Positive, which report a bad one through the field itself, and the rest
 * are taken as they stand. Fields are read one after another, so the first bad one ends the load
 * and no partly filled data is returned.
 */
#include "game/frame/game_static_data.h"

#include <string>

#include "engine/core/json_fields.h"

namespace game {

namespace {

int IntAtLeast(const engine::JsonFields& fields, const char* name, int minimum) {
    const engine::JsonFields field = fields.Field(name);
    const int value = field.Int();
    if (value < minimum) {
        field.Fail("must be at least " + std::to_string(minimum) + ", is " + std::to_string(value));
    }
    return value;
}

float Positive(const engine::JsonFields& fields, const char* name) {
    const engine::JsonFields field = fields.Field(name);
    const float value = field.Float();
    // Written as a negated comparison so that NaN is refused too; value <= 0 would let it through.
    if (!(value > 0.0f)) {
        field.Fail("must be greater than 0, is " + std::to_string(value));
    }
    return value;
}

}  // namespace

GameStaticData LoadGameStaticData(const std::filesystem::path& file) {
    const engine::JsonFields fields = engine::JsonFields::Load(file);
    GameStaticData data;
    data.MenuBallPreviewPosition = fields.Vec3("MenuBallPreviewPosition");
    data.DefaultBallSpawnPosition = fields.Vec3("DefaultBallSpawnPosition");
    data.SecondBallOffset = fields.Vec3("SecondBallOffset");
    // A full progress bar pulses its first three points.
    data.ProgressLineCapacity = IntAtLeast(fields, "ProgressLineCapacity", 3);
    data.StacksCount = IntAtLeast(fields, "StacksCount", 1);
    data.DistanceBetweenStacks = Positive(fields, "DistanceBetweenStacks");
    // The two basket distances have no limit here, so zero and negative values pass.
    data.YDistanceBetweenBaskets = fields.Float("YDistanceBetweenBaskets");
    data.ZDistanceBetweenBaskets = fields.Float("ZDistanceBetweenBaskets");
    data.MaxBasketCountInStack = IntAtLeast(fields, "MaxBasketCountInStack", 1);
    data.TrajectoryLength = IntAtLeast(fields, "TrajectoryLength", 1);
    data.RotationSensitivity = fields.Float("RotationSensitivity");
    data.ThrowForceMultiplier = fields.Float("ThrowForceMultiplier");
    // A zero period would refill on every frame.
    data.AddMissThrowsTimer = Positive(fields, "AddMissThrowsTimer");
    return data;
}

}  // namespace game
