#include "engine/platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

[[noreturn]] void FailWrite(const std::filesystem::path& path, const std::string& what, int error) {
    throw std::runtime_error("Cannot write " + path.string() + ": " + what + ": " +
                             std::strerror(error));
}

std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    return path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

void WriteAndSync(int descriptor, const std::string& text, const std::filesystem::path& temporary) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            FailWrite(temporary, "write failed", errno);
        }
        written += static_cast<std::size_t>(count);
    }
    if (::fsync(descriptor) != 0) {
        FailWrite(temporary, "fsync failed", errno);
    }
}

// Makes the rename itself durable; a folder that cannot be synced is not worth failing over.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

std::string Files::ReadAllText(const std::filesystem::path& path) {
    // A folder opens as a stream on Linux and reads as empty text.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw std::runtime_error("Cannot read " + path.string() + ": it is a folder");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("Cannot read " + path.string() + ": " + std::strerror(errno));
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        throw std::runtime_error("Cannot read " + path.string());
    }
    return text.str();
}

void Files::WriteAllTextAtomic(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temporary = TemporaryPathBeside(path);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        FailWrite(path, "cannot create " + temporary.filename().string(), errno);
    }
    try {
        WriteAndSync(descriptor, text, temporary);
    } catch (...) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(descriptor) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        FailWrite(path, "cannot replace the file", error);
    }
    SyncFolder(path.parent_path());
}

bool Files::DeleteFile(const std::filesystem::path& path) {
    std::error_code error;
    const bool removed = std::filesystem::remove(path, error);
    if (error) {
        throw std::runtime_error("Cannot delete " + path.string() + ": " + error.message());
    }
    return removed;
}

void Files::CreateDirectories(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        throw std::runtime_error("Cannot create the folder " + path.string() + ": " +
                                 error.message());
    }
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace engine
