/*
 * Joins the callback site and the message into one error line for RunGuarded's catch blocks.
 */
#include "engine/core/guard.h"

namespace engine {

void LogCallbackFailure(std::string_view where, std::string_view message) {
    std::string line = "exception in ";
    line.append(where);
    line.append(": ");
    line.append(message);
    Log::Error(line);
}

}  // namespace engine
