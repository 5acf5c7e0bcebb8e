#include "game/content/field_framing.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/content/game_scene.h"
#include "game/records/game_static_data.h"

namespace game {
namespace {

using engine::Vector3;

// The field the authored camera place frames, and half a board's width about its place.
constexpr int kFramedStacks = 3;
constexpr int kFramedBasketsInStack = 4;
constexpr float kBoardHalfWidth = 1.1f;
// The narrowest view a field is framed for, the portrait reference, with a margin to the sides:
// the tangent of half its horizontal angle.
constexpr float kPortraitAspect = 9.0f / 16.0f;
constexpr float kSideMargin = 0.9f;

// The middles of a field's bottom and top rows, and its boards' outer edges in both, placed as
// the spawning places them: a stack's first basket a step below the origin, each next one a
// step up and back.
struct FieldOutline {
    Vector3 Bottom;
    Vector3 Top;
    std::vector<Vector3> Sides;
};

FieldOutline OutlineOf(int stacks, int basketsInStack, const GameStaticData& data) {
    const auto row = [&data](int index) {
        const auto step = static_cast<float>(index - 1);
        return Vector3(0.0f, data.YDistanceBetweenBaskets * step,
                       data.ZDistanceBetweenBaskets * step);
    };
    const float side =
        static_cast<float>(stacks - 1) * 0.5f * data.DistanceBetweenStacks + kBoardHalfWidth;
    FieldOutline outline{row(0), row(basketsInStack - 1), {}};
    for (const Vector3& middle : {outline.Bottom, outline.Top}) {
        outline.Sides.push_back(middle + Vector3(side, 0.0f, 0.0f));
    }
    return outline;
}

// How far to the side and up from the camera's line of sight a point is seen, as tangents.
engine::Vector2 ViewTangents(const Vector3& camera, const Vector3& point) {
    const float pitch = glm::radians(GameSceneLayout::kCameraPitch);
    const Vector3 forward(0.0f, -std::sin(pitch), std::cos(pitch));
    const Vector3 up(0.0f, std::cos(pitch), std::sin(pitch));
    const Vector3 offset = point - camera;
    const float depth = glm::dot(offset, forward);
    return {std::abs(offset.x) / depth, glm::dot(offset, up) / depth};
}

bool Frames(const Vector3& camera, const FieldOutline& field, float topTangent) {
    const float sideTangent = kSideMargin * kPortraitAspect *
                              std::tan(glm::radians(GameSceneLayout::kFieldOfView) / 2.0f);
    return ViewTangents(camera, field.Top).y <= topTangent + 1e-5f &&
           std::all_of(field.Sides.begin(), field.Sides.end(), [&](const Vector3& side) {
               return ViewTangents(camera, side).x <= sideTangent;
           });
}

}  // namespace

engine::Vector3 FramingCameraPosition(const GameStaticData& data) {
    const Vector3 authored = GameSceneLayout::kCameraPosition;
    const float topTangent =
        ViewTangents(authored, OutlineOf(kFramedStacks, kFramedBasketsInStack, data).Top).y;
    const FieldOutline field = OutlineOf(data.StacksCount, data.MaxBasketCountInStack, data);
    if (Frames(authored, field, topTangent)) {
        return authored;
    }
    // Stepping back along the line of sight through the bottom row only shrinks the field about
    // that row, so the nearest place that frames it is found by halving.
    const auto at = [&](float farther) {
        return field.Bottom + (authored - field.Bottom) * farther;
    };
    float near = 1.0f;
    float far = 2.0f;
    while (!Frames(at(far), field, topTangent)) {
        near = far;
        far *= 2.0f;
    }
    for (int i = 0; i < 24; ++i) {
        const float middle = 0.5f * (near + far);
        (Frames(at(middle), field, topTangent) ? far : near) = middle;
    }
    return at(far);
}

}  // namespace game
