#pragma once
// Whole-file reads of outside files that can neither block nor exhaust the program: only a
// regular file no larger than the caller's limit is read, never a FIFO, a device or a folder.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// A file that is there but is no file of ours; the message is the reason only, without the path.
class RefusedFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws RefusedFileError when the file is not a regular file or holds more than maxBytes, and
// std::runtime_error naming the path when it is missing or cannot be read.
std::string ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace engine
