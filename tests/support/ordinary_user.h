#pragma once
// Root writes anywhere, so a check of what cannot be written runs in a child process (a death
// test) that first drops to nobody.

#include <grp.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace engine {

inline void BecomeAnOrdinaryUser() {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
        std::perror("cannot drop root");
        ::_exit(99);
    }
}

// Copies `folder` into `into` (a folder of its own) readable by everyone, and returns the copy:
// after the drop, nobody may not reach the source tree, which a clone in a private temporary
// folder keeps to its owner.
inline std::filesystem::path CopyReadableByAll(const std::filesystem::path& folder,
                                               const std::filesystem::path& into) {
    namespace fs = std::filesystem;
    const fs::path copy = into / folder.filename();
    fs::create_directories(into);
    fs::copy(folder, copy, fs::copy_options::recursive);
    const auto readable = [](const fs::path& path) {
        fs::permissions(path, fs::is_directory(path) ? fs::perms(0755) : fs::perms(0644));
    };
    readable(into);
    readable(copy);
    for (const auto& entry : fs::recursive_directory_iterator(copy)) {
        readable(entry.path());
    }
    return copy;
}

}  // namespace engine
