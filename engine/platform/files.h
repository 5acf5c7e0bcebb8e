#pragma once
// Whole-file text access for the data folder; writes replace a file atomically, so a crash
// leaves either the old or the new content, never a torn file. Every finished write is handed
// to the platform's storage sync (a browser's IndexedDB). Every step of a write can be made to
// fail on purpose (FileFaults).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // Throws std::runtime_error naming the path when the file is missing or unreadable.
    static std::string ReadAllText(const std::filesystem::path& path);
    // Reads a file of the data folder `folder`: a regular file of at most maxBytes that lies
    // inside the folder once every symbolic link is resolved. Throws RefusedFileError with the
    // reason for any other file, std::runtime_error naming the path when it cannot be read.
    static std::string ReadDataFile(const std::filesystem::path& path,
                                    const std::filesystem::path& folder, std::uintmax_t maxBytes);
    // Appends to a file of the data folder, creating it when missing; refuses (RefusedFileError)
    // what ReadDataFile refuses but its size, and throws std::runtime_error when the write fails,
    // after cutting the file back to its length before: the text goes in whole or not at all.
    static void AppendToDataFile(const std::filesystem::path& path,
                                 const std::filesystem::path& folder, std::string_view text);
    // Renames a file of the data folder `folder` that cannot be used to "<name>.corrupt-<UTC
    // time>" (a number added when taken), so its bytes stay for whoever wants them; returns the
    // new path. A symbolic link is moved itself, never its target. Throws std::runtime_error
    // when it cannot be moved, and RefusedFileError when the folder it is in leads out of
    // `folder`, whose files are not the game's to move.
    static std::filesystem::path SetAside(const std::filesystem::path& path,
                                          const std::filesystem::path& folder);
    // Deletes the temporaries of atomic writes of `path` that a killed run left beside it, unless
    // the folder they are in leads out of the data folder `folder`.
    static void RemoveStaleTemporaries(const std::filesystem::path& path,
                                       const std::filesystem::path& folder);
    // Writes a temporary file beside the target, syncs it to disk and renames it over the target.
    // Failures name the target, so the same failure of the same file reads the same each time.
    static void WriteAllTextAtomic(const std::filesystem::path& path, const std::string& text);
    // WriteAllTextAtomic for a file of the data folder `folder`, creating the folder it goes in,
    // and DeleteFile for one: both refuse (RefusedFileError) when the folder the file is in leads
    // out of `folder` through a symbolic link, so a linked subfolder never has a file written or
    // deleted elsewhere.
    static void WriteDataFileAtomic(const std::filesystem::path& path,
                                    const std::filesystem::path& folder, const std::string& text);
    static bool DeleteDataFile(const std::filesystem::path& path,
                               const std::filesystem::path& folder);
    // Why `path` of the data folder `folder` cannot be written now, found without touching it;
    // empty when it can. Its folder must not lead out of `folder`; a file that is there must be
    // writable (one made read-only is not replaced behind its owner's back), and the folder it
    // goes in (while missing, the nearest one above, where it would be made) must take a new
    // file, which a probe temporary removed at once shows whatever stands in the way:
    // permissions, an access list, a read-only mount, a file in the folder's place.
    static std::string WriteProblem(const std::filesystem::path& path,
                                    const std::filesystem::path& folder);
    // Returns whether a file was there to delete.
    static bool DeleteFile(const std::filesystem::path& path);
    static void CreateDirectories(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
};

}  // namespace engine
