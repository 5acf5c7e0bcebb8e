/*
 * Simulates a net hanging from a pinned top ring, as particles in world space joined by links of
 * fixed rest length. Enabling the component places the particles at rest and adds it to the
 * physics world; each step then carries them along with the transform, integrates, solves the
 * links, pushes particles out of the spheres and writes the mesh in object space. Velocity is not
 * stored: it is the difference between the current and previous positions, so code that moves one
 * without the other changes the speed. A net that has settled sleeps until its transform or a
 * sphere in reach changes.
 */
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
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(value) || value <= 0.0f) {
        throw std::invalid_argument(std::string("Cloth ") + what +
                                    " must be positive and finite, got " + std::to_string(value));
    }
}

// Called from the constructor's initialiser, so a bad shape throws before the constructor's body
// builds a mesh from it. At least two rings also keep Rings - 1, a divisor in RestPoint, from
// being zero.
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

// One axis of the particles: Verlet steps on from where they were the step before.
void IntegrateAxis(float* __restrict now, float* __restrict before, std::size_t count, float keep,
                   float pull) {
    for (std::size_t i = 0; i < count; ++i) {
        // The velocity has to be read before the old position is overwritten. With now 1.0, before
        // 0.9, keep 0.9 and pull 0.01, the velocity is 0.09, before becomes 1.0 and now becomes
        // 1.1.
        const float velocity = (now[i] - before[i]) * keep;
        before[i] = now[i];
        now[i] += velocity + pull;
    }
}

// One axis of the top row, held where the rim is, with no velocity.
void PinAxis(float* __restrict now, float* __restrict before, const float* __restrict rim,
             std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        now[i] = rim[i];
        before[i] = rim[i];
    }
}

// A capsule from From to From + Reach, its radius growing linearly along it.
struct Capsule {
    Vector3 From;
    Vector3 Reach;
    Vector3 AxisPoint;  // of the net; a particle on the capsule's axis goes out away from it
    float PerReach;     // 1 / |Reach|^2, or 0 for a sphere
    float FromRadius;
    // Radius at the far end minus FromRadius, negative when the capsule narrows.
    float RadiusGrowth;
};

// Moves every particle inside the capsule out to its surface.
void PushOutOfCapsule(float* __restrict x, float* __restrict y, float* __restrict z,
                      std::size_t count, const Capsule capsule) {
    const Vector3 from = capsule.From;
    const Vector3 reach = capsule.Reach;
    const Vector3 axisPoint = capsule.AxisPoint;
    for (std::size_t i = 0; i < count; ++i) {
        // How far along Reach the particle lies, as a fraction that is then clamped to the two
        // ends. With From at 0, Reach 2 along x and PerReach 0.25, a particle at x = 1 gives 0.5;
        // radii 1 and 3 then make the radius there 2. A PerReach of 0 always gives 0, which leaves
        // a sphere around From.
        const float projected =
            ((x[i] - from.x) * reach.x + (y[i] - from.y) * reach.y + (z[i] - from.z) * reach.z) *
            capsule.PerReach;
        const float along = projected < 0.0f ? 0.0f : (projected > 1.0f ? 1.0f : projected);
        const float cx = from.x + along * reach.x;
        const float cy = from.y + along * reach.y;
        const float cz = from.z + along * reach.z;
        const float radius = capsule.FromRadius + capsule.RadiusGrowth * along;
        float ax = x[i] - cx;
        float ay = y[i] - cy;
        float az = z[i] - cz;
        const float distance = std::sqrt(ax * ax + ay * ay + az * az);
        const bool onAxis = distance <= 1e-6f;
        ax = onAxis ? x[i] - axisPoint.x : ax;
        ay = onAxis ? y[i] - axisPoint.y : ay;
        az = onAxis ? z[i] - axisPoint.z : az;
        // With no direction at all, straight up.
        const float length = std::sqrt(ax * ax + ay * ay + az * az);
        const bool noDirection = length <= 1e-6f;
        // Both outcomes of each choice are computed, so the divisor must be valid even where the
        // result is dropped.
        const float perLength = radius / (noDirection ? 1.0f : length);
        const float outX = noDirection ? 0.0f : ax * perLength;
        const float outY = noDirection ? radius : ay * perLength;
        const float outZ = noDirection ? 0.0f : az * perLength;
        // Uses the distance measured before the on-axis replacement, so a particle on the axis
        // counts as inside. The others are written back unchanged.
        const bool inside = distance < radius;
        x[i] = inside ? cx + outX : x[i];
        y[i] = inside ? cy + outY : y[i];
        z[i] = inside ? cz + outZ : z[i];
    }
}

// An empty reference and a collider that is switched off both count as absent.
bool Usable(const Ref<SphereCollider>& sphere) {
    const SphereCollider* collider = sphere.Get();
    return collider != nullptr && collider->IsActiveAndEnabled();
}

}  // namespace

// Only object-space data is made here; the particles need the transform and are placed in
// OnEnable.
Cloth::Cloth(const NetShape& shape)
    : _shape(Validated(shape)), _mesh(std::make_shared<MeshData>()) {
    BuildMeshTopology();
}

void Cloth::SetDamping(float damping) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(damping >= 0.0f && damping <= 1.0f)) {
        throw std::invalid_argument("Cloth damping must be within [0, 1], got " +
                                    std::to_string(damping));
    }
    _damping = damping;
}

void Cloth::SetSphereColliders(std::vector<ClothSphereColliderPair> pairs) {
    _sphereColliders = std::move(pairs);
    // SpheresChanged walks both lists with one index, so they must keep the same size.
    _spans.resize(_sphereColliders.size());
}

// Gathers the three axis arrays into one list that is refilled on each call. A reference kept from
// an earlier call does not follow later steps until this is called again.
const std::vector<Vector3>& Cloth::Particles() const {
    _particles.resize(_positions.X.size());
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        _particles[i] = _positions.Get(i);
    }
    return _particles;
}

void Cloth::Points::Resize(std::size_t count) {
    X.resize(count);
    Y.resize(count);
    Z.resize(count);
}

void Cloth::Points::Set(std::size_t i, const Vector3& point) {
    X[i] = point.x;
    Y[i] = point.y;
    Z[i] = point.z;
}

void Cloth::OnEnable() {
    // The object may have moved while the net was off; start again from the rest shape.
    PlaceAtRest();
    if (auto* world = GetScene().GetService<PhysicsWorld>()) {
        world->AddCloth(*this);
    }
}

void Cloth::OnDisable() {
    // OnEnable may have found no world to add the net to.
    if (_world != nullptr) {
        _world->RemoveCloth(*this);
    }
}

// Segments wrap around the ring, and the second addition handles negative ones, whose remainder is
// negative in C++. With 8 segments, ring 2 and segment 8 give 16, and segment -1 gives 23. The
// ring is not wrapped and must lie in 0..Rings - 1.
std::uint32_t Cloth::IndexOf(int ring, int segment) const {
    const int wrapped = (segment % _shape.Segments + _shape.Segments) % _shape.Segments;
    return static_cast<std::uint32_t>(ring * _shape.Segments + wrapped);
}

// A point in object space, with the top ring at height 0 around the origin and the bottom one at
// -Length. With 5 rings and radii 2 and 1, ring 2 lies halfway down with radius 1.5.
Vector3 Cloth::RestPoint(int ring, int segment) const {
    const float along = static_cast<float>(ring) / static_cast<float>(_shape.Rings - 1);
    const float radius = _shape.TopRadius + (_shape.BottomRadius - _shape.TopRadius) * along;
    const float angle =
        2.0f * glm::pi<float>() * static_cast<float>(segment) / static_cast<float>(_shape.Segments);
    return {radius * std::cos(angle), -_shape.Length * along, radius * std::sin(angle)};
}

void Cloth::PlaceAtRest() {
    const Transform& transform = GetTransform();
    const auto count = static_cast<std::size_t>(_shape.Rings * _shape.Segments);
    _positions.Resize(count);
    for (int ring = 0; ring < _shape.Rings; ++ring) {
        for (int segment = 0; segment < _shape.Segments; ++segment) {
            _positions.Set(IndexOf(ring, segment),
                           transform.TransformPoint(RestPoint(ring, segment)));
        }
    }
    // Equal positions now and before mean that the net starts without velocity.
    _previous = _positions;
    // PlaceRim and PinTopRow index this without resizing it.
    _rimInWorld.Resize(_rim.size());
    _toWorld = transform.LocalToWorld();
    _placedVersion = transform.WorldVersion();
    _stillSteps = 0;
    _sleeping = false;
    // Rest lengths are measured between the particles just placed, so this has to follow the loop
    // above, and the transform's scale is part of them.
    BuildLinks();
    UpdateMesh();
}

void Cloth::Links::Clear() {
    A.clear();
    B.clear();
    Rest.clear();
    ShareA.clear();
    ShareB.clear();
}

// Each particle is linked to the next in its ring and the one below it, so no link is made twice,
// and IndexOf closes the ring. Three rings of 4 segments give 12 ring links and 8 column links,
// less the 4 along the rim: 16.
void Cloth::BuildLinks() {
    _links.Clear();
    for (int ring = 0; ring < _shape.Rings; ++ring) {
        for (int segment = 0; segment < _shape.Segments; ++segment) {
            AddLink(IndexOf(ring, segment), IndexOf(ring, segment + 1));
            if (ring + 1 < _shape.Rings) {
                AddLink(IndexOf(ring, segment), IndexOf(ring + 1, segment));
            }
        }
    }
}

void Cloth::AddLink(std::uint32_t a, std::uint32_t b) {
    const auto pinned = static_cast<std::uint32_t>(_shape.Segments);
    const bool aPinned = a < pinned;
    const bool bPinned = b < pinned;
    if (aPinned && bPinned) {
        return;  // the rim holds its shape by itself
    }
    _links.A.push_back(a);
    _links.B.push_back(b);
    _links.Rest.push_back(glm::length(_positions.Get(a) - _positions.Get(b)));
    // The shares of a link add up to 1. Two free ends take half of the correction each; below the
    // rim the free end takes it all, as the pinned one must not move.
    _links.ShareA.push_back(aPinned ? 0.0f : (bPinned ? 1.0f : 0.5f));
    _links.ShareB.push_back(bPinned ? 0.0f : (aPinned ? 1.0f : 0.5f));
}

// Vertices are added in the order of IndexOf, so vertex i belongs to particle i, which UpdateMesh
// relies on.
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
            // Two triangles per cell, sharing the edge from b to c. With 8 segments, the last cell
            // of the top row has a = 7, b = 0, c = 15 and d = 8, which closes the net around.
            mesh.Indices.insert(mesh.Indices.end(), {a, b, c, b, d, c});
        }
    }
    mesh.RecalculateNormals();
}

void Cloth::Simulate(float step, const Vector3& gravity) {
    // Both are taken every step, so that a sleeper compares with the step before it.
    const bool moved = FollowPlacement();
    const bool spheresChanged = SpheresChanged();
    if (_sleeping && !moved && !spheresChanged) {
        return;
    }
    _sleeping = false;
    PlaceRim();
    Integrate(step, gravity);
    for (int i = 0; i < kLinkIterations; ++i) {
        // Integrate moves the top row as well, so it has to be back on the rim before the links
        // read it.
        PinTopRow();
        SatisfyLinks();
    }
    // Run after the links, so the spheres have the last word over link lengths. Where spans
    // overlap, the later one wins.
    for (const SphereSpan& span : _spans) {
        if (span.Usable) {
            PushOutOf(span);
        }
    }
    PinTopRow();
    UpdateMesh();
    // Integrate stored the positions from the start of the step as the previous ones, so this
    // measures the whole step, corrections included.
    const bool still = !moved && !spheresChanged && MovedParticles(kStillMove) == 0;
    // One moving particle starts the count again. Waking always comes with a move or a sphere
    // change, so a woken net also counts from 0.
    _stillSteps = still ? _stillSteps + 1 : 0;
    _sleeping = _stillSteps >= kStepsToSettle;
}

// Returns true only when the matrix really differs: the version is a cheap first test, and it may
// change while the matrix ends up the same. Particles go through the inverse of the old matrix and
// then the new one, so the old one must be invertible.
bool Cloth::FollowPlacement() {
    const Transform& transform = GetTransform();
    const std::uint64_t version = transform.WorldVersion();
    if (version == _placedVersion) {
        return false;
    }
    // Stored before the matrix test, so that an unchanged matrix is not compared again on the next
    // step.
    _placedVersion = version;
    const Matrix4 toWorld = transform.LocalToWorld();
    if (toWorld == _toWorld) {
        return false;
    }
    // Now and before alike, so that the move brings no speed into the net.
    const Matrix4 move = toWorld * glm::inverse(_toWorld);
    for (Points* points : {&_positions, &_previous}) {
        for (std::size_t i = 0; i < points->X.size(); ++i) {
            points->Set(i, Vector3(move * Vector4(points->Get(i), 1.0f)));
        }
    }
    _toWorld = toWorld;
    return true;
}

// Besides reporting a change, this refreshes the spans that Simulate pushes particles out of, so
// it goes through all pairs even after finding one.
bool Cloth::SpheresChanged() {
    bool changed = false;
    for (std::size_t i = 0; i < _sphereColliders.size(); ++i) {
        const ClothSphereColliderPair& pair = _sphereColliders[i];
        SphereSpan span;
        const bool first = Usable(pair.First);
        const bool second = Usable(pair.Second);
        if (first || second) {
            // A single usable sphere stands at both ends, which makes a span of no length: a plain
            // sphere.
            const SphereCollider& a = first ? *pair.First.Get() : *pair.Second.Get();
            const SphereCollider& b = second ? *pair.Second.Get() : a;
            span = {true, a.WorldCenter(), b.WorldCenter(), a.WorldRadius(), b.WorldRadius()};
        }
        SphereSpan& last = _spans[i];
        // The old span is tested for reach too, so a net wakes when a sphere that held it up moves
        // away or is switched off.
        changed = changed || (span != last && (InReach(span) || InReach(last)));
        last = span;
    }
    return changed;
}

// A coarse test around the object's origin, the fourth column of the matrix. With Length 0.5 and a
// larger radius of 0.25, reach is 0.75, so an end of radius 0.1 counts when its centre is closer
// than 0.85.
bool Cloth::InReach(const SphereSpan& span) const {
    if (!span.Usable) {
        return false;
    }
    const Vector3 anchor(_toWorld[3]);
    const float reach = _shape.Length + std::max(_shape.TopRadius, _shape.BottomRadius);
    return glm::length(span.From - anchor) < reach + span.FromRadius ||
           glm::length(span.To - anchor) < reach + span.ToRadius;
}

// The loops below run over plain float arrays with no calls and no branches in their bodies,
// so that the compiler can vectorise them; the links are solved one after another, as each
// moves particles the next one reads.

int Cloth::MovedParticles(float distance) const {
    // Comparing squares spares a square root per particle.
    const float limit = distance * distance;
    const std::size_t count = _positions.X.size();
    const float* x = _positions.X.data();
    const float* y = _positions.Y.data();
    const float* z = _positions.Z.data();
    const float* px = _previous.X.data();
    const float* py = _previous.Y.data();
    const float* pz = _previous.Z.data();
    int moved = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float dx = x[i] - px[i];
        const float dy = y[i] - py[i];
        const float dz = z[i] - pz[i];
        moved += dx * dx + dy * dy + dz * dz >= limit ? 1 : 0;
    }
    return moved;
}

void Cloth::Integrate(float step, const Vector3& gravity) {
    // Velocities here are distances per step, so gravity becomes one as well: -9.8 over a step of
    // 0.01 gives -0.00098.
    const Vector3 pull = gravity * step * step;
    // Damping is the share of velocity lost in each step, whatever the step's length.
    const float keep = 1.0f - _damping;
    const std::size_t count = _positions.X.size();
    IntegrateAxis(_positions.X.data(), _previous.X.data(), count, keep, pull.x);
    IntegrateAxis(_positions.Y.data(), _previous.Y.data(), count, keep, pull.y);
    IntegrateAxis(_positions.Z.data(), _previous.Z.data(), count, keep, pull.z);
}

// Needs the matrix that FollowPlacement has brought up to date. It stays fixed for the rest of the
// step, so one pass serves every PinTopRow.
void Cloth::PlaceRim() {
    for (std::size_t i = 0; i < _rim.size(); ++i) {
        _rimInWorld.Set(i, Vector3(_toWorld * Vector4(_rim[i], 1.0f)));
    }
}

void Cloth::PinTopRow() {
    // The top row is the first Segments particles.
    const std::size_t count = _rim.size();
    PinAxis(_positions.X.data(), _previous.X.data(), _rimInWorld.X.data(), count);
    PinAxis(_positions.Y.data(), _previous.Y.data(), _rimInWorld.Y.data(), count);
    PinAxis(_positions.Z.data(), _previous.Z.data(), _rimInWorld.Z.data(), count);
}

// Moves the ends of each link along the line between them until it has its rest length. At rest
// length 1 and length 1.2, scale is 1/6, and shares of 0.5 move each end by 0.1 towards the other.
// A link that is too short gets a negative scale, which drives the ends apart. Correcting one link
// disturbs its neighbours, hence the repeated passes in Simulate.
void Cloth::SatisfyLinks() {
    const std::size_t count = _links.A.size();
    float* x = _positions.X.data();
    float* y = _positions.Y.data();
    float* z = _positions.Z.data();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t a = _links.A[i];
        const std::uint32_t b = _links.B[i];
        const float dx = x[b] - x[a];
        const float dy = y[b] - y[a];
        const float dz = z[b] - z[a];
        const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Two ends in one place give no direction to correct along, and so no correction.
        const float scale = (length - _links.Rest[i]) / (length > 0.0f ? length : 1.0f);
        const float shareA = _links.ShareA[i] * scale;
        const float shareB = _links.ShareB[i] * scale;
        x[a] += shareA * dx;
        y[a] += shareA * dy;
        z[a] += shareA * dz;
        x[b] -= shareB * dx;
        y[b] -= shareB * dy;
        z[b] -= shareB * dz;
    }
}

void Cloth::PushOutOf(const SphereSpan& span) {
    // Copied out, so that the loop need not read the span again after each write.
    const Vector3 from = span.From;
    const Vector3 reach = span.To - span.From;
    const float fromRadius = span.FromRadius;
    const float radiusGrowth = span.ToRadius - span.FromRadius;
    const Vector3 axisPoint(_toWorld[3]);
    const float reachSquared = glm::dot(reach, reach);
    // Ends in one place would divide by zero; 0 makes the capsule a sphere.
    const float perReach = reachSquared > 0.0f ? 1.0f / reachSquared : 0.0f;
    // The top row is skipped, as the rim alone decides where it is. With 5 rings of 8, the loop
    // starts at particle 8 and covers 32.
    const std::size_t first = _rim.size();
    const std::size_t count = _positions.X.size() - first;
    PushOutOfCapsule(_positions.X.data() + first, _positions.Y.data() + first,
                     _positions.Z.data() + first, count,
                     {from, reach, axisPoint, perReach, fromRadius, radiusGrowth});
}

// Takes the world-space particles back into object space with the same matrix that placed the rim,
// so _toWorld has to be current. Normals are computed from the new positions and so come after
// them.
void Cloth::UpdateMesh() {
    const Matrix4 toLocal = glm::inverse(_toWorld);
    std::vector<Vector3>& positions = _mesh->Positions;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions[i] = Vector3(toLocal * Vector4(_positions.Get(i), 1.0f));
    }
    _mesh->RecalculateNormals();
    _mesh->MarkChanged();
}

}  // namespace engine
