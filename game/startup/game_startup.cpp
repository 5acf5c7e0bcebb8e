/*
 * Builds the application world when the behaviour wakes and a fresh in-game world whenever a game
 * is switched on, then steps their groups from Update. Awake comes before any game, because it
 * creates the pools, the save and history providers and the transferor that Inject hands to the
 * in-game group as well. Stopping a game only retires its world; the memory is released by a later
 * Update, once the transferor names another world. A failed start goes through FailStart, whose
 * flag turns Update into a no-op.
 */
#include "game/startup/game_startup.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "game/services/settings_provider.h"
#include "game/services/sound_effects.h"
#include "game/services/vibrator.h"
#include "game/startup/system_tables.h"
#include "game/ui/records_screen.h"
#include "game/ui/shop_screen.h"

namespace game {

GameStartup::GameStartup(StaticDataProvider& staticDataProvider, GameSceneContext& gameSceneContext,
                         GameServices services)
    : staticDataProvider(&staticDataProvider),
      gameSceneContext(&gameSceneContext),
      _services(std::move(services)) {
    // Later code can use the second analytics without a null check. The stand-by is a member, so
    // this pointer must not be used after the behaviour is gone.
    if (_services.SecondAnalytics == nullptr) {
        _services.SecondAnalytics = &_noSecondAnalytics;
    }
}

GameStartup::~GameStartup() = default;

void GameStartup::Awake() {
    if (auto* loop = GetScene().GetService<engine::FrameLoop>()) {
        loop->SetTargetFrameRate(kTargetFrameRate);
    }
    // The shop's choices go to the application world, which it reaches through this flow.
    if (Shop* shop = gameSceneContext->Canvas.Shop.Get()) {
        // The handle carries this behaviour's life, not just its address, because the shop is a
        // scene object with a lifetime of its own.
        shop->Flow = engine::Handle<GameFlow>(this, Life());
    }
    // Checked before anything is built, since Inject dereferences these three pointers.
    if (const char* missing = MissingService()) {
        FailStart(std::string("GameServices.") + missing + " is not set");
        return;
    }
    try {
        InitializeApplicationWorld();
    } catch (const std::exception& error) {
        FailStart(std::string("the application systems' init failed: ") + error.what());
        return;
    }
    // Set only now because the history provider is created inside InitializeApplicationWorld. The
    // screen gets a raw pointer; ownership stays here.
    if (RecordsScreen* records = gameSceneContext->Canvas.Records.Get()) {
        records->History = _historyProvider.get();
    }
}

// Tests in a fixed order and stops at the first gap: with Sounds and Vibration both null the
// answer is "Sounds", and the start fails with "GameServices.Sounds is not set".
const char* GameStartup::MissingService() const {
    if (_services.Settings == nullptr) {
        return "Settings";
    }
    if (_services.Sounds == nullptr) {
        return "Sounds";
    }
    if (_services.Vibration == nullptr) {
        return "Vibration";
    }
    return nullptr;
}

void GameStartup::FailStart(const std::string& reason) {
    // Set before the abort or the throw, so Update stays idle whichever way the failure leaves
    // this method.
    _startFailed = true;
    const std::string message = "The game cannot start: " + reason;
    auto* loop = GetScene().GetService<engine::FrameLoop>();
    if (loop == nullptr) {
        throw std::runtime_error(message);
    }
    loop->Abort(message);
}

// Creates what Inject dereferences before calling it, and runs Init last, because the systems'
// Init works with the injected objects. An exception from here reaches Awake, which turns it into
// a failed start.
void GameStartup::InitializeApplicationWorld() {
    _applicationWorld = std::make_unique<engine::World>();
    _applicationSystems = std::make_unique<engine::Systems>(*_applicationWorld);
    _prefabFactory = std::make_unique<PrefabFactory>(*_applicationWorld, GetScene());
    const PrefabsLibrary& prefabs = staticDataProvider->PrefabsLibrary;
    _pools = std::make_unique<Pools>(prefabs.Ball, prefabs.Basket, GetScene());
    const GameStaticData& data = staticDataProvider->GameStaticData;
    // Both limits come from the static data that also sizes the basket field and the progress bar,
    // so changing those numbers also changes what the save provider is given as its bounds.
    const SaveLimits limits{data.MaxBasketCountInStack, data.ProgressLineCapacity};
    saveProvider =
        _services.InMemory
            ? std::make_unique<SaveProvider>(_services.HeldSavedGame, limits)
            : std::make_unique<SaveProvider>(_services.DataFolder, limits, _services.Writer);
    saveProvider->SetObserver(_services.Saves);
    _historyProvider = _services.InMemory ? std::make_unique<HistoryProvider>()
                                          : std::make_unique<HistoryProvider>(_services.DataFolder,
                                                                              _services.Writer);
    _transferor = std::make_unique<game::BetweenWorldsTransferor>();
    // The transferor's in-game side is filled in by InitializeInGameWorld once a game has been
    // built.
    _transferor->ApplicationWorld = _applicationWorld.get();
    RegisterSystems(SystemsGroup::Application, *_applicationSystems);
    Inject(*_applicationSystems);
    _applicationSystems->Init();
}

// Shared by both groups. The behaviour goes in twice, as itself and as GameFlow, so a system can
// depend on the narrow interface alone.
void GameStartup::Inject(engine::Systems& systems) {
    systems.Inject(*_transferor)
        .Inject(*staticDataProvider)
        .Inject(*gameSceneContext)
        .Inject(*_prefabFactory)
        .Inject(*saveProvider)
        .Inject(*_historyProvider)
        .Inject(*_pools)
        .Inject(*this)
        .Inject(static_cast<GameFlow&>(*this))
        .Inject(_services)
        .Inject(*_services.Settings)
        .Inject(*_services.Sounds)
        .Inject(*_services.Vibration);
}

void GameStartup::InjectInGameDeps(engine::Systems& systems) {
    systems.Inject(*_basketField);
}

void GameStartup::SetIsGameProcessing(bool value) {
    if (value) {
        // A second start would orphan the running game; it ends quietly first.
        if (_inGameWorld) {
            Retire();
        }
        // Told after the old game is retired and before the new world exists.
        if (_services.Games != nullptr) {
            _services.Games->GameStarting();
        }
        RestartPhysicsClock();
        InitializeInGameWorld();
        Report("level_start");
    } else {
        Retire();
        Report("level_pause");
    }
    // Written last: if building the world throws, the previous value stays.
    _isGameProcessing = value;
}

void GameStartup::RestartPhysicsClock() {
    if (auto* physics = GetScene().GetService<engine::PhysicsWorld>()) {
        physics->RestartClock();
    }
}

// The world and group remain locals until registration and injection succeed, so an exception
// there leaves no half-wired game in the members. The field is replaced first because
// InjectInGameDeps dereferences it.
void GameStartup::InitializeInGameWorld() {
    auto world = std::make_unique<engine::World>();
    auto systems = std::make_unique<engine::Systems>(*world);
    const GameStaticData& data = staticDataProvider->GameStaticData;
    _basketField = std::make_unique<BasketField>(data.StacksCount, data.MaxBasketCountInStack);
    RegisterSystems(SystemsGroup::InGame, *systems);
    InjectInGameDeps(*systems);
    Inject(*systems);
    _inGameWorld = std::move(world);
    _inGameSystems = std::move(systems);
    // The members are already set here, so a system that asks the flow for the in-game world
    // during Init gets the new one.
    _inGameSystems->Init();
    // From here on the previous game's world is no longer named, which lets the next
    // FreeStoppedGames release it.
    _transferor->InGameWorld = _inGameWorld.get();
}

// The world goes to the stopped list after its Destroy call instead of being freed, as the caller
// may be a system of that very group. With no game running this does nothing.
void GameStartup::Retire() {
    if (_inGameSystems) {
        _inGameSystems->Destroy();
    }
    if (_inGameWorld) {
        _inGameWorld->Destroy();
        _stoppedGames.push_back({std::move(_inGameWorld), std::move(_inGameSystems)});
    }
    _inGameWorld = nullptr;
    _inGameSystems = nullptr;
}

// Keeps just the world the transferor still names. After game A stops, A stays; once game B is
// built the transferor names B, and the next Update frees A.
void GameStartup::FreeStoppedGames() {
    std::erase_if(_stoppedGames, [this](const StoppedGame& stopped) {
        return stopped.World.get() != _transferor->InGameWorld;
    });
}

void GameStartup::Report(const char* event) {
    ReportEvent(_services, event);
}

void GameStartup::Update() {
    if (_startFailed) {
        return;
    }
    // Done before either group runs, so no system of a stopped game is still on the call stack
    // from this Update.
    FreeStoppedGames();
    if (_applicationSystems) {
        const std::optional<std::string> failure = RunGroup(*_applicationSystems);
        // Only the first application run can be fatal. After it _hasRunOnce is set, and later
        // failures are just logged.
        if (failure && !_hasRunOnce) {
            // The first frame shows the menu; without it there is nothing to play.
            FailStart("the first frame failed: " + *failure);
            return;
        }
        LogFailure("application", failure);
        _hasRunOnce = true;
    }
    // Read after the application group has run, so a game started by that group gets its first
    // step in the same frame, and one stopped by it gets none.
    if (_isGameProcessing && _inGameSystems) {
        LogFailure("in-game", RunGroup(*_inGameSystems));
    }
    // Once a frame, beside the saved game its goals and merges were written with.
    _historyProvider->Flush();
}

// Turns a std::exception into its message, copied into a string before the exception object dies.
// Other thrown types pass through to the caller.
std::optional<std::string> GameStartup::RunGroup(engine::Systems& systems) {
    // A failing step ends its own group's run only; the other group still runs this frame.
    try {
        systems.Run();
    } catch (const std::exception& error) {
        return error.what();
    }
    return std::nullopt;
}

void GameStartup::LogFailure(const char* groupName, const std::optional<std::string>& failure) {
    if (failure) {
        engine::Log::Error(std::string("GameStartup: the ") + groupName +
                           " group's run failed: " + *failure);
    }
}

void GameStartup::OnDestroy() {
    if (_inGameSystems) {
        _inGameSystems->Destroy();
    }
    if (_applicationSystems) {
        _applicationSystems->Destroy();
    }
    if (_applicationWorld) {
        _applicationWorld->Destroy();
    }
    // The worlds stay allocated with the behaviour: systems and the transferor still name them.
    _inGameSystems = nullptr;
    // Update tests both group pointers before running them, so clearing them keeps either group
    // from running again.
    _applicationSystems = nullptr;
}

}  // namespace game
