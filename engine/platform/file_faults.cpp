/*
 * Holds one process-wide table of armed faults, which At consults for a given step and file.
 * Faults are armed either by file name, each with a count that runs down, or at random, and the
 * random setting takes over completely while it is present. One mutex guards both, and the Armed
 * flag stays true until Disarm, even after the last named fault is used up.
 */
#include "engine/platform/file_faults.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/number_text.h"

namespace engine {

namespace {

struct ArmedFault {
    FileFault Fault;
    std::string FileName;
    int Times;
};

struct RandomFaults {
    double Chance;
    std::mt19937 Random;
};

struct Faults {
    std::mutex Mutex;
    // Read without the lock, so a write with nothing armed costs one load.
    std::atomic<bool> Armed{false};
    std::vector<ArmedFault> Named;
    std::optional<RandomFaults> AtRandom;
};

Faults& Current() {
    // Built on first use, which the language makes thread-safe, so it is ready even for a call
    // made during static initialization.
    static Faults faults;
    return faults;
}

int ErrorOf(FileFault fault) {
    switch (fault) {
        case FileFault::FailedWrite:
        case FileFault::ShortWrite:
            return ENOSPC;
        case FileFault::VanishedFolder:
            return ENOENT;
        case FileFault::FailedSync:
        case FileFault::FailedRename:
            return EIO;
    }
    // Reached only by a value that matches no enumerator.
    return EIO;
}

// Cuts ".tmp-..." off a temporary's name.
std::string TargetName(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // "save.json.tmp-7" gives "save.json". Without the mark find returns npos, and substr then
    // keeps the whole name.
    return name.substr(0, name.find(".tmp-"));
}

}  // namespace

void FileFaults::Arm(FileFault fault, const std::string& fileName, int times) {
    Faults& faults = Current();
    const std::lock_guard lock(faults.Mutex);
    faults.Named.push_back({fault, fileName, times});
    faults.Armed = true;
}

void FileFaults::ArmAtRandom(double chance, std::uint32_t seed) {
    Faults& faults = Current();
    const std::lock_guard lock(faults.Mutex);
    // Replaces any earlier generator, so the same seed starts the same sequence of draws again.
    faults.AtRandom = RandomFaults{chance, std::mt19937(seed)};
    faults.Armed = true;
}

void FileFaults::Disarm() {
    Faults& faults = Current();
    const std::lock_guard lock(faults.Mutex);
    faults.Named.clear();
    faults.AtRandom.reset();
    faults.Armed = false;
}

int FileFaults::At(FileFault fault, const std::filesystem::path& file) {
    Faults& faults = Current();
    if (!faults.Armed) {
        return 0;
    }
    const std::lock_guard lock(faults.Mutex);
    // Neither file name nor named faults matter here. Each call takes one draw from the shared
    // generator, so which step fails depends on the order of the calls.
    if (faults.AtRandom) {
        return std::bernoulli_distribution(faults.AtRandom->Chance)(faults.AtRandom->Random)
                   ? ErrorOf(fault)
                   : 0;
    }
    const std::string name = TargetName(file);
    // The first match in arming order is used, so two entries for the same fault and file are
    // spent one after the other.
    for (auto armed = faults.Named.begin(); armed != faults.Named.end(); ++armed) {
        if (armed->Fault == fault && armed->FileName == name) {
            // With Times at 2 the first hit leaves 1 and the second reaches 0 and removes the
            // entry. Erasing inside the loop is possible because the function returns without
            // using the iterator again.
            if (--armed->Times <= 0) {
                faults.Named.erase(armed);
            }
            return ErrorOf(fault);
        }
    }
    return 0;
}

void ArmFileFaultsFrom(const std::string& text) {
    const std::size_t colon = text.find(':');
    // Without a colon substr takes the whole text and the seed stays 0; "0.05:7" gives chance 0.05
    // and seed 7.
    const std::optional<float> chance = NumberText::ParseFloat(text.substr(0, colon));
    std::uint32_t seed = 0;
    bool seedRead = true;
    if (colon != std::string::npos) {
        const std::string_view digits = std::string_view(text).substr(colon + 1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), seed);
        // The digits must be used up to the end: "0.05:7x" stops before the x and "0.05:" has no
        // digit, so both are rejected, as is a seed too large for 32 bits.
        seedRead = error == std::errc() && end == digits.data() + digits.size();
    }
    if (!chance || *chance < 0.0f || *chance > 1.0f || !seedRead) {
        throw std::invalid_argument("File faults \"" + text +
                                    "\" are not CHANCE[:SEED] with a chance from 0 to 1");
    }
    FileFaults::ArmAtRandom(*chance, seed);
}

}  // namespace engine
