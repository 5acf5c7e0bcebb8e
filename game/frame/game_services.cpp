#include "game/frame/game_services.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace game {

void ReportEvent(const GameServices& services, const char* event) {
    if (services.Analytics == nullptr) {
        return;
    }
    services.Analytics->ReportEvent(event);
    try {
        services.Analytics->Flush();
    } catch (const std::runtime_error& error) {
        // The buffer is kept for the next flush; a game does not stop over analytics.
        engine::Log::Warning(std::string("analytics: ") + error.what());
    }
}

}  // namespace game
