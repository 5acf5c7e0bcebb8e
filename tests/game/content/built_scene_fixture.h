#pragma once
// The authored scene built from the real static data in a headless runtime, stepped at 60
// frames per second, with the settings kept in a temporary folder; no entry behaviour runs.

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/key_value_store.h"
#include "engine/runtime/engine_runtime.h"
#include "game/content/game_content.h"
#include "game/records/game_scene_context.h"
#include "game/services/settings_provider.h"
#include "tests/support/temporary_folder.h"

namespace game {

class BuiltSceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    BuiltSceneFixture() : _store(_folder / "settings.json") {
        Runtime.GetScene().SetService<SettingsProvider>(&_settings);
        _settings.SeedDefaults();
        Data = LoadStaticData(Runtime.GetScene(), PROJECT_ASSETS_DIR);
        Context = &BuildGameScene(Runtime.GetScene(), *Data);
        Step(kFrame);
    }

    void Step(float seconds) {
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += kFrame) {
            Runtime.Step(kFrame);
        }
    }

    const CanvasContext& Canvas() const { return Context->Canvas; }
    SettingsProvider& Settings() { return _settings; }

private:
    engine::TemporaryFolder _folder;
    engine::KeyValueStore _store;
    SettingsProvider _settings{_store};

protected:
    engine::EngineRuntime Runtime{nullptr};
    std::unique_ptr<StaticDataProvider> Data;
    GameSceneContext* Context = nullptr;
};

}  // namespace game
