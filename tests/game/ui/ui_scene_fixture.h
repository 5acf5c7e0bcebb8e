#pragma once
// A real scene with tweens, scripted key input and a canvas, stepped with a fixed frame time,
// and settings on a temporary store registered for the behaviours that read them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/debug_keys.h"
#include "engine/input/input.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/services/settings_provider.h"
#include "tests/support/temporary_folder.h"

namespace game {

class UiSceneFixture : public ::testing::Test {
protected:
    // A hundred frames a second: every duration of the feedback tweens is a whole number of
    // frames, give or take float rounding, which the tests allow for.
    static constexpr float kFrame = 0.01f;

    UiSceneFixture()
        : _store(_folder / "settings.json"),
          Loop(TheScene),
          CanvasObject(TheScene.CreateObject("Canvas")) {
        TheScene.SetService<SettingsProvider>(&_settings);
        TheScene.SetService<engine::TweenManager>(&Tweens);
        TheScene.SetService<engine::Input>(&Keys);
        Loop.SetStep(engine::FrameStep::Input, [this](const engine::FrameTime&) {
            Keys.BeginFrame();
            engine::InputFrame frame;
            frame.KeysPressed = std::move(_pressedNext);
            _pressedNext.clear();
            Keys.ApplyFrame(frame);
        });
        Loop.SetStep(engine::FrameStep::Tweens,
                     [this](const engine::FrameTime& time) { Tweens.Update(time.DeltaTime); });
        CanvasObject.AddComponent<engine::Canvas>();
        CanvasObject.AddComponent<engine::RectTransform>();
    }

    ~UiSceneFixture() override {
        while (!TheScene.RootObjects().empty()) {
            TheScene.DestroyImmediate(*TheScene.RootObjects().front());
        }
        TheScene.SetService<engine::DebugKeys>(nullptr);
        TheScene.SetService<engine::Input>(nullptr);
        TheScene.SetService<engine::TweenManager>(nullptr);
        TheScene.SetService<SettingsProvider>(nullptr);
    }

    engine::SceneObject& Element(const std::string& name, engine::Vector2 position = {0, 0},
                                 engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = TheScene.CreateObject(
            name, &(parent != nullptr ? *parent : CanvasObject).GetTransform());
        object.AddComponent<engine::RectTransform>().AnchoredPosition = position;
        return object;
    }

    // Runs whole frames until `seconds` have passed.
    void Step(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Loop.RunFrame(kFrame, 0.0);
        }
    }

    // As a --debug run does.
    void EnableDebugKeys() { TheScene.SetService<engine::DebugKeys>(&_debugKeys); }

    // One frame in which these keys go down.
    void PressKeys(std::vector<engine::Key> keys) {
        _pressedNext = std::move(keys);
        Step(kFrame);
    }

private:
    engine::TemporaryFolder _folder;
    engine::KeyValueStore _store;
    SettingsProvider _settings{_store};
    std::vector<engine::Key> _pressedNext;

protected:
    SettingsProvider& Settings() { return _settings; }

    engine::TweenManager Tweens;
    engine::Input Keys;
    engine::DebugKeys _debugKeys{Keys};
    engine::Scene TheScene;
    engine::FrameLoop Loop;
    engine::SceneObject& CanvasObject;
};

}  // namespace game
