/*
 * Assembles a playable game on its own engine runtime and advances it in fixed steps for the
 * benchmarks. The constructor shapes the loaded tuning data, builds the scene from it and hands
 * both to the startup component, through which the later calls reach the game's worlds. Settings,
 * analytics and saves share one folder, which the destructor removes with everything in it, so two
 * live fixtures must not share a name.
 */
#include "bench/game_fixture.h"

#include <chrono>
#include <utility>

#include "engine/core/log.h"
#include "engine/ecs/world_extensions.h"
#include "game/content/game_content.h"
#include "game/persistence/save_provider.h"
#include "game/records/ball_records.h"
#include "game/records/flow_records.h"

namespace bench {

// The comma expression creates the folder before the store receives a path inside it.
GameFixture::GameFixture(const char* name, engine::Window* window, engine::FileWriter::Mode writes,
                         FieldShape field)
    : _folder(std::filesystem::temp_directory_path() / name),
      _writer(writes),
      _store((std::filesystem::create_directories(_folder), _folder / "settings.json"), &_writer),
      _analytics(_folder / engine::Analytics::kFileName),
      _runtime(window) {
    _runtime.GetScene().SetService<game::SettingsProvider>(&_settings);
    _runtime.GetScene().SetService<game::SoundEffects>(&_sounds);
    _staticData = game::LoadStaticData(_runtime.GetScene(), PROJECT_ASSETS_DIR);
    // Must precede BuildGameScene, which reads this data. BasketsPerStack counts only when Stacks
    // is positive: {0, 5} changes nothing.
    if (field.Stacks > 0) {
        _staticData->GameStaticData.StacksCount = field.Stacks;
        _staticData->GameStaticData.MaxBasketCountInStack = field.BasketsPerStack;
    }
    _sceneContext = &game::BuildGameScene(_runtime.GetScene(), *_staticData);
    game::GameServices services{_folder, &_analytics, nullptr, nullptr, &_saves, &_writer};
    services.Settings = &_settings;
    services.Sounds = &_sounds;
    services.Vibration = &_vibrator;
    _startup =
        &_runtime.GetScene()
             .CreateObject("GameStartup")
             .AddComponent<game::GameStartup>(*_staticData, *_sceneContext, std::move(services));
}

// Scene objects go first, because _staticData is declared after _runtime and would otherwise be
// destroyed before them. The writer finishes before its folder disappears.
GameFixture::~GameFixture() {
    engine::Scene& scene = _runtime.GetScene();
    // The roots are fetched again after each removal, so no stale list is walked.
    for (auto roots = scene.RootObjects(); !roots.empty(); roots = scene.RootObjects()) {
        scene.DestroyImmediate(*roots.front());
    }
    _writer.Finish();
    std::filesystem::remove_all(_folder);
}

void GameFixture::Settle() {
    // 240 steps of 1/120 s make two seconds of game time, however long they take to run.
    for (int i = 0; i < 240; ++i) {
        Step();
    }
}

void GameFixture::StartPlaying() {
    Step();
    engine::WorldExtensions::NewEntityWith<game::HideMenuRequest>(*_startup->ApplicationWorld());
    Settle();
}

game::AutoplayPlayer GameFixture::MakePlayer() {
    return game::AutoplayPlayer(*_startup, *_sceneContext, *_staticData, _runtime.Ui(),
                                game::AutoplaySettings{0.0f, 1, 0});
}

void GameFixture::SetReadyBallOnFire() {
    engine::World* world = _startup->InGameWorld();
    if (world == nullptr) {
        return;
    }
    for (auto entry : world->GetFilter<game::ReadyForThrowingBallTag, game::BallParticlesLink>()) {
        const auto& particles = entry.Get<game::BallParticlesLink>();
        for (engine::ParticleSystem* effect :
             {particles.FireParticles.Get(), particles.SmokeParticles.Get()}) {
            // Callable every frame: an effect already playing is not restarted.
            if (effect != nullptr && !effect->IsPlaying()) {
                effect->Play();
            }
        }
    }
}

double GameFixture::MeanSaveSeconds(int times) const {
    const game::SaveProvider saved(_folder);
    if (!saved.HasSavedGame() || times <= 0) {
        return 0.0;
    }
    const game::SaveData data = saved.GetSaveData();
    // Lies inside the fixture's folder, so the game's own save stays untouched and the destructor
    // clears the copy.
    const std::filesystem::path twinFolder = _folder / "save-timing";
    std::filesystem::create_directories(twinFolder);
    const game::SaveProvider twin(twinFolder);
    // Each save logs a line; these are not the game's.
    const engine::LogCapture quiet;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
        twin.Save(data);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / times;
}

}  // namespace bench
