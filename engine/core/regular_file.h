#pragma once
// Whole-file reads of outside files that can neither block nor exhaust the program: only a
// regular file no larger than the caller's limit is read, never a FIFO, a device or a folder.
// And whole-file writes of the files a user names (a recording, a screenshot) that either
// succeed or say why.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A file that is there but is no file of ours; the message is the reason only, without the path.
class RefusedFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws RefusedFileError when the file is not a regular file or holds more than maxBytes, and
// std::runtime_error naming the path when it is missing or cannot be read.
std::string ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// Writes `bytes` as the whole content of the file; throws std::runtime_error naming the path and
// the reason when any of it cannot be written (a full disk, a device that takes nothing). A
// regular file that could not be written whole is removed, not left torn or empty.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine
