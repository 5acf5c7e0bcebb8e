#pragma once
// A polyline drawn as a ribbon of constant width that turns to face the camera.

#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/draw_list_2d.h"
#include "engine/scene/component.h"

namespace engine {

class LineRenderer : public Component {
public:
    float Width = 0.1f;
    engine::Color Color = engine::Color::White();
    bool UseWorldSpace = true;  // else the positions are in the object's local space

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    // Throws std::out_of_range for an index outside 0..PositionCount() - 1.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;

    // Appends the ribbon seen from cameraPosition as world-space triangles (two per segment).
    void BuildRibbon(const Vector3& cameraPosition, std::vector<Vertex2D>& triangles) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::size_t CheckedIndex(int index) const;
    Vector3 WorldPoint(std::size_t index) const;

    std::vector<Vector3> _positions;
    Membership _membership;  // in the renderer's members while enabled
};

}  // namespace engine
