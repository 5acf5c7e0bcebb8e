#pragma once
// A behaviour that writes each lifecycle hook it receives to a shared journal, as
// "name.Hook", and can run a test's code from any hook; and one frame of the scene's own steps.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Probe : public Component {
public:
    Probe(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    std::function<void()> OnAwake;
    std::function<void()> OnStart;
    std::function<void()> OnUpdate;
    std::function<void()> OnLateUpdate;
    std::function<void()> OnEnabled;
    std::function<void()> OnDisabled;
    std::function<void()> OnDestroyed;

    int Updates = 0;

protected:
    void Awake() override { Note("Awake", OnAwake); }
    void Start() override { Note("Start", OnStart); }
    void Update() override {
        ++Updates;
        Note("Update", OnUpdate);
    }
    void LateUpdate() override { Note("LateUpdate", OnLateUpdate); }
    void OnEnable() override { Note("OnEnable", OnEnabled); }
    void OnDisable() override { Note("OnDisable", OnDisabled); }
    void OnDestroy() override { Note("OnDestroy", OnDestroyed); }

private:
    void Note(const char* hook, const std::function<void()>& action) {
        _journal.push_back(_name + "." + hook);
        if (action) {
            action();
        }
    }

    Journal& _journal;
    std::string _name;
};

// The journal's entries that end with `hook`, in order.
inline Journal Only(const Journal& journal, const std::string& hook) {
    Journal found;
    for (const std::string& entry : journal) {
        if (entry.size() > hook.size() &&
            entry.compare(entry.size() - hook.size(), hook.size(), hook) == 0 &&
            entry[entry.size() - hook.size() - 1] == '.') {
            found.push_back(entry);
        }
    }
    return found;
}

// The scene's steps of one frame in the frame loop's order, without the modules' steps.
inline void StepFrame(Scene& scene, float delta = 0.1f) {
    FrameTime time = scene.Time();
    time.DeltaTime = delta;
    time.Time += delta;
    scene.BeginFrame(time);
    scene.RunUpdate();
    scene.RunRoutines();
    scene.RunLateUpdate();
    scene.FlushDestroyed();
}

}  // namespace engine::testing
