#pragma once
// Internal to engine/scene: the scene's private state and the operations that the scene, its
// objects, their components and transforms share. Nothing outside this folder includes it.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/guard.h"
#include "engine/scene/registry.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"

namespace engine {

struct Scene::RunningRoutine {
    Ref<Component> Owner;
    Ref<SceneObject> OwnerObject;
    bool Running = true;
    Lifetime Life;  // the handles read Running through it; ends when the routine is dropped
    std::vector<Routine::Step> Steps;
    std::size_t Next = 0;
    double ResumeAt = 0.0;        // scene time at which the current wait ends
    std::uint64_t WaitFrame = 0;  // frame in which the current wait began; it ends in a later one
};

class Scene::Impl {
public:
    explicit Impl(Scene& scene) : _scene(scene) {}

    // Objects and their place in the tree.
    SceneObject& CreateObject(std::string name, Transform* parent);
    SceneObject& Instantiate(const Prefab& prefab, Transform* parent, const Vector3* position,
                             const Quaternion* rotation);
    std::vector<std::shared_ptr<SceneObject>>& Roots() { return _roots; }
    // Bumped by every change of the tree's shape that moves an object in a depth-first walk.
    std::uint64_t TreeVersion() const { return _treeVersion; }
    void TreeChanged() { ++_treeVersion; }
    // Tree order: the object's place in a depth-first walk, then the component's place on
    // its object (which never changes, since components stay until their object goes).
    std::uint32_t TreeIndexOf(const SceneObject& object);
    static std::uint32_t PlaceOnObject(const Component& component);
    // Takes the object out of its parent's children (or the roots) and returns its owner.
    std::shared_ptr<SceneObject> Detach(SceneObject& object);
    // Makes the object the last child of parent (the last root when null).
    void Attach(std::shared_ptr<SceneObject> object, Transform* parent);

    // Brings Awake, OnEnable and OnDisable in line with the effective state: of one component,
    // or of every component of a subtree in tree order. Held back while a template is built.
    void Refresh(Component& component);
    void RefreshTree(SceneObject& object);

    // Destruction.
    void MarkDestroyed(SceneObject& object);
    void Destroy(SceneObject& object);
    void DestroyImmediate(SceneObject& object);
    void FlushDestroyed();
    void DestroyAll();

    // Frame steps.
    void BeginFrame() { ++_frameIndex; }
    void RunUpdate();
    void RunLateUpdate();

    // Timed routines.
    RoutineHandle StartRoutine(Component& owner, const Routine& routine);
    void StopAllRoutines(const Component& owner);
    void RunRoutines();
    std::size_t RoutineCount() const { return _routines.size(); }

private:
    bool WantsAwake(const Component& component) const;
    // Keeps the update passes' registry in line with OnEnable and OnDisable.
    void SetEnableNotified(Component& component, bool notified);
    void Release(const std::vector<std::shared_ptr<SceneObject>>& targets);
    void FlushPendingActivation();
    void NumberTree();
    template <typename Pass>
    void RunPass(Pass&& pass);
    // Runs one hook of an update pass. The component's object, should the hook destroy it at
    // once, is kept until the hook returns, so the hook may still read itself.
    template <typename F>
    void RunPassHook(Component& component, std::string_view hook, F&& call);
    static bool Updatable(const Component& component);
    bool OwnerGone(const RunningRoutine& routine) const;
    void Advance(RunningRoutine& routine);

    Scene& _scene;
    std::vector<std::shared_ptr<SceneObject>> _roots;
    std::vector<Ref<SceneObject>> _pendingDestroy;
    std::vector<Ref<SceneObject>> _pendingActivation;
    // What RefreshTree is working through, held alive while its hooks run.
    std::vector<std::shared_ptr<SceneObject>> _refreshingObjects;
    std::vector<std::shared_ptr<Component>> _refreshingComponents;
    std::vector<std::unique_ptr<RunningRoutine>> _routines;
    // The enabled components of active objects but the transforms that each pass visits: those
    // yet to start, and those with an Update or a LateUpdate of their own.
    Registry<Component> _starting;
    Registry<Component> _updating;
    Registry<Component> _lateUpdating;
    const Component* _passHookOf = nullptr;
    std::shared_ptr<SceneObject> _heldForPassHook;
    std::uint64_t _treeVersion = 1;
    std::uint64_t _numberedAtVersion = 0;
    int _building = 0;
    int _advancing = 0;
    bool _inFramePass = false;
    bool _inRoutines = false;
    bool _tearingDown = false;
    std::uint64_t _frameIndex = 0;
};

// The object and everything below it, depth-first in sibling order, the object first.
void CollectTree(SceneObject& object, std::vector<std::shared_ptr<SceneObject>>& out);

// Runs one hook as RunGuarded does, so that a throw is logged and ends only that hook, but names
// the object and the hook ("Ball.Update") only once something was thrown: a steady frame then
// allocates nothing. Returns false when the hook threw.
template <typename F>
bool CallHook(const SceneObject& object, std::string_view hook, F&& callback) {
    auto where = [&object, hook] {
        std::string text = object.Name();
        text.push_back('.');
        text.append(hook);
        return text;
    };
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        LogCallbackFailure(where(), error.what());
    } catch (...) {
        LogCallbackFailure(where(), "unknown exception");
    }
    return false;
}

}  // namespace engine
