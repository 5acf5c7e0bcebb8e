// Cost of one rendered frame of a small lit scene with particles and 100 overlay quads on the
// software rasteriser, as a ratio against a frame that only clears the screen.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "bench/alloc_counter.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace {

using namespace engine;

// The benchmark draws a small scene and a camera-only scene through two renderers that share one
// hidden window. Both renderers draw one frame before any timing, so first-use work stays out of
// the numbers. The small scene is then measured in the library's loop, and the clear-only frames
// follow in a plain loop of the same length, which keeps them out of the time the library reports.
// Without a window the benchmark is skipped with a message.
constexpr int kOverlayQuads = 100;

// One hidden window for the whole run; null when no display can be opened.
Window* SharedWindow() {
    // The static is initialised on the first call only, so a failed attempt is remembered as null
    // and not repeated.
    static std::unique_ptr<Window> window = [] {
        try {
            WindowSettings settings;
            settings.Visible = false;
            return std::make_unique<Window>(settings);
        } catch (const std::exception&) {
            // An empty unique_ptr is spelled out because both returns of the lambda must have the
            // same type for its return type to be deduced; a bare nullptr would not compile.
            return std::unique_ptr<Window>();
        }
    }();
    return window.get();
}

void AddCamera(Scene& scene) {
    auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    camera.IsMain = true;
    camera.GetTransform().SetPosition({0.0f, 3.0f, -10.0f});
    camera.GetTransform().SetEulerAngles({15.0f, 0.0f, 0.0f});
}

// The mesh may be shared by several objects, while each call makes its own material, so setting a
// colour here affects this object alone.
void AddMesh(Scene& scene, std::shared_ptr<MeshData> mesh, const Vector3& at, const Color& color) {
    SceneObject& object = scene.CreateObject("Mesh");
    object.GetTransform().SetPosition(at);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.Mesh = std::move(mesh);
    renderer.Material = std::make_shared<Material>();
    renderer.Material->Color = color;
}

void BuildSmallScene(Scene& scene, Renderer& renderer) {
    AddCamera(scene);
    scene.CreateObject("Sun").AddComponent<DirectionalLight>().GetTransform().SetEulerAngles(
        {50.0f, -30.0f, 0.0f});
    AddMesh(scene, Meshes::Plane(20.0f, 20.0f, 4), {0.0f, -1.0f, 0.0f}, {0.6f, 0.6f, 0.6f, 1.0f});
    // One sphere and one torus are built once and shared by the four copies of each, which stand
    // at x = -4.5, -1.5, 1.5 and 4.5.
    const auto sphere = Meshes::Sphere(0.7f, 32, 16);
    const auto torus = Meshes::Torus(0.8f, 0.15f, 48, 16);
    for (int i = 0; i < 4; ++i) {
        const float x = -4.5f + 3.0f * static_cast<float>(i);
        AddMesh(scene, sphere, {x, 0.0f, 2.0f}, {0.9f, 0.4f, 0.1f, 1.0f});
        AddMesh(scene, torus, {x, 1.5f, 4.0f}, {0.2f, 0.5f, 0.9f, 1.0f});
    }
    SceneObject& smoke = scene.CreateObject("Smoke");
    auto& particles = smoke.AddComponent<ParticleSystem>();
    particles.EmissionRate = 60.0f;
    particles.Lifetime = 2.0f;
    particles.StartSize = 0.5f;
    particles.StartSpeed = 1.5f;
    // 120 steps of 1/60 s cover 2 s, which is one full particle lifetime. The smoke therefore
    // starts the measurement near its steady number, about 60 * 2 = 120 particles, and not while
    // it is still filling up.
    for (int i = 0; i < 120; ++i) {
        particles.Simulate(1.0f / 60.0f);
    }
    renderer.SetOverlayBuilder([](DrawList2D& list, int width, int height, const Matrix4&) {
        // Maps drawable pixels to clip space with the origin at the bottom left, so the quad
        // coordinates below are in pixels.
        const Matrix4 pixels = glm::orthoLH_NO(0.0f, static_cast<float>(width), 0.0f,
                                               static_cast<float>(height), -1.0f, 1.0f);
        auto& triangles = list.Batch(nullptr, pixels);
        // Ten columns by ten rows at a pitch of 50 pixels, each quad 40 wide, which leaves gaps of
        // 10. Quad 37 starts at x = 350, y = 150. Each quad is two triangles that repeat the
        // shared diagonal corners, so the batch grows by 600 vertices.
        for (int i = 0; i < kOverlayQuads; ++i) {
            const float x = static_cast<float>(i % 10) * 50.0f;
            const float y = static_cast<float>(i / 10) * 50.0f;
            const Color tint{1.0f, 1.0f, 1.0f, 0.5f};
            triangles.insert(triangles.end(), {{{x, y, 0.0f}, {0.0f, 0.0f}, tint},
                                               {{x, y + 40.0f, 0.0f}, {0.0f, 1.0f}, tint},
                                               {{x + 40.0f, y + 40.0f, 0.0f}, {1.0f, 1.0f}, tint},
                                               {{x, y, 0.0f}, {0.0f, 0.0f}, tint},
                                               {{x + 40.0f, y + 40.0f, 0.0f}, {1.0f, 1.0f}, tint},
                                               {{x + 40.0f, y, 0.0f}, {1.0f, 0.0f}, tint}});
        }
    });
}

// A finished frame: glFinish makes the rasteriser's work part of the measurement.
void DrawFrame(Renderer& renderer) {
    renderer.Render(FrameTime{});
    glFinish();
}

void BM_SmallSceneFrame(benchmark::State& state) {
    Window* window = SharedWindow();
    if (window == nullptr) {
        // The library requires the function to leave without running the measured loop normally
        // after an error, hence the return.
        state.SkipWithError("skipped: no display for an OpenGL window");
        return;
    }
    Scene scene;
    // Each renderer is declared after its scene and so is destroyed before it.
    Renderer renderer(scene, window->DrawableWidth(), window->DrawableHeight());
    BuildSmallScene(scene, renderer);
    Scene emptyScene;
    Renderer clearOnly(emptyScene, window->DrawableWidth(), window->DrawableHeight());
    AddCamera(emptyScene);
    // These frames end in glFinish, so no GL work from them is left over when the clock starts.
    DrawFrame(renderer);
    DrawFrame(clearOnly);

    std::uint64_t allocations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bench::AllocationScope scope;
        DrawFrame(renderer);
        allocations += scope.Count();
    }
    const std::chrono::duration<double> measured = std::chrono::steady_clock::now() - start;
    const auto baselineStart = std::chrono::steady_clock::now();
    // The same number of frames as the measured loop, so dividing the two totals gives the ratio
    // of the average frame times.
    for (std::int64_t i = 0; i < state.iterations(); ++i) {
        DrawFrame(clearOnly);
    }
    const std::chrono::duration<double> baseline = std::chrono::steady_clock::now() - baselineStart;
    state.counters["vs_clear_only"] = measured.count() / baseline.count();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // One factor is converted first, so the product is computed in double.
    state.counters["pixels"] =
        static_cast<double>(renderer.DrawableWidth()) * renderer.DrawableHeight();
}
BENCHMARK(BM_SmallSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
