/*
 * Reads, appends to, replaces, moves and deletes whole files through POSIX calls and
 * std::filesystem. Operations that take a data folder go through ResolvedInside first, which
 * resolves links and throws when the result leaves that folder. A replacement runs in a fixed
 * order: temporary beside the target, whole text, fsync, close, rename, fsync of the folder. The
 * small wrappers ask FileFaults before their system call and report a planned fault the way a real
 * one is reported.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "engine/core/regular_file.h"
#include "engine/platform/file_faults.h"
#include "engine/platform/storage_sync.h"

namespace engine {

namespace {

// FailWrite throws this text and WriteProblem returns it, so a failure reads alike whether it was
// met or foreseen.
std::string WriteFailure(const std::filesystem::path& path, const std::string& what, int error) {
    return "Cannot write " + path.string() + ": " + what + ": " + std::strerror(error);
}

[[noreturn]] void FailWrite(const std::filesystem::path& path, const std::string& what, int error) {
    throw std::runtime_error(WriteFailure(path, what, error));
}

// TemporaryPathBeside writes this mark and RemoveStaleTemporaries searches for it; after a change
// here, temporaries left under the old mark are no longer found.
constexpr const char* kTemporaryMark = ".tmp-";

// The process id separates running programs and the atomic counter separates calls within one, on
// whichever thread: save.json gives save.json.tmp-812-0, then save.json.tmp-812-1. Staying in the
// target's folder lets the later rename work within one file system.
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    return path.string() + kTemporaryMark + std::to_string(::getpid()) + "-" +
           std::to_string(counter++);
}

// Whole seconds only, so two calls within one second give the same text; SetAside adds a number
// for that case.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Compares whole path components, not characters, so /data/saves2 does not count as inside
// /data/saves.
bool StartsWith(const std::filesystem::path& path, const std::filesystem::path& prefix) {
    return std::mismatch(prefix.begin(), prefix.end(), path.begin(), path.end()).first ==
           prefix.end();
}

// The path with every symbolic link resolved; refused when that leads out of the folder.
std::filesystem::path ResolvedInside(const std::filesystem::path& path,
                                     const std::filesystem::path& folder) {
    std::error_code folderError;
    std::error_code pathError;
    // weakly_canonical resolves the part of a path that exists and takes the rest as written, so a
    // file not yet created can be checked too.
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, folderError);
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, pathError);
    if (folderError || pathError) {
        throw std::runtime_error("Cannot resolve " + path.string() + ": " +
                                 (folderError ? folderError : pathError).message());
    }
    if (!StartsWith(resolved, root)) {
        throw RefusedFileError("a link to " + resolved.string() + ", outside the folder " +
                               root.string());
    }
    return resolved;
}

// Writes the whole text; a fault may stop it short, as a full disk does.
void WriteAll(int descriptor, std::string_view text, const std::filesystem::path& target) {
    std::size_t written = 0;
    while (written < text.size()) {
        if (const int fault = FileFaults::At(FileFault::FailedWrite, target)) {
            FailWrite(target, "write failed", fault);
        }
        // With 9 bytes left, a planned short write puts in (9 + 1) / 2 = 5 and then throws.
        // Rounding up makes it ask for at least one byte, so callers really have something partial
        // to undo.
        const int shortFault = FileFaults::At(FileFault::ShortWrite, target);
        const std::size_t left = text.size() - written;
        const ssize_t count =
            ::write(descriptor, text.data() + written, shortFault != 0 ? (left + 1) / 2 : left);
        // A signal came before any byte went in, so the same range is tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            FailWrite(target, "write failed", errno);
        }
        // The system may take fewer bytes than asked for; the next round goes on from here.
        written += static_cast<std::size_t>(count);
        if (shortFault != 0) {
            FailWrite(target, "write failed", shortFault);
        }
    }
}

void Sync(int descriptor, const std::filesystem::path& target) {
    if (const int fault = FileFaults::At(FileFault::FailedSync, target)) {
        FailWrite(target, "fsync failed", fault);
    }
    if (::fsync(descriptor) != 0) {
        FailWrite(target, "fsync failed", errno);
    }
}

// ::rename, or the errno of a fault met on the way.
int Rename(const std::filesystem::path& from, const std::filesystem::path& to,
           const std::filesystem::path& target) {
    // Faults are looked up by the target, since a temporary's name differs at each write. The
    // error is returned, not thrown, so the caller can clean up and word its own message.
    if (const int fault = FileFaults::At(FileFault::FailedRename, target)) {
        return fault;
    }
    if (const int fault = FileFaults::At(FileFault::VanishedFolder, target)) {
        return fault;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// ::open, with the folder possibly made to vanish first.
int Open(const std::filesystem::path& path, int flags, const std::filesystem::path& target) {
    if (const int fault = FileFaults::At(FileFault::VanishedFolder, target)) {
        // Callers read errno after a failed open, so a planned fault takes the same path as a real
        // one.
        errno = fault;
        return -1;
    }
    return ::open(path.c_str(), flags, 0644);
}

// Makes the rename itself durable; a folder that cannot be synced is not worth failing over.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

std::string Files::ReadDataFile(const std::filesystem::path& path,
                                const std::filesystem::path& folder, std::uintmax_t maxBytes) {
    // Reads the resolved path, not the given one, so the path that was checked is the one opened.
    return ReadRegularFile(ResolvedInside(path, folder), maxBytes);
}

void Files::AppendToDataFile(const std::filesystem::path& path, const std::filesystem::path& folder,
                             std::string_view text) {
    const std::filesystem::path resolved = ResolvedInside(path, folder);
    // No link is followed past the check, and a FIFO does not block the open.
    const int descriptor =
        Open(resolved,
             O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, path);
    // With O_NONBLOCK, opening a FIFO for writing fails with ENXIO while nobody reads it. One that
    // has a reader does open, and the S_ISREG test below refuses it.
    if (descriptor < 0 && errno == ENXIO) {
        throw RefusedFileError("a FIFO, not a regular file");
    }
    if (descriptor < 0) {
        FailWrite(path, "cannot open it", errno);
    }
    // Asked of the descriptor, so the type and length belong to the very file that was opened. The
    // length is kept for the cut after a failure.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        throw RefusedFileError("not a regular file");
    }
    // A failed sync is undone as well as a failed write: a file of 100 bytes that took 5 more is
    // cut from 105 back to 100. Appends to one file must not overlap, as the cut would take the
    // other's text too.
    try {
        WriteAll(descriptor, text, path);
        Sync(descriptor, path);
    } catch (...) {
        // What went in of the text goes out again, so no torn line is left.
        [[maybe_unused]] const int ignored = ::ftruncate(descriptor, status.st_size);
        ::close(descriptor);
        throw;
    }
    ::close(descriptor);
    SyncStorage();
}

std::filesystem::path Files::SetAside(const std::filesystem::path& path,
                                      const std::filesystem::path& folder) {
    // Only the parent is resolved; resolving the path itself would follow the very link that is to
    // be moved.
    ResolvedInside(path.parent_path(), folder);
    const std::string stem = path.string() + ".corrupt-" + Timestamp();
    std::filesystem::path aside = stem;
    std::error_code ignored;
    // rename would silently replace a file already at the new name, so the names stem, stem-1,
    // stem-2 and on are tried until one is free. symlink_status also sees a link whose target is
    // missing.
    for (int suffix = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, ignored));
         ++suffix) {
        aside = stem + "-" + std::to_string(suffix);
    }
    if (const int error = Rename(path, aside, path); error != 0) {
        throw std::runtime_error("Cannot move " + path.string() +
                                 " aside: " + std::strerror(error));
    }
    return aside;
}

void Files::RemoveStaleTemporaries(const std::filesystem::path& path,
                                   const std::filesystem::path& folder) {
    try {
        ResolvedInside(path.parent_path(), folder);
    } catch (const std::runtime_error&) {
        // Cleaning up is optional work, so a folder that is refused or cannot be resolved just
        // ends it without an error.
        return;
    }
    const std::string prefix = path.filename().string() + kTemporaryMark;
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    std::filesystem::directory_iterator entry(parent, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        // The process id in the name is not looked at, so this must run before a write of the same
        // path is under way. For save.json it matches save.json.tmp-812-0 but not
        // save.json2.tmp-812-0.
        if (entry->path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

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
    // An empty file sets failbit on the string stream, not on the file, and comes back as an empty
    // string.
    text << file.rdbuf();
    if (file.bad()) {
        throw std::runtime_error("Cannot read " + path.string());
    }
    return text.str();
}

void Files::WriteAllTextAtomic(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temporary = TemporaryPathBeside(path);
    // O_EXCL fails on a name that is taken, even by a link, so nothing that exists is written
    // through.
    const int descriptor = Open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, path);
    if (descriptor < 0) {
        FailWrite(path, "cannot create its temporary", errno);
    }
    try {
        WriteAll(descriptor, text, path);
        // Must come before the rename; otherwise a crash could leave the target's name on content
        // that never reached the disk.
        Sync(descriptor, path);
    } catch (...) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        throw;
    }
#ifdef __EMSCRIPTEN__
    // The browser's in-memory file system keeps a replaced file behind its successor, and a
    // later delete uncovers the old one; no other code runs between this and the rename.
    ::unlink(path.c_str());
#endif
    // close can report a write error that was held back, so a failure here skips the rename and
    // drops the temporary.
    const int closeError = ::close(descriptor) == 0 ? 0 : errno;
    if (const int error = closeError != 0 ? closeError : Rename(temporary, path, path);
        error != 0) {
        ::unlink(temporary.c_str());
        FailWrite(path, "cannot replace the file", error);
    }
    SyncFolder(path.parent_path());
    SyncStorage();
}

void Files::WriteDataFileAtomic(const std::filesystem::path& path,
                                const std::filesystem::path& folder, const std::string& text) {
    // Checked before any folder is made, so a link leading out does not get folders created behind
    // it.
    ResolvedInside(path.parent_path(), folder);
    CreateDirectories(path.parent_path());
    WriteAllTextAtomic(path, text);
}

bool Files::DeleteDataFile(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // The parent alone is resolved; when the path is itself a link, the link is deleted and its
    // target stays.
    ResolvedInside(path.parent_path(), folder);
    return DeleteFile(path);
}

std::string Files::WriteProblem(const std::filesystem::path& path,
                                const std::filesystem::path& folder) {
    try {
        ResolvedInside(path.parent_path(), folder);
    } catch (const RefusedFileError& error) {
        return "Cannot write " + path.string() + ": its folder is " + error.what();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    std::error_code ignored;
    // rename needs permission on the folder, not on the file, so without this test a read-only
    // file would be replaced. AT_EACCESS asks for the effective user, the one a write is judged
    // by.
    if (std::filesystem::exists(path, ignored) &&
        ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return WriteFailure(path, "it is read-only", errno);
    }
    std::filesystem::path target = path;
    // For data/a/b/save.json with only data present, target climbs to data/a/b and then data/a, so
    // the probe is created in data, where the first missing folder would go.
    while (target.has_parent_path() && !std::filesystem::exists(target.parent_path(), ignored)) {
        target = target.parent_path();
    }
    const std::filesystem::path probe = TemporaryPathBeside(target);
    // Calls ::open directly, so a planned fault is left for the real write.
    const int descriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        // Saved first, because building the strings below may change errno.
        const int error = errno;
        const std::string parent = target.has_parent_path() ? target.parent_path().string() : ".";
        return WriteFailure(path, "cannot create a file in " + parent, error);
    }
    ::close(descriptor);
    ::unlink(probe.c_str());
    return {};
}

bool Files::DeleteFile(const std::filesystem::path& path) {
    std::error_code error;
    // A missing file is no error here: remove returns false and leaves the error clear.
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
    // An error while looking, such as a folder that may not be searched, counts as not there.
    return std::filesystem::exists(path, error);
}

}  // namespace engine
