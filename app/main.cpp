/*
 * Arms simulated file faults when the environment asks for them, before the application runs, then
 * returns the application's exit code. A malformed fault setting ends the program with the usage
 * code.
 */
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "app/application.h"
#include "engine/platform/file_faults.h"

int main(int argc, char** argv) {
    // Soak runs have the disk fail at random moments: POWERHOOP_FILE_FAULTS=CHANCE[:SEED].
    if (const char* faults = std::getenv("POWERHOOP_FILE_FAULTS")) {
        try {
            engine::ArmFileFaultsFrom(faults);
        } catch (const std::invalid_argument& error) {
            std::cerr << "powerhoop: POWERHOOP_FILE_FAULTS: " << error.what() << "\n";
            return app::kExitUsage;
        }
    }
    return app::RunApplication(argc, argv, std::cout, std::cerr);
}
