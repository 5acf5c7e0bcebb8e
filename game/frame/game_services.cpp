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
    const bool wasFailing = services.Analytics->IsFailing();
    try {
        services.Analytics->Flush();
    } catch (const std::runtime_error& error) {
        // The buffer is kept for the next flush; a game does not stop over analytics, and a
        // folder that cannot be written is told once.
        if (!wasFailing) {
            engine::Log::Warning(std::string("analytics: ") + error.what());
        }
    }
}

}  // namespace game
