#pragma once
// A basket net: a tapered tube of particles hanging below its object, top row pinned to the
// object, pushed out of the listed sphere colliders (never pushing them back).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class PhysicsWorld;

// Both set: a capsule between the two spheres. One set: that sphere. Neither: nothing.
struct ClothSphereColliderPair {
    Ref<SphereCollider> First;
    Ref<SphereCollider> Second;
};

struct NetShape {
    int Rings = 6;      // rows of particles from the rim down
    int Segments = 16;  // particles around each row
    float TopRadius = 0.5f;
    float BottomRadius = 0.3f;
    float Length = 0.6f;  // from the rim down to the lowest row, in object space
};

class Cloth : public Component {
public:
    // Throws std::invalid_argument for fewer than 2 rings or 3 segments, or a size that is
    // not positive and finite.
    explicit Cloth(const NetShape& shape = {});

    const NetShape& Shape() const { return _shape; }
    float Damping() const { return _damping; }
    // Share of the velocity lost per step; throws std::invalid_argument outside [0, 1].
    void SetDamping(float damping);

    std::vector<ClothSphereColliderPair> GetSphereColliders() const { return _sphereColliders; }
    void SetSphereColliders(std::vector<ClothSphereColliderPair> pairs);

    // World positions, row by row from the rim, Segments per row.
    const std::vector<Vector3>& Particles() const { return _positions; }
    // Object-space geometry, rewritten after every simulated step.
    std::shared_ptr<MeshData> Mesh() const { return _mesh; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    struct Link {
        std::uint32_t A;
        std::uint32_t B;
        float Rest;
    };

    void Simulate(float step, const Vector3& gravity);
    void PlaceAtRest();
    void BuildLinks();
    void BuildMeshTopology();
    Vector3 RestPoint(int ring, int segment) const;
    std::uint32_t IndexOf(int ring, int segment) const;
    void Integrate(float step, const Vector3& gravity);
    void PinTopRow(const Matrix4& toWorld);
    void SatisfyLinks();
    void PushOutOfSpheres();
    void UpdateMesh(const Matrix4& toLocal);
    // Hanging still, where it hung the step before, with every listed sphere out of reach or
    // where it was then: the next step would change nothing, so it is skipped.
    bool IsAtRest(const Matrix4& toWorld) const;
    bool AnySphereInReach(const Vector3& anchor) const;
    // Centre and radius of each end of each usable pair, in order, into `ends`.
    void CollectSphereEnds(std::vector<Vector4>& ends) const;
    float LargestMove() const;

    NetShape _shape;
    float _damping = 0.05f;
    PhysicsWorld* _world = nullptr;
    std::vector<ClothSphereColliderPair> _sphereColliders;
    std::vector<Vector3> _rim;  // object-space rest points of the pinned top row
    std::vector<Vector3> _positions;
    std::vector<Vector3> _previous;
    std::vector<Link> _links;
    std::shared_ptr<MeshData> _mesh;
    Matrix4 _lastToWorld{0.0f};
    std::vector<Vector4> _lastSphereEnds;
    mutable std::vector<Vector4> _sphereEnds;  // scratch, kept to spare an allocation a step
    int _stillSteps = 0;
};

}  // namespace engine
