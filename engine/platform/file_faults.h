#pragma once
// Faults the file layer meets on purpose, so tests and soak runs see what a failing disk does
// to every kind of write: a write that fails or stops short (a full disk), an fsync or a rename
// that fails, the folder gone from under the file. Nothing is armed unless a test or a soak run
// arms it. Safe to use from any thread.

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

enum class FileFault { FailedWrite, ShortWrite, FailedSync, FailedRename, VanishedFolder };

class FileFaults {
public:
    // The next `times` writes of files named `fileName` (a file's temporary counts as the
    // file) meet `fault` at its step.
    static void Arm(FileFault fault, const std::string& fileName, int times = 1);
    // Every step of every write fails with probability `chance`, drawn from `seed`.
    static void ArmAtRandom(double chance, std::uint32_t seed);
    static void Disarm();

    // For the file layer, at the step `fault` of a write of `file`: the errno that the step
    // fails with, 0 when it goes through.
    static int At(FileFault fault, const std::filesystem::path& file);
};

// Arms what the text "CHANCE[:SEED]" asks (a soak run's setting): every step fails with
// probability CHANCE, from 0 to 1. Throws std::invalid_argument naming the text otherwise.
void ArmFileFaultsFrom(const std::string& text);

}  // namespace engine
