/*
 * Reads and writes whole files through POSIX descriptors. Both paths open first and then inspect
 * the open descriptor with fstat, so the answer concerns the very file in use, even if the path is
 * renamed meanwhile. Failed system calls become exceptions carrying the errno text, while a file
 * of the wrong kind or size is refused with RefusedFileError. Descriptor closes the file on each
 * way out.
 */
#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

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

// The error comes in as a value because building the message may itself change errno.
[[noreturn]] void FailRead(const std::filesystem::path& path, int error) {
    throw std::runtime_error("Cannot read " + path.string() + ": " + std::strerror(error));
}

[[noreturn]] void FailWrite(const std::filesystem::path& path, int error) {
    throw std::runtime_error("Cannot write " + path.string() + ": " + std::strerror(error));
}

std::string TooLarge(std::uintmax_t maxBytes) {
    return "larger than the " + std::to_string(maxBytes) + " bytes that any real one holds";
}

// Closes the descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : _descriptor(descriptor) {}
    ~Descriptor() {
        if (_descriptor >= 0) {
            ::close(_descriptor);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _descriptor; }
    // Closes it now; returns 0 or the error of the close, which may be a write's late failure.
    int Close() {
        // The member becomes -1 before the close, so the destructor does not close the same number
        // again, which another open may have received by then.
        const int result = ::close(std::exchange(_descriptor, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int _descriptor;
};

// 0, or the error that stopped the bytes from being written.
int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A write that takes nothing would repeat forever, so zero counts as a full disk.
        if (count <= 0) {
            return count < 0 ? errno : ENOSPC;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

// A failed fstat counts as not regular, which makes WriteWholeFile leave the path in place.
bool IsRegularFile(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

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
        // A full buffer means more may follow. With a limit of 100 and a file of 40 bytes the
        // buffer goes 41, 82, 101; filling all 101 proves the file too large.
        if (length == text.size()) {
            if (length > maxBytes) {
                throw RefusedFileError(TooLarge(maxBytes));
            }
            text.resize(std::min<std::uintmax_t>(maxBytes + 1, text.size() * 2));
        }
        const ssize_t count = ::read(file.Get(), text.data() + length, text.size() - length);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            FailRead(path, errno);
        }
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

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    // O_TRUNC discards the old content at once, so a later failure cannot bring it back.
    const int opened =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (opened < 0) {
        FailWrite(path, errno);
    }
    Descriptor file(opened);
    // Asked while the descriptor is still open; only a regular file may be unlinked after a
    // failure, never a device node.
    const bool regular = IsRegularFile(file.Get());
    int error = WriteAll(file.Get(), bytes);
    const int closed = file.Close();
    // The write's error comes first, being the earlier cause; the close's counts only when all
    // bytes were accepted.
    error = error != 0 ? error : closed;
    if (error != 0) {
        if (regular) {
            ::unlink(path.c_str());
        }
        FailWrite(path, error);
    }
}

}  // namespace engine
