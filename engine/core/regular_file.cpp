/*
 * Reads a whole file into memory, provided it is a regular file within the caller's byte limit.
 * The checks use the opened descriptor, not the path, so the file examined is the one that is read
 * even if the path is replaced meanwhile. Failed system calls throw std::runtime_error with the
 * path; a wrong kind or size throws RefusedFileError with the reason alone.
 */
#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a plain file";
}

// Takes the error number by value, before building the message can change errno.
[[noreturn]] void FailRead(const std::filesystem::path& path, int error) {
    throw std::runtime_error("Cannot read " + path.string() + ": " + std::strerror(error));
}

std::string TooLarge(std::uintmax_t maxBytes) {
    return "larger than the " + std::to_string(maxBytes) + " bytes that any real one holds";
}

// Closes the descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : _descriptor(descriptor) {}
    ~Descriptor() { ::close(_descriptor); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _descriptor; }

private:
    int _descriptor;
};

}  // namespace

std::string ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (opened < 0) {
        FailRead(path, errno);
    }
    const Descriptor file(opened);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        FailRead(path, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        throw RefusedFileError(std::string(KindOf(status.st_mode)) + ", not a regular file");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        throw RefusedFileError(std::to_string(status.st_size) + " bytes, " + TooLarge(maxBytes));
    }
    // The file may still grow while it is read; one byte more than the limit tells.
    std::string text(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t length = 0;
    while (true) {
        if (length == text.size()) {
            if (length > maxBytes) {
                throw RefusedFileError(TooLarge(maxBytes));
            }
            // Doubles up to one byte past the limit. With a limit of 100 and a file first seen as
            // 10 bytes, the buffer goes 11, 22, 44, 88, 101; filling all 101 is refused above.
            text.resize(std::min<std::uintmax_t>(maxBytes + 1, text.size() * 2));
        }
        const ssize_t count = ::read(file.Get(), text.data() + length, text.size() - length);
        // A signal interrupted the read before any data arrived, so it is tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            FailRead(path, errno);
        }
        // The buffer has room at this point, so a count of zero means end of file, not a full
        // buffer.
        if (count == 0) {
            break;
        }
        length += static_cast<std::size_t>(count);
    }
    if (length > maxBytes) {
        throw RefusedFileError(TooLarge(maxBytes));
    }
    text.resize(length);
    return text;
}

}  // namespace engine
