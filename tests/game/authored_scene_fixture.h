#pragma once
// The authored scene and static data of assets/, run headless with the real entry behaviour;
// the saved game goes to the services' temporary folder and what happens in play is counted.
// The about screen lists two licences: one in a file of that folder, one whose file is missing.

#include <fstream>
#include <memory>
#include <utility>

#include "engine/runtime/engine_runtime.h"
#include "game/content/game_content.h"
#include "game/persistence/save_provider.h"
#include "game/records/play_tally.h"
#include "game/startup/game_startup.h"
#include "game/ui/about_info.h"
#include "tests/game/game_services_fixture.h"

namespace game {

class AuthoredSceneFixture : public GameServicesFixture {
protected:
    AuthoredSceneFixture() : Saves(DataFolder()) {
        std::ofstream(About.Licences[0].File) << kLicenceText;
        Scene().SetService<AboutInfo>(&About);
        RegisterServices(Scene());
        StaticData = LoadStaticData(Scene(), PROJECT_ASSETS_DIR);
        SceneContext = &BuildGameScene(Scene(), *StaticData);
    }

    ~AuthoredSceneFixture() override {
        // The scene goes before the services it reports to.
        for (auto roots = Scene().RootObjects(); !roots.empty(); roots = Scene().RootObjects()) {
            Scene().DestroyImmediate(*roots.front());
        }
    }

    // Adds the entry behaviour, which builds the application world and asks for the menu.
    void AddEntryBehaviour() {
        GameServices services = Services();
        services.Tally = &Tally;
        Startup = &Scene()
                       .CreateObject("GameStartup")
                       .AddComponent<GameStartup>(*StaticData, *SceneContext, std::move(services));
    }

    engine::Scene& Scene() { return Runtime.GetScene(); }
    engine::World& AppWorld() { return *Startup->ApplicationWorld(); }
    const CanvasContext& Canvas() const { return SceneContext->Canvas; }

    static constexpr const char* kLicenceText =
        "Files: *\nCopyright: 2024 Someone\n .\nLicense: MIT";

    engine::EngineRuntime Runtime{nullptr};
    AboutInfo About{"9.8.7",
                    {{"First Library", DataFolder() / "first.txt"},
                     {"Missing Library", DataFolder() / "missing.txt"}}};
    // The same file the entry behaviour's provider reads.
    SaveProvider Saves;
    PlayTally Tally;
    std::unique_ptr<StaticDataProvider> StaticData;
    GameSceneContext* SceneContext = nullptr;
    GameStartup* Startup = nullptr;
};

}  // namespace game
