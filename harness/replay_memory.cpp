// Measures what replaying a recording costs in memory beside the size of its file. The game
// plays one frame of each recording of the shapes a file can take (a long drag, taps, keys in
// one frame, keys in frames of their own, a new frame time every frame); its peak resident memory
// above that of a replay of an empty recording, in the same run, is reported as a ratio to the
// file's size, and a ratio above kMostTimesTheFile fails.
//
//   replay_memory BINARY MEGABYTES

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kMostTimesTheFile = 2.0;

// One line of a recording, for the frame-th line of the file.
using LineMaker = std::function<std::string(std::uint64_t line)>;

struct Shape {
    const char* Name;
    LineMaker Line;
};

std::string Pointer(std::uint64_t frame, const char* word, std::uint64_t line) {
    char text[64];
    std::snprintf(text, sizeof text, "%llu %s %.2f %.2f\n", static_cast<unsigned long long>(frame),
                  word, 20.25 + static_cast<double>(line % 1000),
                  960.5 - static_cast<double>(line % 900));
    return text;
}

std::string KeyLine(std::uint64_t frame, std::uint64_t line) {
    return std::to_string(frame) + " key " + static_cast<char>('A' + line % 26) + "\n";
}

// A measured frame time, which differs from the one before.
std::string TimeLine(std::uint64_t frame) {
    char text[64];
    std::snprintf(text, sizeof text, "%llu time %.6f\n", static_cast<unsigned long long>(frame),
                  0.008 + static_cast<double>(frame % 997) * 1e-6);
    return text;
}

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes{
        {"a long drag", [](std::uint64_t line) { return Pointer(line, "move", line); }},
        {"taps",
         [](std::uint64_t line) { return Pointer(line / 2, line % 2 == 0 ? "down" : "up", line); }},
        {"keys in one frame", [](std::uint64_t line) { return KeyLine(0, line); }},
        {"keys in frames of their own", [](std::uint64_t line) { return KeyLine(line, line); }},
        {"frame times", [](std::uint64_t line) { return TimeLine(line); }},
    };
    return shapes;
}

// Writes the header and lines until the file holds at least `bytes`; returns its size.
std::uintmax_t WriteRecording(const fs::path& path, std::uintmax_t bytes, const LineMaker& line) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "powerhoop-input 2\nview 540 960\n";
    std::uintmax_t written = 0;
    for (std::uint64_t index = 0; written < bytes; ++index) {
        const std::string text = line(index);
        file << text;
        written += text.size();
    }
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return fs::file_size(path);
}

// The peak resident kilobytes of one frame of the game replaying the recording, or none when
// the game fails.
std::optional<long> PeakKilobytesOfReplay(const fs::path& binary, const fs::path& recording,
                                          const fs::path& dataDir) {
    const std::vector<std::string> arguments{
        binary.string(), "--headless", "--frames",       "1",       "--fixed-dt",
        "0.008333",      "--data-dir", dataDir.string(), "--input", recording.string()};
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return usage.ru_maxrss;
}

// A folder of its own under the system's temporary folder, removed with what it holds.
class WorkFolder {
public:
    WorkFolder() {
        std::string pattern = (fs::temp_directory_path() / "replay_memory.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        _path = pattern;
    }
    ~WorkFolder() { fs::remove_all(_path); }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

int Measure(const fs::path& binary, std::uintmax_t bytes) {
    const WorkFolder work;
    const fs::path recording = work.Path() / "recording.txt";
    WriteRecording(recording, 0, [](std::uint64_t) { return std::string(); });
    const std::optional<long> baseline =
        PeakKilobytesOfReplay(binary, recording, work.Path() / "data");
    if (!baseline) {
        std::cerr << "replay_memory: the game failed to replay an empty recording\n";
        return 1;
    }
    std::cout << "an empty recording: peak " << *baseline / 1024 << " MB\n";
    int status = 0;
    for (const Shape& shape : Shapes()) {
        const std::uintmax_t size = WriteRecording(recording, bytes, shape.Line);
        const std::optional<long> peak =
            PeakKilobytesOfReplay(binary, recording, work.Path() / "data");
        if (!peak) {
            std::cerr << "replay_memory: the game failed to replay " << shape.Name << "\n";
            status = 1;
            continue;
        }
        const double ratio =
            static_cast<double>(*peak - *baseline) * 1024.0 / static_cast<double>(size);
        std::printf("%s: %.1f MB file, %.1f MB above the empty one: %.2f times the file\n",
                    shape.Name, static_cast<double>(size) / (1 << 20),
                    static_cast<double>(*peak - *baseline) / 1024.0, ratio);
        if (ratio > kMostTimesTheFile) {
            std::cerr << "replay_memory: " << shape.Name << " costs more than " << kMostTimesTheFile
                      << " times its file\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: replay_memory BINARY MEGABYTES\n";
        return 2;
    }
    try {
        return Measure(argv[1], std::stoull(argv[2]) << 20);
    } catch (const std::exception& error) {
        std::cerr << "replay_memory: " << error.what() << "\n";
        return 1;
    }
}
