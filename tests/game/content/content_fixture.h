#pragma once
// A headless engine with the shipped static data loaded into its scene and an ECS world to bind
// instances to.

#include <gtest/gtest.h>

#include <memory>

#include "engine/ecs/world.h"
#include "engine/runtime/engine_runtime.h"
#include "game/content/game_content.h"

namespace game {

class ContentFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ContentFixture() : StaticData(LoadStaticData(Runtime.GetScene(), PROJECT_ASSETS_DIR)) {}

    engine::Scene& Scene() { return Runtime.GetScene(); }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Runtime.Step(kFrame);
        }
    }

    engine::EngineRuntime Runtime{nullptr};
    std::unique_ptr<StaticDataProvider> StaticData;
    engine::World Ecs;
};

}  // namespace game
