/*
 * Keeps the nodes in a store and steps the top-level ones in creation order through a list of
 * slots. During an update, nodes are only marked as killed; RemoveEnded frees them after the loop,
 * so a node stays valid while its own callbacks run. Callbacks may therefore create or kill
 * tweens, but may not call Update. Nodes that have joined a sequence are skipped here and leave
 * the list, though the store still holds them.
 */
#include "engine/tween/tween_manager.h"

#include <cmath>
#include <utility>

#include "engine/core/guard.h"
#include "engine/scene/scene.h"
#include "engine/tween/sequence.h"

namespace engine {

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Of(const Scene& scene) {
    TweenManager* manager = scene.GetService<TweenManager>();
    if (manager == nullptr) {
        throw std::logic_error("no TweenManager is registered with the scene");
    }
    return *manager;
}

TweenHandle TweenManager::Shake(std::function<Vector3()> getter,
                                std::function<void(Vector3)> setter,
                                const ShakeSettings& settings) {
    // Checked before the ShakeTween is built, because its constructor turns the duration into a
    // number of offsets without testing it.
    RequireDuration(settings.Duration);
    if (!getter || !setter) {
        throw std::invalid_argument("Shake: the getter and the setter must both be set");
    }
    return TweenHandle(
        Register(std::make_unique<ShakeTween>(std::move(getter), std::move(setter), settings)));
}

SequenceHandle TweenManager::CreateSequence() {
    return SequenceHandle(Register(std::make_unique<Sequence>()));
}

void TweenManager::Update(float deltaSeconds) {
    if (_updating) {
        throw std::logic_error("TweenManager::Update called from inside a tween update");
    }
    if (!(deltaSeconds >= 0.0f) || !std::isfinite(deltaSeconds)) {
        throw std::invalid_argument("TweenManager::Update: the frame time must be finite and >= 0");
    }
    _updating = true;
    // The count is fixed and the loop uses indices because a callback may append to _running,
    // which can move its storage. With 3 nodes at the start, a fourth made by a completion waits
    // for the next update.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenNode& node = *_store.At(_running[i]);
        // A getter or setter that throws ends its own tween only.
        if (!RunGuarded("tween update", [&] { StepNode(node, deltaSeconds); })) {
            node.Killed = true;
        }
    }
    RemoveEnded();
    _updating = false;
}

void TweenManager::KillTweensOf(const TargetTest& test) {
    for (const std::uint32_t slot : _running) {
        TweenNode* node = _store.At(slot);
        // Nested tweens are left to their sequence's own KillDriving, which decides whether all of
        // it goes.
        if (node != nullptr && node->Parent == nullptr && !node->Killed) {
            node->KillDriving(test);
        }
    }
}

// Filters the list because killed and newly nested nodes stay in it until the next cleanup.
std::size_t TweenManager::RunningCount() const {
    std::size_t count = 0;
    for (const std::uint32_t slot : _running) {
        const TweenNode* node = _store.At(slot);
        count += node != nullptr && node->Parent == nullptr && !node->Killed ? 1 : 0;
    }
    return count;
}

void TweenManager::RequireDuration(float duration) {
    // Negated so that NaN fails as well; zero is allowed.
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        throw std::invalid_argument("a tween's duration must be a finite number of seconds >= 0");
    }
}

Handle<TweenNode> TweenManager::Register(std::unique_ptr<TweenNode> node) {
    // The reference is taken before the pointer is moved into the store, and stays valid because
    // the store moves only the owning pointer, not the node.
    TweenNode& added = *node;
    _running.push_back(_store.Add(std::move(node)));
    return Handle<TweenNode>(&added, added.Life());
}

void TweenManager::StepNode(TweenNode& node, float deltaSeconds) {
    if (node.Killed || node.Parent != nullptr) {
        return;
    }
    // Tested before stepping, so a dead target gets no further value and its completion does not
    // run.
    if (node.IsOrphaned()) {
        node.Killed = true;
        return;
    }
    // A node killed by its own setter during the step ends here without a completion.
    if (!node.Step(deltaSeconds) || node.Killed) {
        return;
    }
    // Set first, so the callback already sees the tween as inactive.
    node.Killed = true;
    if (node.Completion) {
        RunGuarded("tween completion", node.Completion);
    }
}

void TweenManager::RemoveEnded() {
    std::size_t kept = 0;
    for (const std::uint32_t slot : _running) {
        // A sequence freed earlier in this pass has freed its children with it.
        const TweenNode* node = _store.At(slot);
        if (node == nullptr || node->Parent != nullptr) {
            continue;
        }
        if (node->Killed) {
            _store.Free(slot);
            continue;
        }
        // Survivors move forward in place and keep their order: slots 4, 7, 9 with 7 killed become
        // 4, 9. The write position never passes the read position, so no unread slot is lost.
        _running[kept++] = slot;
    }
    _running.resize(kept);
}

}  // namespace engine
