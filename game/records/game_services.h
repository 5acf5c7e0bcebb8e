#pragma once
// The platform services the game frame reports to, handed in by whoever builds the scene, and
// the stand-in for the second analytics service, which is only ever initialised.

#include <filesystem>
#include <optional>

#include "engine/platform/analytics.h"
#include "game/records/games_observer.h"
#include "game/records/play_tally.h"
#include "game/records/save_data.h"
#include "game/records/save_observer.h"

namespace engine {
class FileWriter;
}  // namespace engine

namespace game {

class SettingsProvider;
class SoundEffects;
class Vibrator;

// Nothing but its initialisation is ever used; no real service stands behind it yet.
class SecondAnalyticsService {
public:
    virtual ~SecondAnalyticsService() = default;
    virtual void Initialize() {}
};

struct GameServices {
    // Where the saved game lives; the settings have a store of their own.
    std::filesystem::path DataFolder;
    // Receives "level_start" and "level_pause"; must outlive the entry behaviour.
    engine::Analytics* Analytics = nullptr;
    // Null: a service that does nothing is used.
    SecondAnalyticsService* SecondAnalytics = nullptr;
    // Null: nothing is counted.
    PlayTally* Tally = nullptr;
    // Null: nobody is told of saves and loads.
    SaveObserver* Saves = nullptr;
    // Writes the saved game off the frame; must outlive the entry behaviour. Null: each save
    // is written before the save step goes on.
    engine::FileWriter* Writer = nullptr;
    // Null: nobody is told of games starting and ending.
    GamesObserver* Games = nullptr;
    // True: the saved game lives in memory for the run, starting as HeldSavedGame, and
    // nothing is read from DataFolder or written to it.
    bool InMemory = false;
    std::optional<SaveData> HeldSavedGame = std::nullopt;
    // Handed to the systems; each must be set and outlive the entry behaviour.
    SettingsProvider* Settings = nullptr;
    SoundEffects* Sounds = nullptr;
    Vibrator* Vibration = nullptr;
};

// Reports the named event without parameters and sends the buffer; a failed send is logged
// and the events wait for the next one.
void ReportEvent(const GameServices& services, const char* event);

}  // namespace game
