#include "game/records/game_static_data.h"

#include "engine/core/json_fields.h"

namespace game {

namespace {

// Far enough for any framing of the field, and well short of where pooled objects wait.
constexpr float kMaxCoordinate = 100.0f;
constexpr float kMaxDistance = 20.0f;

GameStaticData Read(const engine::JsonFields& fields) {
    GameStaticData data;
    data.MenuBallPreviewPosition =
        fields.Vec3("MenuBallPreviewPosition", -kMaxCoordinate, kMaxCoordinate);
    data.DefaultBallSpawnPosition =
        fields.Vec3("DefaultBallSpawnPosition", -kMaxCoordinate, kMaxCoordinate);
    data.SecondBallOffset = fields.Vec3("SecondBallOffset", -kMaxCoordinate, kMaxCoordinate);
    // A full progress bar pulses its first three points; beyond a hundred no row shows them.
    data.ProgressLineCapacity = fields.Int("ProgressLineCapacity", 3, 100);
    // Every place of the field is a pooled basket made at start, so the field stays small.
    data.StacksCount = fields.Int("StacksCount", 1, 10);
    data.DistanceBetweenStacks = fields.Float("DistanceBetweenStacks", 0.5f, kMaxDistance);
    data.YDistanceBetweenBaskets = fields.Float("YDistanceBetweenBaskets", 0.5f, kMaxDistance);
    data.ZDistanceBetweenBaskets = fields.Float("ZDistanceBetweenBaskets", 0.1f, kMaxDistance);
    data.MaxBasketCountInStack = fields.Int("MaxBasketCountInStack", 1, 10);
    data.TrajectoryLength = fields.Int("TrajectoryLength", 1, 500);
    data.RotationSensitivity = fields.Float("RotationSensitivity", 0.001f, 10.0f);
    data.ThrowForceMultiplier = fields.Float("ThrowForceMultiplier", 0.01f, 100.0f);
    // Under a second would refill on nearly every miss; a day is beyond any session.
    data.AddMissThrowsTimer = fields.Float("AddMissThrowsTimer", 1.0f, 86400.0f);
    return data;
}

}  // namespace

GameStaticData ParseGameStaticData(std::string_view text, const std::string& fileName) {
    return Read(engine::JsonFields::Parse(text, fileName));
}

GameStaticData LoadGameStaticData(const std::filesystem::path& file) {
    return Read(engine::JsonFields::Load(file));
}

}  // namespace game
