#pragma once
// The platform services the game frame reports to, handed in by whoever builds the scene, and
// the stand-in for the second analytics service, which is only ever initialised.

#include <filesystem>

#include "engine/platform/analytics.h"

namespace game {

// Nothing but its initialisation is ever used; no real service stands behind it yet.
class SecondAnalyticsService {
public:
    virtual ~SecondAnalyticsService() = default;
    virtual void Initialize() {}
};

struct GameServices {
    // Where the saved game lives; the settings store is bound separately.
    std::filesystem::path DataFolder;
    // Receives "level_start" and "level_pause"; must outlive the entry behaviour.
    engine::Analytics* Analytics = nullptr;
    // Null: a service that does nothing is used.
    SecondAnalyticsService* SecondAnalytics = nullptr;
};

}  // namespace game
