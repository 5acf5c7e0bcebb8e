/*
 * Stores the points of a line and expands them into quads that face the camera. BuildRibbon finds
 * a sideways direction at each point, steps half the width to both sides and joins those two edge
 * points to the pair kept from the previous point. The triangles are appended to the caller's
 * list, so several lines can share one. The component holds its membership in RenderMembers::Lines
 * between OnEnable and OnDisable.
 */
#include "engine/render/line_renderer.h"

#include <stdexcept>
#include <string>

#include "engine/render/render_members.h"
#include "engine/scene/join_module.h"
#include "engine/scene/transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        throw std::invalid_argument("line position count must not be negative, got " +
                                    std::to_string(count));
    }
    _positions.resize(static_cast<std::size_t>(count), Vector3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    _positions[CheckedIndex(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return _positions[CheckedIndex(index)];
}

std::size_t LineRenderer::CheckedIndex(int index) const {
    if (index < 0 || index >= PositionCount()) {
        throw std::out_of_range("line position " + std::to_string(index) + " is outside 0.." +
                                std::to_string(PositionCount() - 1));
    }
    return static_cast<std::size_t>(index);
}

Vector3 LineRenderer::WorldPoint(std::size_t index) const {
    return UseWorldSpace ? _positions[index] : GetTransform().TransformPoint(_positions[index]);
}

void LineRenderer::BuildRibbon(const Vector3& cameraPosition,
                               std::vector<Vertex2D>& triangles) const {
    const std::size_t count = _positions.size();
    if (count < 2) {
        return;
    }
    Vector3 previousSide(0.0f);
    Vector3 previousLeft(0.0f);
    Vector3 previousRight(0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 point = WorldPoint(i);
        // The tangent runs from the previous point to the next, clamped at the ends, so
        // neighbouring quads share one edge at a bend. For (0,0,0), (1,0,0), (1,1,0) the middle
        // tangent is (1,1,0), halfway between both segments.
        const Vector3 tangent =
            WorldPoint(std::min(i + 1, count - 1)) - WorldPoint(i > 0 ? i - 1 : 0);
        Vector3 side = glm::cross(tangent, cameraPosition - point);
        // The length is also near zero when the neighbouring points coincide. Reusing the previous
        // side avoids dividing by zero and keeps the ribbon from twisting.
        const float length = glm::length(side);
        // A segment pointing straight at the camera has no sideways direction of its own.
        side = length > 1e-6f ? side / length : (i > 0 ? previousSide : kRight);
        const Vector3 left = point - side * (Width * 0.5f);
        const Vector3 right = point + side * (Width * 0.5f);
        if (i > 0) {
            // v follows the point index, not the distance: with 5 points the first segment covers
            // 0 to 0.25 however long it is. The early return keeps count - 1 above zero.
            const float v0 = static_cast<float>(i - 1) / static_cast<float>(count - 1);
            const float v1 = static_cast<float>(i) / static_cast<float>(count - 1);
            triangles.insert(triangles.end(), {{previousLeft, {0.0f, v0}, Color},
                                               {left, {0.0f, v1}, Color},
                                               {previousRight, {1.0f, v0}, Color},
                                               {previousRight, {1.0f, v0}, Color},
                                               {left, {0.0f, v1}, Color},
                                               {right, {1.0f, v1}, Color}});
        }
        previousSide = side;
        previousLeft = left;
        previousRight = right;
    }
}

void LineRenderer::OnEnable() {
    JoinModule(*this, &RenderMembers::Lines, _membership);
}

void LineRenderer::OnDisable() {
    _membership.Leave();
}

}  // namespace engine
