#pragma once
// Whole-file text access for the data folder; writes replace a file atomically, so a crash
// leaves either the old or the new content, never a torn file.

#include <filesystem>
#include <string>

namespace engine {

class Files {
public:
    // Throws std::runtime_error naming the path when the file is missing or unreadable.
    static std::string ReadAllText(const std::filesystem::path& path);
    // Writes a temporary file beside the target, syncs it to disk and renames it over the target.
    static void WriteAllTextAtomic(const std::filesystem::path& path, const std::string& text);
    // Returns whether a file was there to delete.
    static bool DeleteFile(const std::filesystem::path& path);
    static void CreateDirectories(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
};

}  // namespace engine
