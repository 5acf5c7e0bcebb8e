#include "engine/physics/cloth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// A net is loose across its diagonals, so only the rows and columns are linked.
constexpr int kLinkIterations = 10;

void RequirePositive(float value, const char* what) {
    if (!std::isfinite(value) || value <= 0.0f) {
        throw std::invalid_argument(std::string("Cloth ") + what +
                                    " must be positive and finite, got " + std::to_string(value));
    }
}

const NetShape& Validated(const NetShape& shape) {
    if (shape.Rings < 2 || shape.Segments < 3) {
        throw std::invalid_argument("Cloth needs at least 2 rings and 3 segments, got " +
                                    std::to_string(shape.Rings) + " and " +
                                    std::to_string(shape.Segments));
    }
    RequirePositive(shape.TopRadius, "top radius");
    RequirePositive(shape.BottomRadius, "bottom radius");
    RequirePositive(shape.Length, "length");
    return shape;
}

// A net whose particles moved less than this for this many steps in a row has settled.
constexpr float kStillMove = 2e-4f;
constexpr int kStepsToSettle = 30;

struct Capsule {
    Vector3 From;
    Vector3 To;
    float FromRadius;
    float ToRadius;
};

bool Usable(const Ref<SphereCollider>& sphere) {
    const SphereCollider* collider = sphere.Get();
    return collider != nullptr && collider->IsActiveAndEnabled();
}

// A usable pair as a capsule; a single sphere is a capsule of zero length.
bool CapsuleOf(const ClothSphereColliderPair& pair, Capsule& capsule) {
    const bool first = Usable(pair.First);
    const bool second = Usable(pair.Second);
    if (!first && !second) {
        return false;
    }
    const SphereCollider& a = first ? *pair.First.Get() : *pair.Second.Get();
    const SphereCollider& b = second ? *pair.Second.Get() : a;
    capsule = {a.WorldCenter(), b.WorldCenter(), a.WorldRadius(), b.WorldRadius()};
    return true;
}

}  // namespace

Cloth::Cloth(const NetShape& shape)
    : _shape(Validated(shape)), _mesh(std::make_shared<MeshData>()) {
    BuildMeshTopology();
}

void Cloth::SetDamping(float damping) {
    if (!(damping >= 0.0f && damping <= 1.0f)) {
        throw std::invalid_argument("Cloth damping must be within [0, 1], got " +
                                    std::to_string(damping));
    }
    _damping = damping;
}

void Cloth::SetSphereColliders(std::vector<ClothSphereColliderPair> pairs) {
    _sphereColliders = std::move(pairs);
}

void Cloth::OnEnable() {
    // The object may have moved while the net was off; start again from the rest shape.
    PlaceAtRest();
    if (auto* world = GetScene().GetService<PhysicsWorld>()) {
        world->AddCloth(*this);
    }
}

void Cloth::OnDisable() {
    if (_world != nullptr) {
        _world->RemoveCloth(*this);
    }
}

std::uint32_t Cloth::IndexOf(int ring, int segment) const {
    const int wrapped = (segment % _shape.Segments + _shape.Segments) % _shape.Segments;
    return static_cast<std::uint32_t>(ring * _shape.Segments + wrapped);
}

Vector3 Cloth::RestPoint(int ring, int segment) const {
    const float along = static_cast<float>(ring) / static_cast<float>(_shape.Rings - 1);
    const float radius = _shape.TopRadius + (_shape.BottomRadius - _shape.TopRadius) * along;
    const float angle =
        2.0f * glm::pi<float>() * static_cast<float>(segment) / static_cast<float>(_shape.Segments);
    return {radius * std::cos(angle), -_shape.Length * along, radius * std::sin(angle)};
}

void Cloth::PlaceAtRest() {
    const Transform& transform = GetTransform();
    _positions.clear();
    for (int ring = 0; ring < _shape.Rings; ++ring) {
        for (int segment = 0; segment < _shape.Segments; ++segment) {
            _positions.push_back(transform.TransformPoint(RestPoint(ring, segment)));
        }
    }
    _previous = _positions;
    _stillSteps = 0;
    BuildLinks();
    UpdateMesh(transform.WorldToLocal());
}

void Cloth::BuildLinks() {
    _links.clear();
    auto link = [this](std::uint32_t a, std::uint32_t b) {
        _links.push_back({a, b, glm::length(_positions[a] - _positions[b])});
    };
    for (int ring = 0; ring < _shape.Rings; ++ring) {
        for (int segment = 0; segment < _shape.Segments; ++segment) {
            link(IndexOf(ring, segment), IndexOf(ring, segment + 1));
            if (ring + 1 < _shape.Rings) {
                link(IndexOf(ring, segment), IndexOf(ring + 1, segment));
            }
        }
    }
}

void Cloth::BuildMeshTopology() {
    for (int segment = 0; segment < _shape.Segments; ++segment) {
        _rim.push_back(RestPoint(0, segment));
    }
    MeshData& mesh = *_mesh;
    for (int ring = 0; ring < _shape.Rings; ++ring) {
        for (int segment = 0; segment < _shape.Segments; ++segment) {
            mesh.Positions.push_back(RestPoint(ring, segment));
            mesh.Uvs.emplace_back(static_cast<float>(segment) / static_cast<float>(_shape.Segments),
                                  static_cast<float>(ring) / static_cast<float>(_shape.Rings - 1));
        }
    }
    for (int ring = 0; ring + 1 < _shape.Rings; ++ring) {
        for (int segment = 0; segment < _shape.Segments; ++segment) {
            const std::uint32_t a = IndexOf(ring, segment);
            const std::uint32_t b = IndexOf(ring, segment + 1);
            const std::uint32_t c = IndexOf(ring + 1, segment);
            const std::uint32_t d = IndexOf(ring + 1, segment + 1);
            mesh.Indices.insert(mesh.Indices.end(), {a, b, c, b, d, c});
        }
    }
    mesh.RecalculateNormals();
}

void Cloth::Simulate(float step, const Vector3& gravity) {
    const Matrix4 toWorld = GetTransform().LocalToWorld();
    if (IsAtRest(toWorld)) {
        return;
    }
    Integrate(step, gravity);
    for (int i = 0; i < kLinkIterations; ++i) {
        PinTopRow(toWorld);
        SatisfyLinks();
    }
    PushOutOfSpheres();
    PinTopRow(toWorld);
    UpdateMesh(glm::inverse(toWorld));
    CollectSphereEnds(_sphereEnds);
    const bool same = toWorld == _lastToWorld && _sphereEnds == _lastSphereEnds;
    _stillSteps = same && LargestMove() < kStillMove ? _stillSteps + 1 : 0;
    _lastToWorld = toWorld;
    _lastSphereEnds.swap(_sphereEnds);
}

bool Cloth::IsAtRest(const Matrix4& toWorld) const {
    if (_stillSteps < kStepsToSettle || toWorld != _lastToWorld) {
        return false;
    }
    if (!AnySphereInReach(Vector3(toWorld[3]))) {
        return true;
    }
    CollectSphereEnds(_sphereEnds);
    return _sphereEnds == _lastSphereEnds;
}

void Cloth::CollectSphereEnds(std::vector<Vector4>& ends) const {
    ends.clear();
    for (const ClothSphereColliderPair& pair : _sphereColliders) {
        Capsule capsule;
        if (CapsuleOf(pair, capsule)) {
            ends.emplace_back(capsule.From, capsule.FromRadius);
            ends.emplace_back(capsule.To, capsule.ToRadius);
        }
    }
}

bool Cloth::AnySphereInReach(const Vector3& anchor) const {
    const float reach = _shape.Length + std::max(_shape.TopRadius, _shape.BottomRadius);
    for (const ClothSphereColliderPair& pair : _sphereColliders) {
        Capsule capsule;
        if (!CapsuleOf(pair, capsule)) {
            continue;
        }
        if (glm::length(capsule.From - anchor) < reach + capsule.FromRadius ||
            glm::length(capsule.To - anchor) < reach + capsule.ToRadius) {
            return true;
        }
    }
    return false;
}

float Cloth::LargestMove() const {
    float largest = 0.0f;
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        largest = std::max(largest, glm::length(_positions[i] - _previous[i]));
    }
    return largest;
}

void Cloth::Integrate(float step, const Vector3& gravity) {
    const Vector3 pull = gravity * step * step;
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        const Vector3 velocity = (_positions[i] - _previous[i]) * (1.0f - _damping);
        _previous[i] = _positions[i];
        _positions[i] += velocity + pull;
    }
}

void Cloth::PinTopRow(const Matrix4& toWorld) {
    for (int segment = 0; segment < _shape.Segments; ++segment) {
        const std::uint32_t index = IndexOf(0, segment);
        _positions[index] = Vector3(toWorld * Vector4(_rim[index], 1.0f));
        _previous[index] = _positions[index];
    }
}

void Cloth::SatisfyLinks() {
    const auto pinned = static_cast<std::uint32_t>(_shape.Segments);
    for (const Link& link : _links) {
        Vector3& a = _positions[link.A];
        Vector3& b = _positions[link.B];
        const Vector3 delta = b - a;
        const float length = glm::length(delta);
        if (length <= 0.0f) {
            continue;
        }
        const Vector3 correction = delta * ((length - link.Rest) / length);
        const bool aPinned = link.A < pinned;
        const bool bPinned = link.B < pinned;
        if (aPinned && bPinned) {
            continue;
        }
        if (aPinned) {
            b -= correction;
        } else if (bPinned) {
            a += correction;
        } else {
            a += 0.5f * correction;
            b -= 0.5f * correction;
        }
    }
}

void Cloth::PushOutOfSpheres() {
    const Vector3 axisPoint = GetTransform().Position();
    for (const ClothSphereColliderPair& pair : _sphereColliders) {
        Capsule capsule;
        if (!CapsuleOf(pair, capsule)) {
            continue;
        }
        const Vector3 span = capsule.To - capsule.From;
        const float spanSquared = glm::dot(span, span);
        for (std::size_t i = static_cast<std::size_t>(_shape.Segments); i < _positions.size();
             ++i) {
            Vector3& particle = _positions[i];
            const float along =
                spanSquared > 0.0f
                    ? glm::clamp(glm::dot(particle - capsule.From, span) / spanSquared, 0.0f, 1.0f)
                    : 0.0f;
            const Vector3 closest = capsule.From + along * span;
            const float radius =
                capsule.FromRadius + (capsule.ToRadius - capsule.FromRadius) * along;
            const Vector3 away = particle - closest;
            const float distance = glm::length(away);
            if (distance >= radius) {
                continue;
            }
            Vector3 direction = distance > 1e-6f ? away / distance : particle - axisPoint;
            const float directionLength = glm::length(direction);
            direction = directionLength > 1e-6f ? direction / directionLength : kUp;
            particle = closest + direction * radius;
        }
    }
}

void Cloth::UpdateMesh(const Matrix4& toLocal) {
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        _mesh->Positions[i] = Vector3(toLocal * Vector4(_positions[i], 1.0f));
    }
    _mesh->RecalculateNormals();
    _mesh->MarkChanged();
}

}  // namespace engine
