/*
 * Forwards one named event and flushes at once; without an analytics service it does nothing.
 */
#include "game/records/game_services.h"

namespace game {

void ReportEvent(const GameServices& services, const char* event) {
    if (services.Analytics == nullptr) {
        return;
    }
    services.Analytics->ReportEvent(event);
    services.Analytics->Flush();
}

}  // namespace game
