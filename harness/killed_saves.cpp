// Kills the game with SIGKILL at random moments while the autoplay player plays and saves, and
// checks after every kill that the settings and the saved game are each a complete version, the
// one last seen or a newer one, never torn; and that the next start resumes the saved game or
// starts a new one, saying which, with no error.
//
//   killed_saves BINARY RUNS [SEED]

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/key_value_store.h"
#include "game/persistence/save_file_format.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Long enough for several saves of the optimised game, short enough that a kill often lands
// in the middle of the first ones. Most kills count from the moment the game has begun, so a
// loaded machine, slow to start the game, still has them land in play; the others count from
// the start of the process and also land in the start-up's own reading and cleaning.
constexpr double kLongestRunSeconds = 2.0;
constexpr double kShareKilledFromLaunch = 0.25;
// Far beyond the slowest start on a loaded machine.
constexpr double kSecondsToAGame = 60.0;

double SecondsSince(Clock::time_point moment) {
    return std::chrono::duration<double>(Clock::now() - moment).count();
}

// The line with which a start says it resumed the saved game or began a new one, if it has.
std::optional<std::string> StartLineOf(const std::string& log) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Resuming the saved game") || line == "Starting a new game") {
            return line;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The two files of a data folder as they stand.
struct Files {
    std::optional<std::string> Settings;
    std::optional<std::string> Save;

    static Files Of(const fs::path& dataDir) {
        return {ReadFile(dataDir / "settings.json"), ReadFile(dataDir / "Save" / "GameSave.txt")};
    }
};

struct Tally {
    int Runs = 0;
    int Failures = 0;
    int SettingsKept = 0;
    int SettingsNew = 0;
    int SavesKept = 0;
    int SavesNew = 0;
    int SavesAbsent = 0;
    int Resumed = 0;
    int Fresh = 0;
    int KilledBeforeAGame = 0;
    int TemporariesLeft = 0;
    // The writes seen while the game ran: proof that the kills met files that change.
    int SettingsWrites = 0;
    int SaveWrites = 0;
};

class Harness {
public:
    Harness(fs::path binary, fs::path folder, unsigned seed)
        : _binary(std::move(binary)), _folder(std::move(folder)), _random(seed) {}

    void Run(int run) {
        ++_tally.Runs;
        const Files before = Files::Of(DataDir());
        const fs::path errors = _folder / ("run-" + std::to_string(run) + ".err");
        const auto launched = Clock::now();
        const pid_t child = Start(run, errors);
        const double killAfter =
            std::uniform_real_distribution<double>(0.01, kLongestRunSeconds)(_random);
        std::optional<Clock::time_point> countFrom;
        if (std::bernoulli_distribution(kShareKilledFromLaunch)(_random)) {
            countFrom = launched;
        }
        Files seen = before;
        while (!countFrom || SecondsSince(*countFrom) < killAfter) {
            Files now = Files::Of(DataDir());
            CheckComplete(run, "while it ran", now, seen);
            _tally.SettingsWrites += now.Settings != seen.Settings;
            _tally.SaveWrites += now.Save != seen.Save;
            seen = std::move(now);
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                Fail(run, "the game ended before it was killed; see " + errors.string());
                return;
            }
            if (!countFrom && StartLineOf(ReadFile(errors).value_or(""))) {
                countFrom = Clock::now();
            } else if (!countFrom && SecondsSince(launched) > kSecondsToAGame) {
                Fail(run, "no game began in " + std::to_string(kSecondsToAGame) + " s");
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const Files after = Files::Of(DataDir());
        CheckComplete(run, "after the kill", after, seen);
        Count(after, seen);
        CheckStart(run, errors, before);
    }

    // One last start, played until a game is under way, which must go on from what the last
    // kill left and clear the temporaries of killed writes.
    void CheckLastStart() {
        _tally.TemporariesLeft = CountTemporaries();
        const Files before = Files::Of(DataDir());
        const fs::path errors = _folder / "last.err";
        const pid_t child = Start(0, errors, {"--frames", "600"});
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            Fail(-1, "the last start failed; see " + errors.string());
        }
        if (!CheckStart(-1, errors, before)) {
            Fail(-1, "the last start reached no game");
        }
        if (CountTemporaries() != 0) {
            Fail(-1, "temporary files of killed writes stay after a start");
        }
    }

    const Tally& Result() const { return _tally; }

private:
    fs::path DataDir() const { return _folder / "data"; }

    pid_t Start(int run, const fs::path& errors,
                std::vector<std::string> length = {"--frames", "10000000"}) {
        std::vector<std::string> arguments{
            _binary.string(), "--autoplay",   "--autoplay-noise",  "3",
            "--headless",     "--seed",       std::to_string(run), "--fixed-dt",
            "0.008333",       "--self-check", "--data-dir",        DataDir().string()};
        arguments.insert(arguments.end(), length.begin(), length.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = 0;
        const int result =
            posix_spawn(&child, _binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (result != 0) {
            std::cerr << "killed_saves: cannot start " << _binary << "\n";
            std::exit(2);
        }
        return child;
    }

    // Each file there is one whole version: it reads as a store or a saved game, and the store
    // never loses a key or a high score it held.
    void CheckComplete(int run, const char* when, const Files& now, const Files& seen) {
        if (seen.Settings && !now.Settings) {
            Fail(run, std::string("the settings file is gone ") + when);
        }
        if (now.Settings) {
            try {
                const auto values = engine::KeyValueStore::Parse(*now.Settings);
                if (seen.Settings) {
                    const auto earlier = engine::KeyValueStore::Parse(*seen.Settings);
                    for (const auto& [key, value] : earlier) {
                        if (!values.contains(key)) {
                            Fail(run, std::string("the settings lost ") + key + " " + when);
                        }
                    }
                    if (values.contains("HighScore") && earlier.contains("HighScore") &&
                        values.at("HighScore") < earlier.at("HighScore")) {
                        Fail(run, std::string("the high score went down ") + when);
                    }
                }
            } catch (const std::exception& error) {
                Fail(run, std::string("the settings file is torn ") + when + ": " + error.what());
            }
        }
        if (now.Save) {
            try {
                game::ParseSaveData(*now.Save, "GameSave.txt", {});
            } catch (const std::exception& error) {
                Fail(run, std::string("the saved game is torn ") + when + ": " + error.what());
            }
        }
    }

    void Count(const Files& after, const Files& seen) {
        (after.Settings == seen.Settings ? _tally.SettingsKept : _tally.SettingsNew) += 1;
        if (!after.Save) {
            ++_tally.SavesAbsent;
        } else {
            (after.Save == seen.Save ? _tally.SavesKept : _tally.SavesNew) += 1;
        }
    }

    // The start resumed the saved game it found, or began a new one when there was none; false
    // when it was killed before it got that far.
    bool CheckStart(int run, const fs::path& errors, const Files& before) {
        const std::string log = ReadFile(errors).value_or("");
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("error:") || line.find("Sanitizer") != std::string::npos ||
                line.find("corrupt") != std::string::npos) {
                Fail(run, "the run logged: " + line);
            }
        }
        const std::optional<std::string> startLine = StartLineOf(log);
        if (!startLine) {
            ++_tally.KilledBeforeAGame;
            return false;
        }
        const bool resumed = startLine->starts_with("Resuming");
        ++(resumed ? _tally.Resumed : _tally.Fresh);
        if (resumed != before.Save.has_value()) {
            Fail(run, before.Save ? "a saved game was there, yet a new game began"
                                  : "a game was resumed with no saved game there");
        }
        return true;
    }

    int CountTemporaries() const {
        int count = 0;
        for (const fs::path& folder : {DataDir(), DataDir() / "Save"}) {
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(folder, error)) {
                count += entry.path().filename().string().find(".tmp-") != std::string::npos;
            }
        }
        return count;
    }

    void Fail(int run, const std::string& problem) {
        ++_tally.Failures;
        std::cerr << "killed_saves: run " << run << ": " << problem << "\n";
    }

    fs::path _binary;
    fs::path _folder;
    std::mt19937 _random;
    Tally _tally;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: killed_saves BINARY RUNS [SEED]\n";
        return 2;
    }
    const int runs = std::atoi(argv[2]);
    const unsigned seed = argc == 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10))
                                    : std::random_device{}();
    char pattern[] = "/tmp/killed_saves.XXXXXX";
    if (runs < 1 || mkdtemp(pattern) == nullptr) {
        std::cerr << "killed_saves: needs a number of runs and a temporary folder\n";
        return 2;
    }
    const fs::path folder(pattern);
    Harness harness(argv[1], folder, seed);
    const auto started = Clock::now();
    for (int run = 0; run < runs; ++run) {
        harness.Run(run);
    }
    harness.CheckLastStart();
    const Tally& tally = harness.Result();
    std::cout << "killed saves (seed " << seed << "): " << tally.Runs << " kills in "
              << static_cast<int>(SecondsSince(started)) << " s; settings kept "
              << tally.SettingsKept << ", new " << tally.SettingsNew << "; saved game kept "
              << tally.SavesKept << ", new " << tally.SavesNew << ", none " << tally.SavesAbsent
              << "; next starts resumed " << tally.Resumed << ", fresh " << tally.Fresh
              << ", killed before a game began " << tally.KilledBeforeAGame
              << "; temporaries left by kills " << tally.TemporariesLeft
              << "; writes seen: settings " << tally.SettingsWrites << ", saved game "
              << tally.SaveWrites << "\n";
    if (tally.Failures == 0) {
        fs::remove_all(folder);
        return 0;
    }
    std::cerr << "killed_saves: the runs' logs are in " << folder << "\n";
    return 1;
}
