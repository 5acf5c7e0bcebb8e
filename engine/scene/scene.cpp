/*
 * Public scene calls forward to one Impl, which owns the root objects through shared pointers
 * while each object owns its children. Creating or instantiating attaches objects to the tree,
 * then a refresh compares what each component has been told with its effective state and runs the
 * hooks that are due. Destroy marks a subtree and queues it, and Release later runs the closing
 * hooks and cuts the links; DestroyImmediate goes straight to Release. Update passes and routines
 * run user code that can re-enter all of this, so flags change before hooks run and shared
 * pointers keep what is in use alive.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/scene/scene_impl.h"

namespace engine {
namespace {

// Hooks may destroy or create more objects while objects are being destroyed; these bound the
// rounds spent on that, so a hook that keeps making work cannot hang a frame.
constexpr int kMaxDestroyRounds = 16;
// A wait ends when the scene time reaches its end, allowing for the sum of float frame times.
constexpr double kWaitTolerance = 1e-6;

// Compares scene addresses and throws before the caller has changed anything. The text in what
// names the refused call, as in "Destroy: object 'Ball' belongs to another scene".
void RequireSameScene(const Scene& scene, const SceneObject& object, const char* what) {
    if (&object.GetScene() != &scene) {
        throw std::invalid_argument(std::string(what) + ": object '" + object.Name() +
                                    "' belongs to another scene");
    }
}

// Starts at one for the transform itself, so a leaf gives 1 and a parent with two leaf children
// gives 3.
std::size_t CountSubtree(const Transform& transform) {
    std::size_t count = 1;
    for (int child = 0; child < transform.ChildCount(); ++child) {
        count += CountSubtree(transform.GetChild(child));
    }
    return count;
}
}  // namespace

// Appends without clearing out, which lets RefreshTree put a nested call's objects after those of
// the outer call. The shared pointers also keep the collected objects alive if a hook removes them
// from the tree.
void CollectTree(SceneObject& object, std::vector<std::shared_ptr<SceneObject>>& out) {
    out.push_back(object.shared_from_this());
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        CollectTree(transform.GetChild(i).Object(), out);
    }
}

// ---------------------------------------------------------------------------------------------
// Scene

Scene::Scene() : _impl(std::make_unique<Impl>(*this)) {}

// Tearing down in the destructor's body means the layers, services and Impl still exist while the
// last hooks run; they would be partly gone if this were left to member destruction.
Scene::~Scene() {
    _impl->DestroyAll();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    return _impl->CreateObject(std::move(name), parent);
}

// The null position and rotation tell Impl to leave the root's placement as the template built it.
SceneObject& Scene::Instantiate(const Prefab& prefab) {
    return _impl->Instantiate(prefab, nullptr, nullptr, nullptr);
}

SceneObject& Scene::Instantiate(const Prefab& prefab, Transform& parent) {
    return _impl->Instantiate(prefab, &parent, nullptr, nullptr);
}

SceneObject& Scene::Instantiate(const Prefab& prefab, const Vector3& position,
                                const Quaternion& rotation) {
    return _impl->Instantiate(prefab, nullptr, &position, &rotation);
}

SceneObject& Scene::Instantiate(const Prefab& prefab, const Vector3& position,
                                const Quaternion& rotation, Transform& parent) {
    return _impl->Instantiate(prefab, &parent, &position, &rotation);
}

// The scene check belongs here because Impl's own Destroy does not make it, and would queue a
// foreign object in this scene.
void Scene::Destroy(SceneObject& object) {
    RequireSameScene(*this, object, "Destroy");
    _impl->Destroy(object);
}

void Scene::DestroyImmediate(SceneObject& object) {
    RequireSameScene(*this, object, "DestroyImmediate");
    _impl->DestroyImmediate(object);
}

RootObjectsView Scene::RootObjects() const {
    return RootObjectsView(_impl->Roots());
}

std::uint64_t Scene::HierarchyVersion() const {
    return _impl->TreeVersion();
}

// Walks the whole tree on each call. Objects marked by Destroy still count until they are
// released.
std::size_t Scene::ObjectCount() const {
    std::size_t count = 0;
    for (const auto& root : _impl->Roots()) {
        count += CountSubtree(root->GetTransform());
    }
    return count;
}

// This is the length of the routine list; a routine that has ended stays in it until RunRoutines
// next sweeps.
std::size_t Scene::RoutineCount() const {
    return _impl->RoutineCount();
}

// The time and the frame index advance together, since a routine's wait is measured against both.
void Scene::BeginFrame(const FrameTime& time) {
    _time = time;
    _impl->BeginFrame();
}

void Scene::RunUpdate() {
    _impl->RunUpdate();
}
void Scene::RunRoutines() {
    _impl->RunRoutines();
}
void Scene::RunLateUpdate() {
    _impl->RunLateUpdate();
}
void Scene::FlushDestroyed() {
    _impl->FlushDestroyed();
}

// ---------------------------------------------------------------------------------------------
// Objects and the tree

SceneObject& Scene::Impl::CreateObject(std::string name, Transform* parent) {
    if (parent != nullptr) {
        RequireSameScene(_scene, parent->Object(), "CreateObject");
        // A released parent is already cut off from the scene, so a child attached to it would be
        // out of reach. A parent that is merely marked is still in the tree and is accepted.
        if (parent->Object()._released) {
            throw std::invalid_argument("CreateObject: the parent '" + parent->Object().Name() +
                                        "' has been destroyed");
        }
    }
    std::shared_ptr<SceneObject> object(new SceneObject(_scene, std::move(name)),
                                        SceneObject::EndLifeAndDelete{});
    // Taken before the pointer is moved into the tree, which owns the object from then on.
    SceneObject& result = *object;
    Attach(std::move(object), parent);
    // Must come before the refresh: the mark makes WantsAwake false, so an object created under a
    // departing parent does not wake.
    if (parent != nullptr && parent->Object()._destroyed) {
        result._destroyed = true;  // it leaves with its parent
    }
    RefreshTree(result);
    return result;
}

// Builds under a raised _building count, during which refreshes are queued instead of run. It is a
// count and not a flag because a template may instantiate another while building: the inner call
// goes from 2 to 1 and flushes nothing, and the outer one reaches 0 and wakes everything.
SceneObject& Scene::Impl::Instantiate(const Prefab& prefab, Transform* parent,
                                      const Vector3* position, const Quaternion* rotation) {
    // Awake and OnEnable are held back until the whole tree is built and placed.
    ++_building;
    SceneObject* root = nullptr;
    try {
        root = &CreateObject(prefab.Name(), parent);
        prefab.Build(*root);
        // Applied after Build, so a given placement overrides whatever the template set on its
        // root.
        if (position != nullptr) {
            root->GetTransform().SetPosition(*position);
        }
        if (rotation != nullptr) {
            root->GetTransform().SetRotation(*rotation);
        }
    } catch (...) {
        // Root is still null if CreateObject itself threw, and then there is nothing to remove.
        if (root != nullptr) {
            DestroyImmediate(*root);  // nothing in it has woken, so no hook runs
        }
        --_building;
        // Needed on failure too: objects outside the failed tree may have been queued meanwhile
        // and still await their hooks.
        FlushPendingActivation();
        throw;
    }
    --_building;
    FlushPendingActivation();
    return *root;
}

// Swaps the queue into a local list, because hooks run by RefreshTree may queue more objects while
// it is walked. An object queued twice is harmless: its second refresh finds its components
// already in line. Objects that have gone in the meantime are skipped.
void Scene::Impl::FlushPendingActivation() {
    while (_building == 0 && !_pendingActivation.empty()) {
        std::vector<Ref<SceneObject>> pending;
        pending.swap(_pendingActivation);
        for (const Ref<SceneObject>& object : pending) {
            if (object) {
                RefreshTree(*object);
            }
        }
    }
}

std::shared_ptr<SceneObject> Scene::Impl::Detach(SceneObject& object) {
    TreeChanged();
    Transform& transform = *object._transform;
    auto isObject = [&object](const std::shared_ptr<SceneObject>& owned) {
        return owned.get() == &object;
    };
    // Chosen from _parent, which is why the parent link is cleared last.
    std::vector<std::shared_ptr<SceneObject>>& owners =
        transform._parent != nullptr ? transform._parent->Object()._ownedChildren : _roots;
    std::shared_ptr<SceneObject> owned;
    auto found = std::find_if(owners.begin(), owners.end(), isObject);
    if (found != owners.end()) {
        // Moved out before the erase, so that removing the slot does not free the object. The
        // result is null if no owner was found.
        owned = std::move(*found);
        owners.erase(found);
    }
    if (transform._parent != nullptr) {
        auto& siblings = transform._parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &transform), siblings.end());
        transform._parent = nullptr;
    }
    return owned;
}

// Adds the object to two lists under a parent: _children for walking the tree and _ownedChildren
// for keeping it alive. Detach undoes both. The parent is not checked here; CreateObject does that
// first.
void Scene::Impl::Attach(std::shared_ptr<SceneObject> object, Transform* parent) {
    TreeChanged();
    Transform& transform = *object->_transform;
    transform._parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(&transform);
        parent->Object()._ownedChildren.push_back(std::move(object));
    } else {
        _roots.push_back(std::move(object));
    }
}

// ---------------------------------------------------------------------------------------------
// Activation

bool Scene::Impl::WantsAwake(const Component& component) const {
    // A marked object stops qualifying at once, although it stays in the tree until it is
    // released.
    const SceneObject& object = *component._object;
    return !_tearingDown && !object._destroyed && object.ActiveInHierarchy();
}

// Runs the hooks that separate a component's recorded state from its wanted state, and does
// nothing when they agree. Each flag is set before its hook, so a refresh made from inside the
// hook does not run it again.
void Scene::Impl::Refresh(Component& component) {
    SceneObject& object = *component._object;
    if (_building > 0) {
        // Queues the whole object, so the flush refreshes its subtree and not just this component.
        _pendingActivation.push_back(&object);
        return;
    }
    // A hook may destroy the object at once; these keep both alive until the hooks return.
    const std::shared_ptr<Component> keepComponent = component.shared_from_this();
    const std::shared_ptr<SceneObject> keepObject = object.shared_from_this();
    if (!component._awoken && WantsAwake(component)) {
        component._awoken = true;
        CallHook(object, "Awake", [&component] { component.Awake(); });
    }
    // Evaluated after Awake, which may have changed the answer: if it left the component disabled
    // or its object destroyed, OnEnable is not run.
    const bool wanted = component._awoken && component._enabled && WantsAwake(component);
    if (wanted && !component._enableNotified) {
        SetEnableNotified(component, true);
        CallHook(object, "OnEnable", [&component] { component.OnEnable(); });
    } else if (!wanted && component._enableNotified) {
        SetEnableNotified(component, false);
        CallHook(object, "OnDisable", [&component] { component.OnDisable(); });
    }
}

// Records the state and moves the component in or out of the pass registries together, so that the
// passes visit just what has been told it is enabled.
void Scene::Impl::SetEnableNotified(Component& component, bool notified) {
    component._enableNotified = notified;
    if (!notified) {
        component._startMembership.Leave();
        component._updateMembership.Leave();
        component._lateUpdateMembership.Leave();
        return;
    }
    // Transforms get the flag and their hooks but join no pass.
    if (&component == component._object->_transform) {
        return;
    }
    // A component that is disabled and enabled again after its Start does not join this registry a
    // second time, so Start is not repeated.
    if (!component._started) {
        _starting.Join(component, component._startMembership);
    }
    if (component._updates) {
        _updating.Join(component, component._updateMembership);
    }
    if (component._lateUpdates) {
        _lateUpdating.Join(component, component._lateUpdateMembership);
    }
}

void Scene::Impl::RefreshTree(SceneObject& object) {
    if (_building > 0) {
        _pendingActivation.push_back(&object);
        return;
    }
    // The lists are shared by nested refreshes (a hook may activate another tree): each call
    // appends its own part, refreshes it and takes it off again, so none allocates once grown.
    const std::size_t objectsFrom = _refreshingObjects.size();
    const std::size_t componentsFrom = _refreshingComponents.size();
    CollectTree(object, _refreshingObjects);
    for (std::size_t i = objectsFrom; i < _refreshingObjects.size(); ++i) {
        const auto& components = _refreshingObjects[i]->_components;
        _refreshingComponents.insert(_refreshingComponents.end(), components.begin(),
                                     components.end());
    }
    const std::size_t componentsTo = _refreshingComponents.size();
    // Goes by index because a nested call may grow the vector and move its storage, which would
    // invalidate iterators.
    for (std::size_t i = componentsFrom; i < componentsTo; ++i) {
        Refresh(*_refreshingComponents[i]);
    }
    _refreshingComponents.resize(componentsFrom);
    _refreshingObjects.resize(objectsFrom);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Scene::Impl::MarkDestroyed(SceneObject& object) {
    // Sets flags only; the tree keeps its shape. Passes, routines and activation all read the
    // flag, so the subtree falls silent before it is removed.
    object._destroyed = true;
    for (Transform* child : object._transform->_children) {
        MarkDestroyed(child->Object());
    }
}

// Calling this twice queues the object twice, which Release tolerates by skipping targets already
// released.
void Scene::Impl::Destroy(SceneObject& object) {
    if (object._released) {
        return;
    }
    MarkDestroyed(object);
    _pendingDestroy.push_back(&object);
}

void Scene::Impl::DestroyImmediate(SceneObject& object) {
    if (object._released) {
        return;
    }
    // The temporary vector owns the object until Release returns, so the reference stays valid
    // throughout.
    Release({object.shared_from_this()});
}

void Scene::Impl::FlushDestroyed() {
    for (int round = 0; round < kMaxDestroyRounds && !_pendingDestroy.empty(); ++round) {
        std::vector<std::shared_ptr<SceneObject>> targets;
        for (const Ref<SceneObject>& object : _pendingDestroy) {
            if (object && !object->_released) {
                targets.push_back(object->shared_from_this());
            }
        }
        // Cleared before Release, so that objects destroyed by its hooks land in an empty queue
        // and go in the next round. Whatever remains after the last round waits for the next
        // flush.
        _pendingDestroy.clear();
        Release(targets);
    }
}

void Scene::Impl::DestroyAll() {
    _tearingDown = true;  // nothing wakes any more, whatever the hooks create
    for (int round = 0; round < kMaxDestroyRounds && !_roots.empty(); ++round) {
        // A copy, because Release takes each root out of _roots as it goes.
        const std::vector<std::shared_ptr<SceneObject>> roots = _roots;
        Release(roots);
    }
    _pendingDestroy.clear();
    _pendingActivation.clear();
    _routines.clear();
}

// Works in three phases: mark every target, run the closing hooks until a round finds none due,
// then detach and cut links. A tree whose hooks add nothing takes two rounds, the second one
// finding no hook to run. Hooks therefore still see the tree whole.
void Scene::Impl::Release(const std::vector<std::shared_ptr<SceneObject>>& targets) {
    for (const auto& target : targets) {
        if (!target->_released) {
            MarkDestroyed(*target);
        }
    }
    // OnDisable on every component, then OnDestroy on every one that woke, in tree order. The
    // hooks may add to the trees; the rounds give what they add its hooks too.
    std::vector<std::shared_ptr<SceneObject>> objects;
    std::vector<std::shared_ptr<Component>> components;
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        objects.clear();
        components.clear();
        for (const auto& target : targets) {
            if (!target->_released) {
                CollectTree(*target, objects);
            }
        }
        for (const auto& object : objects) {
            components.insert(components.end(), object->_components.begin(),
                              object->_components.end());
        }
        bool ranHook = false;
        for (const auto& component : components) {
            if (component->_enableNotified) {
                ranHook = true;
                // Also takes the component out of the passes before its hook runs, and keeps the
                // next round from notifying it again.
                SetEnableNotified(*component, false);
                CallHook(*component->_object, "OnDisable",
                         [&component] { component->OnDisable(); });
            }
        }
        for (const auto& component : components) {
            if (component->_awoken && !component->_destroyNotified) {
                ranHook = true;
                component->_destroyNotified = true;
                CallHook(*component->_object, "OnDestroy",
                         [&component] { component->OnDestroy(); });
            }
        }
        if (!ranHook) {
            break;
        }
    }
    components.clear();
    // Out of the tree, with every link cut: an object that a running callback still holds reads
    // as a lone root, and nothing reaches it through the scene.
    for (const auto& target : targets) {
        // Happens when a hook released this target itself, or when it lies below an earlier
        // target, as when a parent and then its child were both queued.
        if (target->_released) {
            continue;
        }
        objects.clear();
        // Collected before any link is cut: the list keeps the subtree alive while the owning
        // child lists are emptied, and Detach needs the parent link still in place.
        CollectTree(*target, objects);
        const std::shared_ptr<SceneObject> owner = Detach(*target);
        for (const auto& object : objects) {
            object->_released = true;
            object->_transform->_parent = nullptr;
            object->_transform->_children.clear();
            object->_ownedChildren.clear();
        }
        // The object whose pass hook is running now is parked, so it outlives this call until
        // RunPassHook lets it go.
        if (_passHookOf != nullptr) {
            for (const auto& object : objects) {
                if (object.get() == _passHookOf->_object) {
                    _heldForPassHook = object;
                }
            }
        }
    }
    // The last owning pointers go with `objects` and the targets' callers.
}

// ---------------------------------------------------------------------------------------------
// Update and late update

std::uint32_t Scene::Impl::TreeIndexOf(const SceneObject& object) {
    // Numbers lazily, so many tree changes between two reads cost one walk. The versions start at
    // 1 and 0, which makes the first call number the tree.
    if (_numberedAtVersion != _treeVersion) {
        NumberTree();
    }
    return object._treeIndex;
}

std::uint32_t Scene::Impl::PlaceOnObject(const Component& component) {
    // A linear search; the third component gives 2, and one that is not in the list gives the
    // list's size.
    const auto& components = component._object->_components;
    std::uint32_t place = 0;
    while (place < components.size() && components[place].get() != &component) {
        ++place;
    }
    return place;
}

void Scene::Impl::NumberTree() {
    std::uint32_t next = 0;
    // The lambda receives itself as a parameter in order to recurse. The counter runs on across
    // roots: a root with one child followed by a second root gets 0, 1 and 2.
    const auto number = [&next](SceneObject& object, const auto& self) -> void {
        object._treeIndex = next++;
        for (Transform* child : object._transform->_children) {
            self(child->Object(), self);
        }
    };
    for (const auto& root : _roots) {
        number(*root, number);
    }
    _numberedAtVersion = _treeVersion;
}

// Checked again at each visit, since an earlier hook in the same pass may have marked the object,
// and marking alone does not take its components out of the registries.
bool Scene::Impl::Updatable(const Component& component) {
    return component._enableNotified && component._started && !component._object->_destroyed;
}

// A hook that calls RunUpdate or RunLateUpdate returns here at once. The flag is shared by both
// passes, which also means a single _passHookOf is enough.
template <typename Pass>
void Scene::Impl::RunPass(Pass&& pass) {
    if (_inFramePass) {
        return;
    }
    _inFramePass = true;
    pass();
    _inFramePass = false;
}

template <typename F>
void Scene::Impl::RunPassHook(Component& component, std::string_view hook, F&& call) {
    _passHookOf = &component;
    CallHook(*component._object, hook, call);
    // Cleared before the held object is let go, because that may free the component this points
    // to.
    _passHookOf = nullptr;
    _heldForPassHook = nullptr;
}

void Scene::Impl::RunUpdate() {
    RunPass([this] {
        // Every Start first, so that an Update can rely on the Start of every other component.
        _starting.ForEach([this](Component& component) {
            if (component._enableNotified && !component._started &&
                !component._object->_destroyed) {
                // Set before the hook, so Start runs once even if it throws, and the component can
                // receive its Update in this same pass.
                component._started = true;
                component._startMembership.Leave();
                RunPassHook(component, "Start", [&component] { component.Start(); });
            }
        });
        _updating.ForEach([this](Component& component) {
            if (Updatable(component)) {
                RunPassHook(component, "Update", [&component] { component.Update(); });
            }
        });
    });
}

void Scene::Impl::RunLateUpdate() {
    RunPass([this] {
        _lateUpdating.ForEach([this](Component& component) {
            // A component enabled during this frame's updates has not had its Start, so its first
            // LateUpdate comes after the next RunUpdate.
            if (Updatable(component)) {
                RunPassHook(component, "LateUpdate", [&component] { component.LateUpdate(); });
            }
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Timed routines

RoutineHandle Scene::Impl::StartRoutine(Component& owner, const Routine& routine) {
    // Each entry has its own heap allocation, so the handle's pointer to Running stays valid when
    // the list grows. The steps are copied, so the caller may change or drop its Routine
    // afterwards.
    auto entry = std::make_unique<RunningRoutine>();
    entry->Owner = &owner;
    entry->OwnerObject = owner._object;
    entry->Steps = routine.Steps();
    RunningRoutine& running = *entry;
    const RoutineHandle handle(Handle<bool>(&running.Running, running.Life.Handle()));
    _routines.push_back(std::move(entry));
    // Actions ahead of the first wait run inside this call; a routine without waits has already
    // ended when the handle is returned.
    Advance(running);
    return handle;
}

void Scene::Impl::StopAllRoutines(const Component& owner) {
    for (const auto& routine : _routines) {
        if (routine->Owner.Get() == &owner) {
            // Lowers the flag and leaves the entry in the list, so an action may call this on its
            // own owner: Advance reads the flag before the next step.
            routine->Running = false;
        }
    }
}

bool Scene::Impl::OwnerGone(const RunningRoutine& routine) const {
    if (routine.Owner.IsNull()) {
        return true;
    }
    const SceneObject* object = routine.OwnerObject.Get();
    // Marking is enough to end a routine, even before the object is released.
    return object == nullptr || object->_destroyed;
}

// Runs actions until a wait, the end, a stop or a failure. With Do(A), Wait(2), Do(B) started at
// time 10, A runs at once and ResumeAt becomes 12; B runs in the first later frame whose time is
// at least 11.999999.
void Scene::Impl::Advance(RunningRoutine& routine) {
    ++_advancing;  // keeps the list (and so `routine`) in place while its actions run
    while (routine.Next < routine.Steps.size() && routine.Running) {
        if (OwnerGone(routine)) {
            break;
        }
        const Routine::Step& step = routine.Steps[routine.Next++];
        if (!step.Action) {
            routine.ResumeAt = _scene._time.Time + step.WaitSeconds;
            // Makes a zero wait last until a later frame, as its end time alone would already be
            // reached.
            routine.WaitFrame = _frameIndex;
            --_advancing;
            return;
        }
        // Held, so that an action that destroys its owner and then throws is still named.
        const std::shared_ptr<SceneObject> object = routine.OwnerObject->shared_from_this();
        if (!CallHook(*object, "routine", step.Action)) {
            break;  // a throwing action ends its routine
        }
    }
    routine.Running = false;  // finished, stopped, failed, or its owner is gone
    --_advancing;
}

void Scene::Impl::RunRoutines() {
    if (_inRoutines) {
        return;
    }
    _inRoutines = true;
    const double now = _scene._time.Time;
    // Routines started by these actions join the list; their first wait began this frame.
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        RunningRoutine& routine = *_routines[i];
        if (!routine.Running) {
            continue;
        }
        if (OwnerGone(routine)) {
            routine.Running = false;
            continue;
        }
        // Advance stamps the current frame on each new wait, so two zero waits in a row take two
        // frames.
        if (routine.WaitFrame < _frameIndex && now + kWaitTolerance >= routine.ResumeAt) {
            Advance(routine);
        }
    }
    _inRoutines = false;
    // When an action inside StartRoutine calls this, an Advance is still on the stack and erasing
    // could free the routine it is running. Ended entries then stay until a later sweep.
    if (_advancing == 0) {
        _routines.erase(std::remove_if(_routines.begin(), _routines.end(),
                                       [](const auto& routine) { return !routine->Running; }),
                        _routines.end());
    }
}

}  // namespace engine
