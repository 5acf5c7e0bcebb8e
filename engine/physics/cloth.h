#pragma once
// A basket net: a tapered tube of particles hanging below its object, top row pinned to the
// object, pushed out of the listed sphere colliders (never pushing them back). It moves with
// its object as a whole, however far or fast that goes: only gravity and the spheres shape it.

#include <cstddef>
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

    // World positions, row by row from the rim, Segments per row (gathered when asked).
    const std::vector<Vector3>& Particles() const;
    // Object-space geometry, rewritten after every simulated step.
    std::shared_ptr<MeshData> Mesh() const { return _mesh; }
    // A net that has hung still for a while is left alone until its object moves or a listed
    // sphere within its reach moves (or comes or goes).
    bool IsSleeping() const { return _sleeping; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // One axis per array, so that the solver's loops run on plain floats.
    struct Points {
        std::vector<float> X;
        std::vector<float> Y;
        std::vector<float> Z;
        void Resize(std::size_t count);
        void Set(std::size_t i, const Vector3& point);
        Vector3 Get(std::size_t i) const { return {X[i], Y[i], Z[i]}; }
    };
    // Each link moves its ends by their shares of the correction: 0 for a pinned end, 1 for the
    // free end of a link to a pinned one, a half each between two free ones.
    struct Links {
        std::vector<std::uint32_t> A;
        std::vector<std::uint32_t> B;
        std::vector<float> Rest;
        std::vector<float> ShareA;
        std::vector<float> ShareB;
        // Keeps the room, for a net switched on again.
        void Clear();
    };
    // A usable pair's capsule (a single sphere is one of zero length), as of the last step.
    struct SphereSpan {
        bool Usable = false;
        Vector3 From{0.0f};
        Vector3 To{0.0f};
        float FromRadius = 0.0f;
        float ToRadius = 0.0f;
        bool operator==(const SphereSpan&) const = default;
    };

    void Simulate(float step, const Vector3& gravity);
    void PlaceAtRest();
    void BuildLinks();
    void AddLink(std::uint32_t a, std::uint32_t b);
    void BuildMeshTopology();
    Vector3 RestPoint(int ring, int segment) const;
    std::uint32_t IndexOf(int ring, int segment) const;
    // Takes the object's placement and carries every particle along with a change since the
    // last step (a pooled basket is put in its place in one step); true when it changed.
    bool FollowPlacement();
    // Takes this step's capsules; true when one within reach of the net changed.
    bool SpheresChanged();
    bool InReach(const SphereSpan& span) const;
    void Integrate(float step, const Vector3& gravity);
    void PlaceRim();
    void PinTopRow();
    void SatisfyLinks();
    void PushOutOf(const SphereSpan& span);
    void UpdateMesh();
    // How many particles moved at least this far in the last step.
    int MovedParticles(float distance) const;

    NetShape _shape;
    float _damping = 0.05f;
    PhysicsWorld* _world = nullptr;
    std::vector<ClothSphereColliderPair> _sphereColliders;
    std::vector<SphereSpan> _spans;  // by pair
    std::vector<Vector3> _rim;       // object-space rest points of the pinned top row
    Points _rimInWorld;
    Points _positions;
    Points _previous;
    Links _links;
    std::shared_ptr<MeshData> _mesh;
    mutable std::vector<Vector3> _particles;
    Matrix4 _toWorld{0.0f};
    std::uint64_t _placedVersion = 0;
    int _stillSteps = 0;
    bool _sleeping = false;
};

}  // namespace engine
